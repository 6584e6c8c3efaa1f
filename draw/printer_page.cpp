// The printer page prints on the default printer without a dialog; where there is none, or it
// cannot start, the page becomes a PDF file in the current directory.
#include "draw/printer_page.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace soukan {

namespace {

// The name of an unnamed document in the spooler and in PDF file names.
QString effectiveName(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("soukan") : name;
}

// A window name as part of a file name: no directory separators or characters that other
// desktops refuse in file names.
QString fileNamePart(const QString &name)
{
    QString part = effectiveName(name);
    for (QChar &c : part) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return part;
}

// The PDF writer does not report a failed write (a full disk, /dev/full): a file that was
// written whole is a plain file from "%PDF" to its closing "%%EOF".
bool isWholePdf(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    const QByteArray head = file.read(5);
    file.seek(file.size() - 16);
    return head == "%PDF-" && file.read(16).trimmed().endsWith("%%EOF");
}

} // namespace

PrinterPage &PrinterPage::instance()
{
    // Never destroyed: a printer or painter must not outlive the application's font system.
    static PrinterPage *page = new PrinterPage;
    return *page;
}

PrinterPage::PrinterPage() : DrawingSurface(QGuiApplication::font(), QColor(Qt::black))
{}

PrinterPage::~PrinterPage() = default;

void PrinterPage::setDocumentName(const QString &name)
{
    m_documentName = name;
}

void PrinterPage::setOutputPdf(const QString &path)
{
    m_outputPdf = path;
}

double PrinterPage::unitsPerInch() const
{
    return static_cast<const QPrinter *>(metricsDevice())->resolution();
}

QPaintDevice *PrinterPage::metricsDevice() const
{
    if (m_printer)
        return m_printer.get();
    if (!m_metricsPrinter) {
        m_metricsPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_metricsPrinter->setOutputFormat(QPrinter::PdfFormat);
    }
    return m_metricsPrinter.get();
}

QPainter *PrinterPage::beginOperation()
{
    if (!m_open)
        beginDocument();
    return m_painter && m_painter->isActive() ? m_painter.get() : nullptr;
}

void PrinterPage::endOperation()
{}

void PrinterPage::beginDocument()
{
    m_open = true;
    clearRecord();
    m_pending = PrintResult{};
    m_pending.documentName = m_documentName;
    if (!m_outputPdf.isEmpty()) {
        beginPdf(m_outputPdf);
        return;
    }

    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        m_pending.fallback = PrintResult::Problem::NoPrinter;
    } else {
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        m_printer->setDocName(effectiveName(m_documentName));
        m_painter = std::make_unique<QPainter>();
        if (m_painter->begin(m_printer.get())) {
            m_pending.kind = PrintResult::Kind::Printed;
            m_pending.printerName = info.printerName();
            m_painter->setClipRect(
                QRect(QPoint(0, 0),
                      m_printer->pageLayout().paintRectPixels(m_printer->resolution()).size()));
            return;
        }
        m_pending.fallback = PrintResult::Problem::PrinterWouldNotStart;
        m_pending.refusedPrinter = info.printerName();
    }
    beginPdf(newPdfPath());
}

bool PrinterPage::beginPdf(const QString &path)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    m_painter.reset();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(absolutePath);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setDocName(effectiveName(m_documentName));
    m_painter = std::make_unique<QPainter>();
    m_pending.filePath = absolutePath;
    if (!m_painter->begin(m_printer.get())) {
        m_pending.kind = PrintResult::Kind::Failed;
        m_pending.failure = PrintResult::Problem::PdfNotCreated;
        return false;
    }
    m_painter->setClipRect(QRect(
        QPoint(0, 0), m_printer->pageLayout().paintRectPixels(m_printer->resolution()).size()));
    m_pending.kind = PrintResult::Kind::SavedAsPdf;
    return true;
}

QString PrinterPage::newPdfPath() const
{
    const QDir here = QDir::current();
    const QString stem = fileNamePart(m_documentName) + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = here.absoluteFilePath(stem + QStringLiteral(".pdf"));
    for (int suffix = 2; QFileInfo::exists(path); ++suffix)
        path = here.absoluteFilePath(stem + QStringLiteral("_%1.pdf").arg(suffix));
    return path;
}

PrintResult PrinterPage::endDocument()
{
    if (!m_open) {
        PrintResult nothing;
        nothing.documentName = m_documentName;
        nothing.failure = PrintResult::Problem::NothingDrawn;
        return nothing;
    }
    PrintResult result = m_pending;
    if (result.kind != PrintResult::Kind::Failed) {
        const bool ended = m_painter->end();
        // A failed end is told alone: where the page was meant to go no longer matters.
        if (!ended || m_printer->printerState() == QPrinter::Error) {
            result.failure = result.kind == PrintResult::Kind::Printed
                                 ? PrintResult::Problem::PrinterNotSent
                                 : PrintResult::Problem::PdfNotWritten;
            result.kind = PrintResult::Kind::Failed;
            result.fallback = PrintResult::Problem::None;
        } else if (result.kind == PrintResult::Kind::SavedAsPdf && !isWholePdf(result.filePath)) {
            result.kind = PrintResult::Kind::Failed;
            result.failure = PrintResult::Problem::PdfNotWritten;
            result.fallback = PrintResult::Problem::None;
        }
    }
    m_painter.reset();
    m_printer.reset();
    m_open = false;
    resetPosition();
    return result;
}

} // namespace soukan
