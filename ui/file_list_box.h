// The file list: every file of one folder, by name.
#pragma once

#include "ui/folder_list_box.h"

namespace soukan {

class FileListBox : public FolderListBox
{
    Q_OBJECT
public:
    // Starts at the application's current directory.
    explicit FileListBox(QWidget *parent = nullptr);

protected:
    void fill(const QStringList &files) override;
};

} // namespace soukan
