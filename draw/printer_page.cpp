// The printer page is rendered as a PDF document in memory at 300 dpi and handed to the default
// printer queue without a dialog; where there is none, or it will not take the job, the page
// becomes a PDF file in the current directory.
#include "draw/printer_page.h"

#include "data/byte_file.h"
#include "draw/designed_font.h"
#include "draw/document_name.h"
#include "draw/print_queue.h"
#include "draw/print_wait.h"
#include "draw/print_watch.h"
#include "draw/qt_colour.h"
#include "draw/replay.h"
#include "views/printed_page.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace soukan {

namespace {

// The PDF page as QPrinter has always laid it out: A4 with margins of 10 points.
QPageLayout pdfLayout()
{
    const double margin = kPdfPageMarginPoints;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
}

// The queue's own paper and printable area.
QPageLayout queueLayout(const QString &queue)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    // A queue Qt does not know still gets a page, laid out as the PDF file would be.
    if (info.isNull())
        return pdfLayout();
    QPrinter printer(info, QPrinter::HighResolution);
    const QPageLayout layout = printer.pageLayout();
    return layout.isValid() ? layout : pdfLayout();
}

// The path in the 8-bit encoding of the file system, as the byte file functions take it.
std::string encoded(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// The default queue and, where it would print, its paper: both asked of the scheduler.
struct QueueLookup
{
    // The layout stays invalid unless the queue is running and accepting jobs; beginDocument
    // checks it before use.
    std::optional<PrintQueue> queue;
    QPageLayout layout;
};

// Writes the finished page to a new file in the current directory, named after the window and
// the time, taking the next free name where one is taken.
void saveInCurrentFolder(PrintResult &result, const QByteArray &pdf, const QString &documentName)
{
    const QDir here = QDir::current();
    // The stem is made once, so every try carries the same time and differs only in its suffix.
    const QString stem = documentFileStem(documentName, QDateTime::currentDateTime());
    const std::string_view bytes(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    // The names tried are stem.pdf, stem_2.pdf, stem_3.pdf and so on up to stem_1000.pdf. Only a
    // taken name leads to another try; any other error ends the loop at once as a failure.
    for (int suffix = 1;; ++suffix) {
        const QString path =
            here.absoluteFilePath(suffix == 1 ? stem + QStringLiteral(".pdf")
                                              : stem + QStringLiteral("_%1.pdf").arg(suffix));
        const NewFileResult written = writeNewFile(encoded(path), bytes);
        if (written.nameTaken && suffix < 1000)
            continue;
        if (written.nameTaken || written.error) {
            result.kind = PrintResult::Kind::Failed;
            result.failure = PrintResult::Failure::PdfNotCreated;
            result.fileError = written.error;
            result.filePath = path.toStdString();
            return;
        }
        result.kind = PrintResult::Kind::SavedAsPdf;
        result.filePath = path.toStdString();
        return;
    }
}

// Only the three ways a watched job can fail have a detour of their own; the other states give
// None.
PrintResult::Detour detourOf(JobState state)
{
    switch (state) {
    case JobState::Canceled:
        return PrintResult::Detour::JobCanceled;
    case JobState::Aborted:
        return PrintResult::Detour::JobAborted;
    case JobState::Stopped:
        return PrintResult::Detour::JobStopped;
    case JobState::Waiting:
    case JobState::Completed:
    case JobState::Unknown:
        break;
    }
    return PrintResult::Detour::None;
}

} // namespace

// The printer's default face is the Japanese one too, so that a page embeds one face for the
// digits and for χ, ｙ and ～ alike.
PrinterPage::PrinterPage(const QString &documentName, const QString &outputPdf,
                         const std::optional<SurfaceSettings> &settings)
    : Surface(m_measure, kPrinterDotsPerInch, fontSpecOf(defaultJapaneseFont()), Rgb{}),
      m_measure(kPrinterDotsPerInch, [this] { return metricsDevice(); }),
      m_documentName(documentName), m_outputPdf(outputPdf)
{
    if (settings)
        setSettings(*settings);
}

// Ending the painter here, in the destructor's body, happens while the writer and buffer it paints
// into still exist.
PrinterPage::~PrinterPage()
{
    // A page given up half drawn (a failure in its drawing) is not printed.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

// Text can be measured before a document is open and after it has ended. A spare writer with the
// same resolution then stands in, made at the first need and kept, so that widths agree with those
// on the page.
QPaintDevice *PrinterPage::metricsDevice() const
{
    if (m_writer)
        return m_writer.get();
    if (!m_metricsWriter) {
        m_metricsWriter = std::make_unique<QPdfWriter>(&m_metricsSink);
        m_metricsWriter->setResolution(kPrinterDotsPerInch);
        m_metricsWriter->setPageLayout(pdfLayout());
    }
    return m_metricsWriter.get();
}

// The document opens at the first operation, so a page on which nothing is drawn never asks the
// scheduler. Once ended, it does not open again.
void PrinterPage::beginOperation()
{
    if (!m_open && !m_ended)
        beginDocument();
}

// Draws nothing when the painter could not begin or has already ended; endDocument reports the
// former.
void PrinterPage::paint(const DrawnItem &item)
{
    if (m_painter && m_painter->isActive())
        paintDrawnItem(*m_painter, item, kPrinterDotsPerInch, m_measure.fonts());
}

void PrinterPage::beginDocument()
{
    m_open = true;
    m_pending = PrintResult{};
    m_pending.documentName = m_documentName.toStdString();
    // Holds when an output path was given; otherwise one of the branches below replaces it.
    m_pending.detour = PrintResult::Detour::PdfAsked;
    m_queue.clear();

    QPageLayout layout = pdfLayout();
    if (m_outputPdf.isEmpty()) {
        // The lambda captures nothing of this page, because a lookup that overruns the limit goes
        // on by itself and may outlive the page.
        const std::optional<QueueLookup> lookup = boundedCall<QueueLookup>(
            [] {
                QueueLookup found;
                found.queue = defaultPrintQueue();
                if (found.queue && !found.queue->stopped && found.queue->accepting)
                    found.layout = queueLayout(QString::fromStdString(found.queue->name));
                return found;
            },
            kPrintSystemWait);
        const std::optional<PrintQueue> queue = lookup ? lookup->queue : std::nullopt;
        if (queue)
            m_pending.printerName = queue->name;
        // An empty lookup means the scheduler did not answer in time; a lookup without a queue
        // means it answered, or failed, with no default. Each case but the last leaves m_queue
        // empty, which makes endDocument save a file.
        if (!lookup) {
            m_pending.detour = PrintResult::Detour::NoAnswer;
        } else if (!queue) {
            m_pending.detour = PrintResult::Detour::NoPrinter;
        } else if (queue->stopped) {
            m_pending.detour = PrintResult::Detour::QueueStopped;
        } else if (!queue->accepting) {
            m_pending.detour = PrintResult::Detour::QueueRejecting;
        } else {
            m_pending.detour = PrintResult::Detour::None;
            m_queue = QString::fromStdString(m_pending.printerName);
            layout = lookup->layout.isValid() ? lookup->layout : pdfLayout();
        }
    }

    // Closed first, because a QBuffer ignores setData while it is open.
    m_pdf.close();
    m_pdf.setData(QByteArray());
    m_pdf.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_pdf);
    // Resolution and layout must be set before the painter begins, since that starts the first
    // page.
    m_writer->setResolution(kPrinterDotsPerInch);
    m_writer->setPageLayout(layout);
    m_writer->setTitle(m_documentName);
    m_writer->setCreator(QStringLiteral("soukan"));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get()))
        return;
    // The painter's origin is the corner of the printable area, not of the paper, so the clip
    // starts at 0,0. On A4 with margins of 10 points that area is about 575 by 822 points, or 2396
    // by 3425 pixels at 300 dpi.
    m_painter->setClipRect(QRect(QPoint(0, 0), layout.paintRectPixels(kPrinterDotsPerInch).size()));
}

PrintResult PrinterPage::endDocument()
{
    // Reached when nothing was drawn, and also on a second call, since the first one closes the
    // document.
    if (!m_open) {
        PrintResult nothing;
        nothing.documentName = m_documentName.toStdString();
        nothing.failure = PrintResult::Failure::NoPage;
        return nothing;
    }
    PrintResult result = m_pending;
    // The PDF is complete only once the painter has ended, so this comes before the buffer is
    // read. The painter is then released before the writer it painted on.
    const bool ended = m_painter && m_painter->isActive() && m_painter->end();
    m_painter.reset();
    m_writer.reset();
    const QByteArray pdf = m_pdf.data();
    m_pdf.close();
    m_pdf.setData(QByteArray());
    m_open = false;
    m_ended = true;

    // A fresh result, so that no printer name or detour of the pending one appears beside the
    // failure.
    if (!ended || pdf.isEmpty()) {
        PrintResult failed;
        failed.documentName = result.documentName;
        failed.failure = PrintResult::Failure::PageNotMade;
        return failed;
    }
    // A path that was asked for is used as it is: on an error the page fails, without trying
    // another name or folder.
    if (!m_outputPdf.isEmpty()) {
        const QString path = QFileInfo(m_outputPdf).absoluteFilePath();
        result.filePath = path.toStdString();
        result.fileError = replaceFileWith(
            encoded(path), std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        if (result.fileError) {
            result.kind = PrintResult::Kind::Failed;
            result.failure = PrintResult::Failure::PdfNotWritten;
            return result;
        }
        result.kind = PrintResult::Kind::SavedAsPdf;
        return result;
    }
    if (!m_queue.isEmpty()) {
        const std::string queue = m_queue.toStdString();
        // Queue, bytes and title are captured by value, since a submission that overruns the limit
        // may still be running after this page is gone.
        const std::optional<QueueSubmission> sent = boundedCall<QueueSubmission>(
            [queue, bytes = pdf.toStdString(), title = result.documentName] {
                return submitPdf(queue, bytes, title);
            },
            kPrintSystemWait);
        if (sent && sent->jobId > 0) {
            // Sent is provisional: the queue has taken the job, and watchJob delivers the final
            // result later.
            result.kind = PrintResult::Kind::Sent;
            result.jobId = sent->jobId;
            watchJob(result, pdf);
            return result;
        }
        // The page is not lost: it is kept as a file, as when there is no printer.
        result.detour = sent ? PrintResult::Detour::JobRefused : PrintResult::Detour::NoAnswer;
    }
    saveInCurrentFolder(result, pdf, m_documentName);
    return result;
}

// The callback holds copies and not `this`, because the page is usually destroyed long before the
// job ends. The PDF is kept with it, so that a job that fails can still be saved as a file.
void PrinterPage::watchJob(const PrintResult &sent, const QByteArray &pdf) const
{
    watchPrintJob(sent.printerName, sent.jobId,
                  [sent, pdf, name = m_documentName, jobEnded = m_jobEnded](JobState state) {
                      PrintResult result = sent;
                      // The job is over, so the final result carries no id.
                      result.jobId = 0;
                      if (state == JobState::Completed) {
                          result.kind = PrintResult::Kind::Printed;
                      } else {
                          // saveInCurrentFolder then sets the kind, to SavedAsPdf or Failed, while
                          // the detour keeps the reason the job did not print.
                          result.detour = detourOf(state);
                          saveInCurrentFolder(result, pdf, name);
                      }
                      if (jobEnded)
                          jobEnded(result);
                  });
}

PrintResult Printer::print(const QString &documentName, const std::function<void(Surface &)> &draw,
                           std::function<void(const PrintResult &)> jobEnded)
{
    PrinterPage page(documentName, m_outputPdf, m_settings);
    // Must be set before finish, because endDocument copies the handler into the watch.
    page.setJobEnded(std::move(jobEnded));
    return finish(page, documentName, draw);
}

PrintResult Printer::print(const QString &documentName, const QString &pdfPath,
                           const std::function<void(Surface &)> &draw)
{
    PrinterPage page(documentName, pdfPath, m_settings);
    return finish(page, documentName, draw);
}

// Shared by both print overloads. The settings go back to m_settings even when nothing was drawn,
// so the next page starts with those this one ended with.
PrintResult Printer::finish(PrinterPage &page, const QString &documentName,
                            const std::function<void(Surface &)> &draw)
{
    draw(page);
    // Asked before endDocument, which closes the document.
    const bool drew = page.documentOpen();
    PrintResult result = page.endDocument();
    m_settings = page.settings();
    // The last page is kept whenever something was drawn, even if printing or saving it failed; an
    // empty page leaves the earlier one in place.
    if (drew) {
        m_lastPage = page.displayList();
        m_lastDocumentName = documentName;
    }
    return result;
}

} // namespace soukan
