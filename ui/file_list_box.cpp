// Choosing a file here changes nothing: the file to load or save is the one typed by name.
#include "ui/file_list_box.h"

#include "data/file_names.h"

#include <QFile>

#include <algorithm>

namespace soukan {

// Hidden (dot) files stay hidden, as hidden files do in the classic list.
FileListBox::FileListBox(QWidget *parent) : FolderListBox(QDir::Files, parent)
{
    setPath(QDir::currentPath());
}

void FileListBox::fill(const QStringList &)
{
    // Listed by the data layer: Qt's listing decodes each name as UTF-8 and leaves out the
    // files whose names are not (CP932 names from an old Windows archive).
    QStringList shown;
    for (const std::string &name : folderFileNames(QFile::encodeName(path()).toStdString()))
        shown.append(QString::fromStdString(shownFileName(name)));
    // The order of QDir::Name | QDir::IgnoreCase.
    std::sort(shown.begin(), shown.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    clear();
    addItems(shown);
}

} // namespace soukan
