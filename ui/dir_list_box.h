// The directory list: the path from the root down to the current directory, then its folders.
#pragma once

#include "data/text_file.h"

#include <QListWidget>

#include <optional>

namespace soukan {

class DirListBox : public QListWidget
{
    Q_OBJECT
public:
    // Starts at the application's current directory, which it never changes.
    explicit DirListBox(QWidget *parent = nullptr);

    // The current directory of the list, as a full path without a trailing "/" (except "/").
    QString path() const { return m_path; }

    // Opens the folder; on failure the list stays as it was and the reason is returned.
    // Emits changed when the directory is another one.
    std::optional<FileError> setPath(const QString &path);

signals:
    void changed();
    // Opening a folder by double-click failed; the list stays where it was.
    void openFailed(const soukan::FileError &error);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openItem(QListWidgetItem *item);
    void fill(const QStringList &folders);

    QString m_path;
};

} // namespace soukan
