// The file list: every file of one folder, by name.
#pragma once

#include "data/text_file.h"

#include <QListWidget>

#include <optional>

namespace soukan {

class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    // Starts at the application's current directory.
    explicit FileListBox(QWidget *parent = nullptr);

    QString path() const { return m_path; }

    // Lists the files of the folder; on failure the list stays as it was.
    std::optional<FileError> setPath(const QString &path);

private:
    QString m_path;
};

} // namespace soukan
