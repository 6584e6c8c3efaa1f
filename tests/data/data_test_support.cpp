// Scratch folders and file bytes for the data-layer tests.
#include "data_test_support.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace soukan::test {

ScratchDir::ScratchDir() : m_previous(QDir::currentPath())
{
    m_valid = m_dir.isValid() && QDir::setCurrent(m_dir.path());
}

ScratchDir::~ScratchDir()
{
    QDir::setCurrent(m_previous);
}

QByteArray readBytes(const QString &path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "<missing>";
    if (!S_ISREG(info.st_mode))
        return "<special>";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace soukan::test
