// What became of a printed document, and the one Japanese message the window shows for it.
#pragma once

#include <QString>

namespace soukan {

struct PrintResult
{
    enum class Kind
    {
        Printed,
        SavedAsPdf,
        Failed
    };

    Kind kind = Kind::Failed;
    // The window name the document was printed under, e.g. "相関図".
    QString documentName;
    // Printed: the printer's name.
    QString printerName;
    // SavedAsPdf: the absolute path of the file written.
    QString filePath;
    // Failed: why; SavedAsPdf: why the page did not go to a printer (empty when a PDF was asked
    // for).
    QString reason;
};

// "「相関図」をプリンター「…」で印刷しました。", "「相関図」をPDFファイルに保存しました。…" or
// "「相関図」を印刷できませんでした。…".
QString printResultMessage(const PrintResult &result);

} // namespace soukan
