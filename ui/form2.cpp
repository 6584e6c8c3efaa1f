// The correlation table window; every place and size is the designed one in twips, divided by 15.
#include "ui/form2.h"

#include "ui/form4.h"

#include "data/axis_range.h"
#include "data/work_file.h"
#include "draw/designed_font.h"
#include "draw/number_format.h"
#include "draw/palette.h"
#include "draw/picture_box.h"
#include "draw/print_result.h"
#include "draw/printer_page.h"
#include "ui/accessible_names.h"
#include "ui/designed_controls.h"
#include "ui/focus_frame.h"
#include "ui/messages.h"
#include "ui/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStringList>

#include <array>
#include <cstdint>
#include <limits>

namespace soukan {
namespace {

const QColor kFormBackground(0xFF, 0xFF, 0x80);

std::string boxText(const QLineEdit *box)
{
    return box->text().toStdString();
}

QString xLabel(const ClassBounds &bounds, int i)
{
    const QString lower = formatNumberForJoin(bounds.a[static_cast<std::size_t>(i)]);
    if (i < kClassCount)
        return lower + QStringLiteral("～");
    return lower + QStringLiteral("～") + formatNumberForJoin(bounds.xmax);
}

QString yLabel(const ClassBounds &bounds, int j)
{
    const QString lower = formatNumberForJoin(bounds.b[static_cast<std::size_t>(j)]);
    if (j < kClassCount)
        return lower + QStringLiteral("～");
    return lower + QStringLiteral("～") + formatNumberForJoin(bounds.ymax);
}

} // namespace

Form2::Form2(std::function<void()> quit, QWidget *parent) : QDialog(parent), m_quit(std::move(quit))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("相関表を作る"));
    setGeometry(twipsRect(300, 525, 11475, 8280));
    setFixedSize(twipsSize(11475, 8280));

    buildControls();
    setUpTabOrder();
    Picture1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);

    nameControls(this);
    new FocusFrame(this);
}

void Form2::buildControls()
{
    // Picture1 covers the frame's bottom edge, as the designed places make it.
    Shape1 = new OutlineShape(this, QApplication::palette().color(QPalette::WindowText), 1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipsRect(3480, 0, 3015, 1815));

    Label1 = makeLabel(this, QStringLiteral("Label1"), twipsRect(120, 120, 3135, 1215),
                       QStringLiteral("相関表"),
                       {.font = designedFont(48, true),
                        .text = QColor(0x00, 0xC0, 0x00),
                        .background = QColor(0xC0, 0xC0, 0xFF),
                        .bordered = true});
    const QFont small = designedFont(9.75, true);
    const QColor navy(0x00, 0x00, 0x80);
    const QColor red(0xC0, 0x00, 0x00);
    const QColor purple(0x80, 0x00, 0x80);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    Label2 = makeLabel(this, QStringLiteral("Label2"), twipsRect(3840, 120, 2415, 495),
                       QStringLiteral("まずχと\u3000ｙ\u3000の最大値と最小値を入力する"),
                       {small, navy, kFormBackground, left, false, true});
    Label3 = makeLabel(this, QStringLiteral("Label3"), twipsRect(3600, 600, 1215, 255),
                       QStringLiteral("χの最大値"), {small, red, kFormBackground, right});
    Label4 = makeLabel(this, QStringLiteral("Label4"), twipsRect(3840, 840, 975, 255),
                       QStringLiteral("\u3000\u3000最小値"), {small, red, kFormBackground, left});
    Label5 = makeLabel(this, QStringLiteral("Label5"), twipsRect(3600, 1200, 1215, 255),
                       QStringLiteral("ｙ の最大値"), {small, purple, kFormBackground, right});
    Label6 = makeLabel(this, QStringLiteral("Label6"), twipsRect(4080, 1440, 735, 255),
                       QStringLiteral(" 最小値"), {small, purple, kFormBackground, left});

    xxmax = makeTextBox(this, QStringLiteral("xxmax"), twipsRect(4920, 600, 1095, 270));
    xxmin = makeTextBox(this, QStringLiteral("xxmin"), twipsRect(4920, 840, 1095, 270));
    yymax = makeTextBox(this, QStringLiteral("yymax"), twipsRect(4920, 1200, 1095, 270));
    yymin = makeTextBox(this, QStringLiteral("yymin"), twipsRect(4920, 1440, 1095, 270));

    Command1 = makeButton(this, QStringLiteral("Command1"), twipsRect(7080, 360, 2055, 375),
                          QStringLiteral("相関表を表示する(&H)"));
    Command5 = makeButton(this, QStringLiteral("Command5"), twipsRect(9360, 360, 2055, 375),
                          QStringLiteral("相関表を印刷(&P)"));
    Command2 = makeButton(this, QStringLiteral("Command2"), twipsRect(7080, 1080, 2055, 375),
                          QStringLiteral("相関関係を検定する(&K)"));
    Command2->setToolTip(QStringLiteral("相関表を表示させた後選択する"));
    Command4 = makeButton(this, QStringLiteral("Command4"), twipsRect(9720, 1080, 1575, 375),
                          QStringLiteral("終了(&E)"));

    // No font of its own: the table is written in the picture box's default face.
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(120, 1800, 11280, 6375));
    Picture1->setBackgroundColour(Qt::white);
}

void Form2::setUpTabOrder()
{
    const QList<QWidget *> order = {Picture1, Command1, Command2, Command4, Command5,
                                    xxmax,    xxmin,    yymax,    yymin};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Form2::paintEvent(QPaintEvent *)
{
    // Painted rather than set in the palette, so that the controls keep the platform's look.
    QPainter(this).fillRect(rect(), kFormBackground);
}

void Form2::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button: Escape does not close it and lose the typed ranges.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form2::Command1_Click()
{
    if (const std::optional<QString> problem = drawTable(Picture1->surface(), Medium::Window))
        showMessage(this, *problem + QStringLiteral("\n相関表の度数は表示していません。"));
}

void Form2::Command5_Click()
{
    // A data set that gives no counts is not worth a sheet of paper: nothing is printed.
    if (const std::optional<QString> problem =
            countTable(readXRange(boxText(xxmax), boxText(xxmin)),
                       readYRange(boxText(yymax), boxText(yymin)))) {
        showMessage(this, *problem + QStringLiteral("\n相関表は印刷していません。"));
        return;
    }
    PrinterPage &page = PrinterPage::instance();
    page.setDocumentName(QStringLiteral("相関表"));
    const std::optional<QString> problem = drawTable(page, Medium::Printer);
    const PrintResult result = page.endDocument();
    if (problem) // only when another program rewrote the work file since the check
        showMessage(this, *problem + QStringLiteral("\n相関表の度数は印刷していません。"));
    if (result.kind == PrintResult::Kind::Printed)
        showPassingNote(Command5, printResultMessage(result));
    else
        showMessage(this, printResultMessage(result));
}

void Form2::Command2_Click()
{
    Form4 dialog(this);
    dialog.exec();
}

void Form2::Command4_Click()
{
    m_quit();
}

std::optional<QString> Form2::countTable(const XRange &x, const YRangeResult &y)
{
    if (y.outOfRange) {
        const bool max = *y.outOfRange == RangeBox::YMax;
        // The y range is held in single precision, like the y values of the pairs.
        return QStringLiteral("ｙの%1「%2」は大きすぎて扱えません。"
                              "絶対値が 3.402823E+38 以下の値を入力してください。")
            .arg(max ? QStringLiteral("最大値") : QStringLiteral("最小値"),
                 (max ? yymax : yymin)->text());
    }
    // Class bounds that are not all finite would be labelled NAN and INF and count nothing.
    const ClassBounds bounds = classBounds(x, y.range);
    const std::array<double, 6> xLabels = {bounds.a[1], bounds.a[2], bounds.a[3],
                                           bounds.a[4], bounds.a[5], bounds.xmax};
    const std::array<float, 6> yLabels = {bounds.b[1], bounds.b[2], bounds.b[3],
                                          bounds.b[4], bounds.b[5], bounds.ymax};
    const RangeWords words{QStringLiteral("最大値"), QStringLiteral("最小値"),
                           QStringLiteral("階級")};
    QStringList faults;
    if (const auto fault = xRangeFault(x, xLabels))
        faults << rangeFaultMessage(*fault, words);
    if (const auto fault = yRangeFault(yLabels))
        faults << rangeFaultMessage(*fault, words);
    if (!faults.isEmpty())
        return faults.join(QLatin1Char('\n'));
    const PairReadResult read = readPairs();
    if (!read.ok())
        return pairReadErrorMessage(*read.error);
    countFrequencies(x, y.range, read.pairs, m_table);
    return std::nullopt;
}

std::optional<QString> Form2::drawTable(DrawingSurface &surface, Medium medium)
{
    const XRange x = readXRange(boxText(xxmax), boxText(xxmin));
    const YRangeResult y = readYRange(boxText(yymax), boxText(yymin));
    if (medium == Medium::Window)
        Picture1->surface().clear();

    const std::int16_t classCount = 5;
    surface.setLineStyle(LineStyle::Solid);
    const std::int16_t cellSize = 1600;

    for (int r = 1; r <= classCount + 2; ++r) {
        surface.setInkColour(paletteColour(0));
        surface.setLineWidth(r == 1 || r == classCount + 1 || r == classCount + 2 ? 4 : 2);
        const auto top = static_cast<float>(1000 + cellSize * (r - 1) / 2);
        surface.drawLine(500, top, static_cast<float>(cellSize * (classCount + 1) + 500), top);
    }
    for (int c = 1; c <= classCount + 2; ++c) {
        surface.setInkColour(paletteColour(0));
        surface.setLineWidth(c == 1 || c == 2 || c == classCount + 2 ? 4 : 2);
        const auto left = static_cast<float>(500 + cellSize * (c - 1));
        surface.drawLine(left, 1000, left,
                         static_cast<float>(1000 + cellSize / 2 * (classCount + 1)));
    }
    surface.setLineWidth(1);
    surface.drawLine(500, static_cast<float>(5000 + cellSize / 2),
                     static_cast<float>(cellSize + 500), 5000);

    if (std::optional<QString> problem = countTable(x, y))
        return problem;

    surface.setFontSize(15);
    surface.setInkColour(paletteColour(9));
    for (int i = 1; i <= kClassCount; ++i) {
        for (int j = 1; j <= kClassCount; ++j) {
            surface.setPosition(static_cast<float>(1000 + cellSize * i),
                                static_cast<float>(5400 - cellSize * j / 2));
            surface.writeLine(m_table.count(i, j));
        }
    }

    surface.setInkColour(paletteColour(2));
    surface.setPosition(1400, 5300);
    surface.writeLine(QStringLiteral("χ"));
    surface.setPosition(1000, 5000);
    surface.writeLine(QStringLiteral("ｙ"));

    surface.setFontSize(12);
    surface.setFontBold(true);
    const ClassBounds bounds = classBounds(x, y.range);
    for (int i = 1; i <= kClassCount; ++i) {
        surface.setPosition(static_cast<float>(700 + i * cellSize), 5300);
        surface.writeLine(xLabel(bounds, i));
    }
    for (int j = 1; j <= kClassCount; ++j) {
        surface.setPosition(800, static_cast<float>(5300 - j * cellSize / 2));
        surface.writeLine(yLabel(bounds, j));
    }
    return std::nullopt;
}

} // namespace soukan
