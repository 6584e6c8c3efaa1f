// The faces the drawings are written in: the Japanese Gothic on screen and on paper, class labels
// that fit their cells, and bold that shows as bold.
#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "support/drawing.h"
#include "support/pixels.h"
#include "support/widget_test_support.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// Room for a class label, in twips: from where it starts to the left edge of the next rule
// (inner rules are 2 pixels wide, the table's edges 4, one pixel being 15 twips).
constexpr float kXLabelRoom = 1600 - 200 - 15; // x classes 1 to 4
constexpr float kYLabelRoom = 2100 - 800 - 30; // the header column

QSet<QString> pdfFontNames(const QByteArray &pdf)
{
    QSet<QString> names;
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/([^\\s/<>\\[\\]]+)"));
    auto it = baseFont.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        QString name = it.next().captured(1);
        // A subset is named with six capitals and a plus before the face's name.
        name.remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
        names.insert(name);
    }
    return names;
}

// Pixels that are not the paper's or the box's white.
int inkIn(const QImage &image, const QRect &area)
{
    return countPixels(image, area, [](QColor c) { return c.lightness() < 235; });
}

// The first page of a PDF as pixels.
QImage renderedPage(const QString &pdf, int dpi)
{
    const QString stem = pdf + QStringLiteral("-page");
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), pdf, stem});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT
private slots:
    void surfacesWithoutADesignedFontWriteInTheJapaneseGothic_data();
    void surfacesWithoutADesignedFontWriteInTheJapaneseGothic();
    void widestClassLabelsFitTheirCells_data();
    void widestClassLabelsFitTheirCells();
    void printedTableEmbedsOneFace();
    void boldTextHasMoreInkThanRegular_data();
    void boldTextHasMoreInkThanRegular();
};

void TestFonts::surfacesWithoutADesignedFontWriteInTheJapaneseGothic_data()
{
    QTest::addColumn<QString>("surface");
    QTest::newRow("相関表 Picture1") << "Form2";
    QTest::newRow("相関図 Picture1") << "Form3";
    QTest::newRow("printer page") << "printer";
}

void TestFonts::surfacesWithoutADesignedFontWriteInTheJapaneseGothic()
{
    QFETCH(QString, surface);
    TemporaryCurrentDir dir;
    std::unique_ptr<QWidget> window;
    if (surface == QLatin1String("Form2"))
        window = std::make_unique<Form2>([] {});
    else if (surface == QLatin1String("Form3"))
        window = std::make_unique<Form3>([] {});
    const PrinterPage page(QStringLiteral("相関表"));
    const Surface &target =
        window ? static_cast<const Surface &>(control<PictureBox>(*window, "Picture1")->surface())
               : page;
    QCOMPARE(QFontInfo(qtFont(target.font())).family(), QFontInfo(designedFont(9)).family());
    QCOMPARE(QFontInfo(qtFont(target.font())).family(), QStringLiteral("IPAPGothic"));
    // The desktop's size, not bold.
    QCOMPARE(target.fontSize(), float(QApplication::font().pointSizeF()));
    QVERIFY(!target.fontBold());
}

void TestFonts::widestClassLabelsFitTheirCells_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QString>("label");
    QTest::addColumn<float>("room");
    QTest::addColumn<bool>("fits");
    for (const bool printer : {false, true}) {
        const char *medium = printer ? "paper" : "screen";
        QTest::addRow("%s x: 7 digits", medium) << printer << "1234567～" << kXLabelRoom << true;
        QTest::addRow("%s x: 7 digits and a point", medium)
            << printer << "123456.7～" << kXLabelRoom << true;
        QTest::addRow("%s x: 8 digits", medium) << printer << "12345678～" << kXLabelRoom << false;
        QTest::addRow("%s y: 6 digits and a point", medium)
            << printer << "12345.6～" << kYLabelRoom << true;
        QTest::addRow("%s y: the fifth class", medium)
            << printer << "80～100" << kYLabelRoom << true;
        QTest::addRow("%s y: 7 digits", medium) << printer << "1234567～" << kYLabelRoom << false;
    }
}

void TestFonts::widestClassLabelsFitTheirCells()
{
    QFETCH(bool, printer);
    QFETCH(QString, label);
    QFETCH(float, room);
    QFETCH(bool, fits);
    TemporaryCurrentDir dir;
    Form2 form([] {});
    PrinterPage page(QStringLiteral("相関表"));
    Surface &surface =
        printer ? static_cast<Surface &>(page) : control<PictureBox>(form, "Picture1")->surface();
    // The labels are written at 12 pt bold.
    const float size = surface.fontSize();
    const bool bold = surface.fontBold();
    surface.setFontSize(12);
    surface.setFontBold(true);
    const float width = surface.textWidth(label.toStdString());
    surface.setFontSize(size);
    surface.setFontBold(bold);
    QVERIFY2((width <= room) == fits, qPrintable(QStringLiteral("%1 twips").arg(width)));
}

void TestFonts::printedTableEmbedsOneFace()
{
    TemporaryCurrentDir dir;
    writeWorkFile({"1160.5", "1187.65", "1200.5", "1234.5"});
    Form2 form([] {});
    control<QLineEdit>(form, "xxmax")->setText(QStringLiteral("1360.5"));
    control<QLineEdit>(form, "xxmin")->setText(QStringLiteral("1160.5"));
    control<QLineEdit>(form, "yymax")->setText(QStringLiteral("1234.5"));
    control<QLineEdit>(form, "yymin")->setText(QStringLiteral("1187.65"));
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    form.printer().setOutputPdf(pdf);
    answerModals(
        [&] { QTest::mouseClick(control<QPushButton>(form, "Command5"), Qt::LeftButton); });
    // Digits, χ, ｙ and ～ all come from the one Japanese face.
    QCOMPARE(pdfFontNames(readFileBytes(pdf)), QSet<QString>{QStringLiteral("IPAPGothic")});
}

void TestFonts::boldTextHasMoreInkThanRegular_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<float>("points");
    QTest::addColumn<QString>("text");
    const QString label = QStringLiteral("ｙ～1160.5χ");
    for (const float points : {9.0f, 12.0f, 15.0f}) {
        QTest::addRow("screen %g pt", double(points)) << false << points << label;
        QTest::addRow("paper %g pt", double(points)) << true << points << label;
    }
    // The full-width letters alone, which a Latin face would leave to a fallback face.
    QTest::newRow("paper ｙ and ～") << true << 12.0f << QStringLiteral("ｙ～ｙ～");
}

void TestFonts::boldTextHasMoreInkThanRegular()
{
    QFETCH(bool, printer);
    QFETCH(float, points);
    QFETCH(QString, text);
    TemporaryCurrentDir dir;
    // The regular text at the top, the bold one far below it.
    const float boldTop = 9000;
    const auto write = [&](Surface &surface) {
        surface.setInkColour(Rgb{});
        surface.setFontSize(points);
        surface.setFontBold(false);
        surface.setPosition(0, 0);
        surface.writeLine(text.toStdString());
        surface.setFontBold(true);
        surface.setPosition(0, boldTop);
        surface.writeLine(text.toStdString());
        surface.setFontBold(false);
    };
    int regular = 0;
    int bold = 0;
    if (printer) {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        const QString pdf = dir.filePath(QStringLiteral("ink.pdf"));
        PrinterPage page(QStringLiteral("相関表"), pdf);
        write(page);
        page.endDocument();
        const QImage image = renderedPage(pdf, 150);
        QVERIFY(!image.isNull());
        // The bold line lies in the lower half of the page, the regular one in the upper.
        const int half = image.height() / 2;
        regular = inkIn(image, QRect(0, 0, image.width(), half));
        bold = inkIn(image, QRect(0, half, image.width(), image.height() - half));
    } else {
        QWidget window;
        auto *box = new PictureBox(&window);
        box->setGeometry(0, 0, 400, 700);
        write(box->surface());
        const QImage image = box->drawingImage();
        const int top = int(boldTop / 15);
        regular = inkIn(image, QRect(0, 0, image.width(), top));
        bold = inkIn(image, QRect(0, top, image.width(), image.height() - top));
    }
    QVERIFY(regular > 0);
    // Synthesised bold adds about 40 % of ink; without it a page shows at most 18 % more.
    QVERIFY2(bold >= regular * 1.25,
             qPrintable(QStringLiteral("bold %1, regular %2").arg(bold).arg(regular)));
}

QTEST_MAIN(TestFonts)
#include "test_fonts.moc"
