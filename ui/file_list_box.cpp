// Choosing a file here changes nothing: the file to load or save is the one typed by name.
#include "ui/file_list_box.h"

namespace soukan {

// Hidden (dot) files stay hidden, as hidden files do in the classic list.
FileListBox::FileListBox(QWidget *parent) : FolderListBox(QDir::Files, parent)
{
    setPath(QDir::currentPath());
}

void FileListBox::fill(const QStringList &files)
{
    clear();
    addItems(files);
}

} // namespace soukan
