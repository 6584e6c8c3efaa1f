// One naming rule for every file the application proposes, so that a folder sorts by view and
// then by time.
#include "draw/document_name.h"

namespace soukan {

QString documentFileStem(const QString &name, const QDateTime &time)
{
    const QString stamp = time.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (name.isEmpty())
        return stamp;
    QString part = name;
    for (QChar &c : part) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return part + QLatin1Char('_') + stamp;
}

} // namespace soukan
