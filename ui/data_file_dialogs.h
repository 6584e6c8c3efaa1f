// The platform's file dialogs of data entry's menu: a data file to open, a CSV file to write.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace soukan {

// A chosen path, or nothing when the user cancelled; `start` is the folder or proposed file.
using FileDialog = std::function<std::optional<QString>(QWidget *parent, const QString &start)>;

// 「データファイルを開く」 in the folder `start`; only an existing file can be chosen.
std::optional<QString> askDataFileToOpen(QWidget *parent, const QString &start);

// 「データを CSV として書き出す」 proposing the file `start`; adds .csv to a name without an
// extension and asks before it replaces an existing file.
std::optional<QString> askCsvFileToWrite(QWidget *parent, const QString &start);

} // namespace soukan
