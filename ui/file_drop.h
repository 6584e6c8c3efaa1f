// Files dropped onto a window from the file manager.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace soukan {

// The window takes drags of local files; one dropped file is handed to `load`, more than one
// gives a message and loads nothing.
void acceptFileDrops(QWidget *window, std::function<void(const QString &path)> load);

} // namespace soukan
