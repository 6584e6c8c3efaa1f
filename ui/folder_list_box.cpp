// A folder named relative to the current directory is listed by its full path.
#include "ui/folder_list_box.h"

namespace soukan {

FolderListBox::FolderListBox(QDir::Filters entries, QWidget *parent)
    : QListWidget(parent), m_entries(entries)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

std::optional<FileError> FolderListBox::setPath(const QString &path)
{
    const QString full =
        QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    if (auto error = probeDirectory(full.toStdString()))
        return error;
    const QStringList entries = QDir(full).entryList(m_entries, QDir::Name | QDir::IgnoreCase);
    const bool moved = full != m_path;
    m_path = full;
    fill(entries);
    if (moved)
        emit changed();
    return std::nullopt;
}

} // namespace soukan
