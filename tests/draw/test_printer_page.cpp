// The printer page: one page per document, written here as PDF files and read back as pixels.
#include "draw/printer_page.h"
#include "support/drawing.h"
#include "support/pixels.h"
#include "support/printed_page.h"
#include "support/widget_test_support.h"
#include "views/palette.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace soukan;
using soukan::test::countPixels;
using soukan::test::pdfPageCount;
using soukan::test::renderPdfPage;

namespace {

// The limits leave room for edge pixels that the PDF rendering blends with the white paper.
bool reddish(QColor c)
{
    return c.red() > 200 && c.green() < 120 && c.blue() < 120;
}
bool bluish(QColor c)
{
    return c.blue() > 200 && c.red() < 120 && c.green() < 120;
}

} // namespace

// The pages are drawn through two entries: Printer, which runs a drawing function and keeps
// settings and the last page between documents, and PrinterPage, which is drawn on directly and
// closed with endDocument().
class TestPrinterPage : public QObject
{
    Q_OBJECT

private slots:
    void twoDocumentsGiveTwoOnePagePdfs()
    {
        QTemporaryDir dir;
        Printer printer;
        // There are no settings to carry over until a first document has been printed.
        QVERIFY(!printer.settings());

        // Printer dots are 1/300 inch: 60 dots are 14.4 points, wide enough to see at 72 dpi.
        const QString first = dir.filePath(QStringLiteral("first.pdf"));
        // print() runs the function on the new page and reports the outcome once the document is
        // closed. Naming a PDF file sends the page there, which the result gives as PdfAsked.
        const PrintResult printedFirst =
            printer.print(QStringLiteral("相関図"), first, [](Surface &page) {
                // A failing QCOMPARE returns from this function only, not from the test; print()
                // then carries on with the page as drawn so far.
                QCOMPARE(page.lineWidth(), 1);
                QCOMPARE(page.inkColour(), QColor(Qt::black));
                QCOMPARE(page.fontSize(), static_cast<float>(QGuiApplication::font().pointSizeF()));
                page.setLineWidth(60);
                page.setPosition(1440, 2880);
                page.drawLine(1440, 1440, 4320, 1440, paletteColour(12));
                page.writeLine("相関図 0.5");
            });
        QCOMPARE(printedFirst.kind, PrintResult::Kind::SavedAsPdf);
        QCOMPARE(QString::fromStdString(printedFirst.filePath), first);
        QCOMPARE(printedFirst.documentName, std::string("相関図"));
        QCOMPARE(printedFirst.detour, PrintResult::Detour::PdfAsked);
        // The last page stays readable after its document has been closed, until the next document
        // replaces it.
        QCOMPARE(itemsOf<DrawnText>(printer.lastPage()).front().position, QPointF(1440, 2880));

        // Settings carry over to the next page; its text position starts again at (0, 0).
        const QString second = dir.filePath(QStringLiteral("second.pdf"));
        const PrintResult printedSecond =
            printer.print(QStringLiteral("相関図"), second, [](Surface &page) {
                QCOMPARE(page.lineWidth(), 60);
                QCOMPARE(page.position(), QPointF(0, 0));
                page.setInkColour(paletteColour(9));
                // 720 twips are half an inch, so the circle is 72 pixels across at 72 dpi,
                // measured at the middle of its pen.
                page.drawCircle(2880, 2880, 720);
            });
        // One item only: the list has started afresh and holds nothing of the first document.
        QCOMPARE(drawnItems(printer.lastPage()).size(), std::size_t{1});
        QCOMPARE(printedSecond.kind, PrintResult::Kind::SavedAsPdf);

        QCOMPARE(pdfPageCount(first), 1);
        QCOMPARE(pdfPageCount(second), 1);
        const QImage one = renderPdfPage(first, 72);
        const QImage two = renderPdfPage(second, 72);
        QVERIFY(!one.isNull() && !two.isNull());

        // The line lies 1 inch below the printable area's top: within the page's margin band.
        const QRect redInk = soukan::test::inkBounds(one, reddish);
        QVERIFY2(redInk.top() >= 72 && redInk.bottom() <= 72 + 72,
                 qPrintable(QString::number(redInk.top())));
        // From 1440 to 4320 twips is two inches, which is 144 pixels at 72 dpi.
        QVERIFY2(qAbs(redInk.width() - 144) <= 2, qPrintable(QString::number(redInk.width())));
        QVERIFY(countPixels(one, one.rect(), [](QColor c) { return c.black() > 150; }) > 10);
        QCOMPARE(countPixels(one, one.rect(), bluish), 0);
        // The second document starts on a blank page: its circle only.
        QVERIFY(countPixels(two, two.rect(), bluish) > 100);
        QCOMPARE(countPixels(two, two.rect(), reddish), 0);
        // Black on the second page could only be text repeated from the first.
        QCOMPARE(countPixels(two, QRect(0, 0, 999, 999).intersected(two.rect()),
                             [](QColor c) { return c.black() > 150; }),
                 0);
    }

    void withoutAPrinterThePageBecomesAPdfNamedAfterTheWindow()
    {
        // The PDF takes the place of paper only when there is no default printer, so the case
        // cannot be tested on a machine that has one.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        // The file without a given path goes to the current folder, so the temporary one is made
        // current for the duration of the print.
        QDir::setCurrent(dir.path());
        // An existing file of this second or the next is kept: the new one takes a suffix.
        const QDateTime now = QDateTime::currentDateTime();
        // The clock may pass to the next second before the page gets its name, so the names of
        // both seconds are occupied.
        for (const QDateTime &time : {now, now.addSecs(1)}) {
            QFile taken(dir.filePath(QStringLiteral("相関表_%1.pdf")
                                         .arg(time.toString(QStringLiteral("yyyyMMdd-HHmmss")))));
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }

        PrinterPage page(QStringLiteral("相関表"));
        page.drawLine(0, 0, 1440, 1440);
        const PrintResult result = page.endDocument();
        // The folder is put back before the comparisons, since a failing one returns at once and
        // would skip this.
        QDir::setCurrent(previous);

        QCOMPARE(result.kind, PrintResult::Kind::SavedAsPdf);
        QCOMPARE(QFileInfo(QString::fromStdString(result.filePath)).absolutePath(),
                 QFileInfo(dir.path()).absoluteFilePath());
        // Both plain names were taken, so the name has to end in _2, after the date and the time.
        QVERIFY2(QRegularExpression(QStringLiteral("^相関表_\\d{8}-\\d{6}_2\\.pdf$"))
                     .match(QFileInfo(QString::fromStdString(result.filePath)).fileName())
                     .hasMatch(),
                 result.filePath.c_str());
        QCOMPARE(pdfPageCount(QString::fromStdString(result.filePath)), 1);
        // The detour tells this case apart from a PDF that was asked for by name.
        QCOMPARE(result.detour, PrintResult::Detour::NoPrinter);
        QCOMPARE(result.documentName, std::string("相関表"));
    }

    void failuresAreReportedNeverAsSuccess()
    {
        // The folder does not exist, so the file cannot be created whatever is drawn.
        const QString missing = QStringLiteral("/nonexistent-folder/x/page.pdf");
        PrinterPage page(QStringLiteral("相関図"), missing);
        // The first operation starts the document, also one that paints nothing.
        QVERIFY(!page.documentOpen());
        page.writeLine();
        QVERIFY(page.documentOpen());
        page.writeLine("x");
        PrintResult result = page.endDocument();
        // A failed document is closed like any other, which lets the page start another one.
        QVERIFY(!page.documentOpen());
        QCOMPARE(result.kind, PrintResult::Kind::Failed);
        QCOMPARE(result.failure, PrintResult::Failure::PdfNotWritten);
        QCOMPARE(QString::fromStdString(result.filePath), missing);
        // The error is optional and is checked before the next line reads from it.
        QVERIFY(result.fileError);
        QCOMPARE(result.fileError->kind, FileErrorKind::NotFound);
        QCOMPARE(result.documentName, std::string("相関図"));

        // Nothing was drawn since the last end, so there is no document to close. The result says
        // NoPage and does not repeat the earlier file failure.
        result = page.endDocument();
        QCOMPARE(result.kind, PrintResult::Kind::Failed);
        QCOMPARE(result.failure, PrintResult::Failure::NoPage);
        QCOMPARE(result.documentName, std::string("相関図"));
    }
};

QTEST_MAIN(TestPrinterPage)
#include "test_printer_page.moc"
