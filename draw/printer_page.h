// The printer page: one page per print, drawn by a view and handed to the printer or written as
// a PDF file; the printer carries what one page leaves to the next.
#pragma once

#include "draw/qt_text_measure.h"
#include "views/print_result.h"
#include "views/surface.h"

#include <QBuffer>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPdfWriter;

namespace soukan {

// Printer dots per inch of the page: the size of dot that the designed line widths were made
// for, so that a ring of 1 dot stays visible and a 4-dot rule is twice a 2-dot one.
inline constexpr int kPrinterDotsPerInch = 300;

class PrinterPage : public Surface
{
public:
    // One document under `documentName` (the window's name; the PDF file is named after it, with
    // no name after the time alone), for the default printer, or for the PDF file `outputPdf`
    // (replacing a file or link of that name). It starts with `settings` where given (what the
    // previous page left), else with the page's own initial settings; the text position at
    // (0, 0).
    explicit PrinterPage(const QString &documentName, const QString &outputPdf = QString(),
                         const std::optional<SurfaceSettings> &settings = std::nullopt);
    ~PrinterPage() override;

    QString documentName() const { return m_documentName; }
    QString outputPdf() const { return m_outputPdf; }

    // True from the first drawing or writing operation until endDocument.
    bool documentOpen() const { return m_open; }

    // Ends the page and the document and hands it to the printer, or writes the PDF file;
    // displayList() keeps what it drew. A page the queue took is Sent, and its job is watched.
    PrintResult endDocument();

    // Called on this thread with what became of a Sent page: Printed when the queue has printed
    // it, else the page kept as a PDF file in the current folder (SavedAsPdf or Failed) with the
    // reason. Without one the page is still kept, and nothing is said.
    void setJobEnded(std::function<void(const PrintResult &)> jobEnded)
    {
        m_jobEnded = std::move(jobEnded);
    }

protected:
    void beginOperation() override;
    void paint(const DrawnItem &item) override;

private:
    void beginDocument();
    QPaintDevice *metricsDevice() const;
    // Watches the job of a Sent page and tells m_jobEnded, keeping the page where it failed.
    void watchJob(const PrintResult &sent, const QByteArray &pdf) const;

    QtTextMeasure m_measure;
    QString m_documentName;
    QString m_outputPdf;
    bool m_open = false;
    bool m_ended = false;
    PrintResult m_pending;
    std::function<void(const PrintResult &)> m_jobEnded;
    // The queue the open document goes to; empty: a PDF file.
    QString m_queue;
    QBuffer m_pdf;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    // Measures text while no document is open.
    mutable std::unique_ptr<QPdfWriter> m_metricsWriter;
    mutable QBuffer m_metricsSink;
};

// The application's printer, made once and handed to every window that prints: each print is a
// page of its own that starts with the settings the previous page left (line width, style, ink,
// font size, bold), whichever window printed it.
class Printer
{
public:
    // Every page to this PDF file instead of the printer (tests and tools); empty: the printer.
    void setOutputPdf(const QString &path) { m_outputPdf = path; }
    QString outputPdf() const { return m_outputPdf; }

    // Draws one page under the document name and ends it; `jobEnded` as PrinterPage's.
    PrintResult print(const QString &documentName, const std::function<void(Surface &)> &draw,
                      std::function<void(const PrintResult &)> jobEnded = {});
    // The same into the chosen PDF file (PDF として保存…).
    PrintResult print(const QString &documentName, const QString &pdfPath,
                      const std::function<void(Surface &)> &draw);

    // The settings the next page starts with; none before the first page.
    const std::optional<SurfaceSettings> &settings() const { return m_settings; }
    // What the last page that was begun drew, and its name.
    const DisplayList &lastPage() const { return m_lastPage; }
    QString lastDocumentName() const { return m_lastDocumentName; }

private:
    PrintResult finish(PrinterPage &page, const QString &documentName,
                       const std::function<void(Surface &)> &draw);

    QString m_outputPdf;
    std::optional<SurfaceSettings> m_settings;
    DisplayList m_lastPage;
    QString m_lastDocumentName;
};

} // namespace soukan
