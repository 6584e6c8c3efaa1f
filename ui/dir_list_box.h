// The directory list: the path from the root down to the current directory, then its folders.
#pragma once

#include "ui/folder_list_box.h"

namespace soukan {

class DirListBox : public FolderListBox
{
    Q_OBJECT
public:
    // Starts at the application's current directory, which it never changes.
    explicit DirListBox(QWidget *parent = nullptr);

signals:
    // Opening a folder by double-click failed; the list stays where it was.
    void openFailed(const soukan::FileError &error);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void fill(const QStringList &folders) override;

private:
    void openItem(QListWidgetItem *item);
};

} // namespace soukan
