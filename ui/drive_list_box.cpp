// Drives on Linux are mount points; pseudo file systems are no place for data files.
#include "ui/drive_list_box.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace soukan {
namespace {

// The type is tested first, then the place, because a type such as tmpfs is not in the list: a
// tmpfs on /run/user/1000 is dropped by its path, while one on /tmp stays.
bool isPseudoFileSystem(const QStorageInfo &volume)
{
    static const QStringList pseudoTypes = {
        QStringLiteral("proc"),       QStringLiteral("sysfs"),       QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),     QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),
        QStringLiteral("securityfs"), QStringLiteral("pstore"),      QStringLiteral("debugfs"),
        QStringLiteral("tracefs"),    QStringLiteral("mqueue"),      QStringLiteral("hugetlbfs"),
        QStringLiteral("configfs"),   QStringLiteral("fusectl"),     QStringLiteral("bpf"),
        QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),
        QStringLiteral("nsfs"),       QStringLiteral("rpc_pipefs"),  QStringLiteral("selinuxfs"),
    };
    if (pseudoTypes.contains(QString::fromLatin1(volume.fileSystemType())))
        return true;
    const QString root = volume.rootPath();
    for (const QString &system : {QStringLiteral("/proc"), QStringLiteral("/sys"),
                                  QStringLiteral("/dev"), QStringLiteral("/run")}) {
        // The slash is added before the prefix test so that only whole path parts match:
        // "/dev/shm" is dropped, "/development" is kept.
        if (root == system || root.startsWith(system + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool liesUnder(const QString &path, const QString &root)
{
    // Needs its own case: adding a slash to "/" would give "//", which an ordinary absolute path
    // does not start with.
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

DriveListBox::DriveListBox(QWidget *parent) : QComboBox(parent)
{
    setRoots(mountedRoots());
    // activated comes from the user's choice, not from setCurrentIndex(), but also when the entry
    // already shown is picked again; the comparison with m_shownIndex filters that out.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == m_shownIndex)
            return;
        m_shownIndex = index;
        emit changed();
    });
}

QStringList DriveListBox::mountedRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || isPseudoFileSystem(volume))
            continue;
        const QString root = volume.rootPath();
        if (!roots.contains(root))
            roots.append(root);
    }
    // Taken out before sorting and put back in front, so "/" comes first and the result has at
    // least that one entry, even if no volume passed the filter.
    roots.removeAll(QStringLiteral("/"));
    std::sort(roots.begin(), roots.end());
    roots.prepend(QStringLiteral("/"));
    return roots;
}

void DriveListBox::setRoots(const QStringList &roots)
{
    clear();
    addItems(roots);
    setDriveOf(QDir::currentPath());
}

QString DriveListBox::drive() const
{
    return currentText();
}

void DriveListBox::setDriveOf(const QString &path)
{
    // The longest matching root wins, since "/" holds every absolute path: with "/", "/home" and
    // "/home/data", the path "/home/data/x" passes through all three and ends at "/home/data".
    int best = -1;
    for (int i = 0; i < count(); ++i) {
        if (liesUnder(path, itemText(i)) &&
            (best < 0 || itemText(i).size() > itemText(best).size()))
            best = i;
    }
    // A path under none of the roots falls back to the first entry; an empty list gives -1, no
    // selection.
    if (best < 0)
        best = count() > 0 ? 0 : -1;
    setCurrentIndex(best);
    // Kept in step with the box, so that the next choice by the user is compared with what is
    // really shown, also after setRoots() has renumbered the entries.
    m_shownIndex = best;
}

} // namespace soukan
