// What the directory list and the file list share: one folder, probed before the list changes.
#pragma once

#include "data/text_file.h"

#include <QDir>
#include <QListWidget>
#include <QStringList>

#include <optional>

namespace soukan {

class FolderListBox : public QListWidget
{
    Q_OBJECT
public:
    // The folder listed, as a full path without a trailing "/" (except "/").
    QString path() const { return m_path; }

    // Opens the folder; on failure the list stays as it was and the reason is returned.
    // Emits changed when the folder is another one.
    std::optional<FileError> setPath(const QString &path);

signals:
    void changed();

protected:
    // `entries` picks what the list shows of a folder: its folders or its files.
    FolderListBox(QDir::Filters entries, QWidget *parent);

    // Shows the entries of the folder path() now names, by name.
    virtual void fill(const QStringList &entries) = 0;

private:
    QDir::Filters m_entries;
    QString m_path;
};

} // namespace soukan
