// The printer page prints on the default printer without a dialog; where there is none, or it
// cannot start, the page becomes a PDF file in the current directory.
#include "draw/printer_page.h"

#include "draw/designed_font.h"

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

QString effectiveName(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("印刷") : name;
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

// The printer's default face is the Japanese one too, so that a page embeds one face for the
// digits and for χ, ｙ and ～ alike.
PrinterPage::PrinterPage() : DrawingSurface(defaultJapaneseFont(), QColor(Qt::black))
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
    m_pending.documentName = effectiveName(m_documentName);
    if (!m_outputPdf.isEmpty()) {
        beginPdf(m_outputPdf);
        return;
    }

    QString reason;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        reason = QStringLiteral("プリンターが見つかりません。");
    } else {
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        m_printer->setDocName(m_pending.documentName);
        m_painter = std::make_unique<QPainter>();
        if (m_painter->begin(m_printer.get())) {
            m_pending.kind = PrintResult::Kind::Printed;
            m_pending.printerName = info.printerName();
            m_painter->setClipRect(
                QRect(QPoint(0, 0),
                      m_printer->pageLayout().paintRectPixels(m_printer->resolution()).size()));
            return;
        }
        reason = QStringLiteral("プリンター「%1」で印刷を始められませんでした。")
                     .arg(info.printerName());
    }
    beginPdf(newPdfPath());
    m_pending.reason = m_pending.kind == PrintResult::Kind::Failed
                           ? reason + QLatin1Char('\n') + m_pending.reason
                           : reason;
}

bool PrinterPage::beginPdf(const QString &path)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    m_painter.reset();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(absolutePath);
    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setDocName(m_pending.documentName);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_pending.kind = PrintResult::Kind::Failed;
        m_pending.reason =
            QStringLiteral("PDFファイル「%1」を作成できませんでした。").arg(absolutePath);
        return false;
    }
    m_painter->setClipRect(QRect(
        QPoint(0, 0), m_printer->pageLayout().paintRectPixels(m_printer->resolution()).size()));
    m_pending.kind = PrintResult::Kind::SavedAsPdf;
    m_pending.filePath = absolutePath;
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
        nothing.documentName = effectiveName(m_documentName);
        nothing.reason = QStringLiteral("印刷するページがありません。");
        return nothing;
    }
    PrintResult result = m_pending;
    if (result.kind != PrintResult::Kind::Failed) {
        const bool ended = m_painter->end();
        if (!ended || m_printer->printerState() == QPrinter::Error) {
            result.kind = PrintResult::Kind::Failed;
            result.reason =
                result.printerName.isEmpty()
                    ? QStringLiteral("PDFファイル「%1」を書けませんでした。").arg(result.filePath)
                    : QStringLiteral("プリンター「%1」に送れませんでした。")
                          .arg(result.printerName);
        } else if (result.kind == PrintResult::Kind::SavedAsPdf && !isWholePdf(result.filePath)) {
            result.kind = PrintResult::Kind::Failed;
            result.reason =
                QStringLiteral("PDFファイル「%1」を書けませんでした。").arg(result.filePath);
        }
    }
    m_painter.reset();
    m_printer.reset();
    m_open = false;
    resetPosition();
    return result;
}

} // namespace soukan
