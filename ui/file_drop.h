// Files dropped onto a window from the file manager.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace soukan {

// The window takes drags of local files; one dropped file is handed to `load` by the bytes of
// its path (a name need not be UTF-8), more than one gives a message and loads nothing.
void acceptFileDrops(QWidget *window, std::function<void(const std::string &path)> load);

} // namespace soukan
