// The file name a printed page or an exported view is given: the window's name and the time.
#pragma once

#include <QDateTime>
#include <QString>

namespace soukan {

// "相関図_20261220-131500": the name with characters that desktops refuse in file names
// replaced by "_", then the time to the second; the time alone without a name. No extension.
QString documentFileStem(const QString &name, const QDateTime &time);

} // namespace soukan
