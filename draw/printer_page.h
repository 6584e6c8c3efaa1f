// The printer page: one for the application, shared by every window that prints.
#pragma once

#include "draw/drawing_surface.h"
#include "views/print_result.h"

#include <QBuffer>
#include <QPageLayout>
#include <QString>

#include <memory>

class QPdfWriter;

namespace soukan {

// Printer dots per inch of the page: the size of dot that the designed line widths were made
// for, so that a ring of 1 dot stays visible and a 4-dot rule is twice a 2-dot one.
inline constexpr int kPrinterDotsPerInch = 300;

class PrinterPage : public DrawingSurface
{
public:
    static PrinterPage &instance();
    ~PrinterPage() override;

    // The window name the next document is printed under and its PDF file is named after (with
    // no name, after the time alone).
    void setDocumentName(const QString &name);
    QString documentName() const { return m_documentName; }

    // Writes every document to this PDF file (replacing a file or link of that name) instead of
    // the printer; empty gives the normal behaviour. For tests and tools.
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
    // Writes the finished page to a new file in the current directory, named after the window
    // and the time, taking the next free name where one is taken.
    void saveInCurrentFolder(PrintResult &result, const QByteArray &pdf) const;

    QString m_documentName;
    QString m_outputPdf;
    bool m_open = false;
    PrintResult m_pending;
    // The queue the open document goes to; empty: a PDF file.
    QString m_queue;
    QBuffer m_pdf;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    // Measures text while no document is open.
    mutable std::unique_ptr<QPdfWriter> m_metricsWriter;
    mutable QBuffer m_metricsSink;
};

} // namespace soukan
