// The printer page: one for the application, shared by every window that prints.
#pragma once

#include "draw/drawing_surface.h"
#include "draw/print_result.h"

#include <QString>

#include <memory>

class QPrinter;

namespace soukan {

class PrinterPage : public DrawingSurface
{
public:
    static PrinterPage &instance();
    ~PrinterPage() override;

    // The window name the next document is printed under and its PDF file is named after
    // (soukan when empty).
    void setDocumentName(const QString &name);
    QString documentName() const { return m_documentName; }

    // Writes every document to this PDF file (replacing it) instead of the printer; empty
    // gives the normal behaviour. For tests and tools.
    void setOutputPdf(const QString &path);
    QString outputPdf() const { return m_outputPdf; }

    // True from the first drawing or writing operation until endDocument.
    bool documentOpen() const { return m_open; }

    // Ends the page and the document and hands it to the printer, or writes the PDF file.
    // The text position returns to (0, 0); every other setting carries over to the next
    // document, and drawnItems() keeps what this one drew until the next one begins.
    PrintResult endDocument();

protected:
    double unitsPerInch() const override;
    QPainter *beginOperation() override;
    void endOperation() override;
    QPaintDevice *metricsDevice() const override;

private:
    PrinterPage();
    void beginDocument();
    // Starts the painter on a PDF file: the given one, else a new one in the current directory.
    bool beginPdf(const QString &path);
    QString newPdfPath() const;

    QString m_documentName;
    QString m_outputPdf;
    bool m_open = false;
    PrintResult m_pending;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    // Measures text while no document is open.
    mutable std::unique_ptr<QPrinter> m_metricsPrinter;
};

} // namespace soukan
