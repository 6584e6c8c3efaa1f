// What became of a printed document, as values; the windows word it.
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

    enum class Problem
    {
        None,
        NothingDrawn,         // the document never began: no page to print
        NoPrinter,            // there is no default printer
        PrinterWouldNotStart, // the default printer (refusedPrinter) did not start a document
        PdfNotCreated,        // the PDF file (filePath) could not be created
        PdfNotWritten,        // the PDF file (filePath) was not written whole
        PrinterNotSent,       // the printer (printerName) did not take the finished document
    };

    Kind kind = Kind::Failed;
    // The window name the document was printed under, e.g. "相関図"; empty when none was given.
    QString documentName;
    // Printed, or PrinterNotSent: the printer's name.
    QString printerName;
    // SavedAsPdf, PdfNotCreated, PdfNotWritten: the absolute path of the file.
    QString filePath;
    // PrinterWouldNotStart: the printer that refused.
    QString refusedPrinter;
    // Why the page went to a PDF file rather than the printer: NoPrinter, PrinterWouldNotStart;
    // None when a PDF was asked for.
    Problem fallback = Problem::None;
    // Failed: why.
    Problem failure = Problem::None;
};

} // namespace soukan
