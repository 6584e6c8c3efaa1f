// The drive chooser: on Linux the roots of the mounted file systems, "/" first.
#pragma once

#include <QComboBox>
#include <QStringList>

namespace soukan {

class DriveListBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveListBox(QWidget *parent = nullptr);

    // The mount points of real file systems (no /proc, /sys, /dev, cgroups …), "/" first.
    static QStringList mountedRoots();

    // Replaces the list; the drive of the current directory is chosen.
    void setRoots(const QStringList &roots);

    // The root of the chosen drive.
    QString drive() const;

    // Chooses the drive that holds the path (the longest root it lies under), without the
    // changed signal: the program uses it to put the list back.
    void setDriveOf(const QString &path);

signals:
    // The user has chosen another drive.
    void changed();

private:
    int m_shownIndex = -1;
};

} // namespace soukan
