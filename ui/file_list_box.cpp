// Choosing a file here changes nothing: the file to load or save is the one typed by name.
#include "ui/file_list_box.h"

#include "data/text_file.h"
#include "ui/dir_list_box.h"

#include <QDir>

namespace soukan {

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setPath(QDir::currentPath());
}

std::optional<FileError> FileListBox::setPath(const QString &path)
{
    if (auto error = probeDirectory(path.toStdString()))
        return error;
    // Hidden (dot) files stay hidden, as hidden files do in the classic list.
    const QStringList files = QDir(path).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_path = path;
    clear();
    addItems(files);
    return std::nullopt;
}

} // namespace soukan
