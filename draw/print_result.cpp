// The printing messages; the reasons are already Japanese sentences.
#include "draw/print_result.h"

#include <QDir>

namespace soukan {

QString printResultMessage(const PrintResult &result)
{
    // The name gets its brackets once here, for all three messages.
    const QString name = QStringLiteral("「%1」").arg(result.documentName);
    switch (result.kind) {
    case PrintResult::Kind::Printed:
        return QStringLiteral("%1をプリンター「%2」で印刷しました。").arg(name, result.printerName);
    case PrintResult::Kind::SavedAsPdf: {
        QString message;
        // The reason goes on a line of its own above the saved message; when it is empty, no blank
        // line is left.
        if (!result.reason.isEmpty())
            message = result.reason + QLatin1Char('\n');
        return message + QStringLiteral("%1をPDFファイルに保存しました。\n保存先：%2")
                             .arg(name, QDir::toNativeSeparators(result.filePath));
    }
    case PrintResult::Kind::Failed:
        break;
    }
    // Both texts go into one arg call, so a "%2" inside the document name is not taken for a
    // placeholder.
    return QStringLiteral("%1を印刷できませんでした。\n%2").arg(name, result.reason);
}

} // namespace soukan
