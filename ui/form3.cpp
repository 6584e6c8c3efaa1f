// The scatter diagram window; every place and size is the designed one in twips, divided by 15.
#include "ui/form3.h"

#include "ui/form4.h"

#include "data/conversions.h"
#include "data/digits.h"
#include "data/work_file.h"
#include "draw/designed_font.h"
#include "draw/picture_box.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextDocument>

#include <array>
#include <limits>

namespace soukan {
namespace {

const QColor kFormBackground(0xC0, 0xFF, 0xC0);

// The diagram in twips of the drawing surface: the data range of each axis is 7500 long from
// the origin, with a grid line every 300 and a label every 1500.
constexpr float kOriginX = 960.0f;
constexpr float kOriginY = 7920.0f;
constexpr double kDataLength = 7500.0;
constexpr float kPitch = 300.0f;
constexpr float kLabelInterval = 1500.0f;
constexpr float kMarkerRadius = 50.0f;

QLineEdit *makeRangeBox(QWidget *parent, const QString &name, const QRect &place,
                        const QString &toolTip)
{
    QLineEdit *box = makeTextBox(parent, name, place);
    // Values are typed as single-byte characters. Qt cannot switch an input method off;
    // asking for Latin input is as far as the platform goes.
    box->setInputMethodHints(Qt::ImhPreferLatin);
    box->setToolTip(toolTip);
    return box;
}

QString axisName(Axis axis)
{
    // χ (U+03C7) and full-width ｙ (U+FF59), as the labels of the range boxes show them.
    return axis == Axis::X ? QStringLiteral("χ") : QStringLiteral("ｙ");
}

QString sameRangeMessage(bool xSame, bool ySame)
{
    if (xSame && ySame)
        return QStringLiteral("χとｙのどちらも、最大目盛と最小目盛が同じ値です。"
                              "それぞれ異なる値を入力してください。");
    return QStringLiteral("%1の最大目盛と最小目盛が同じ値です。異なる値を入力してください。")
        .arg(axisName(xSame ? Axis::X : Axis::Y));
}

QString yOutOfRangeMessage(RangeBox box)
{
    // The y range is held in single precision, like the y values of the pairs.
    return QStringLiteral("ｙの%1の値が大きすぎて扱えません。"
                          "絶対値が 3.402823E+38 以下の値を入力してください。")
        .arg(box == RangeBox::YMax ? QStringLiteral("最大目盛") : QStringLiteral("最小目盛"));
}

void drawGrid(DrawingSurface &surface)
{
    // Only the style is set: width and ink are whatever the surface holds, so after a drawing
    // with points every grid line comes out 4 pixels wide and continuous.
    for (int i = 1; i <= 25; ++i) {
        const bool major = i % 5 == 0;
        surface.setLineStyle(major ? LineStyle::Solid : LineStyle::Dot);
        const float y = kOriginY - kPitch * static_cast<float>(i);
        surface.drawLine(kOriginX, y, 8800.0f, y, paletteColour(major ? 1 : 8));
    }
    for (int j = 1; j <= 26; ++j) {
        const bool major = j % 5 == 0;
        surface.setLineStyle(major ? LineStyle::Solid : LineStyle::Dot);
        const float x = kOriginX + kPitch * static_cast<float>(j);
        surface.drawLine(x, 240.0f, x, kOriginY, paletteColour(major ? 1 : 8));
    }
}

// Singles throughout, from the step the table's y classes have: the labels show the y range with
// 7 significant digits.
void drawYLabels(DrawingSurface &surface, const YRange &range)
{
    const std::array<float, 6> labels = yLabelValues(range);
    for (int i = 1; i <= 6; ++i) {
        surface.setPosition(150.0f, 7850.0f - kLabelInterval * static_cast<float>(i - 1));
        surface.writeLine(labels[static_cast<std::size_t>(i - 1)]);
    }
}

// Doubles throughout: the labels show the x range with 15 significant digits.
void drawXLabels(DrawingSurface &surface, const XRange &range)
{
    const std::array<double, 6> labels = xLabelValues(range);
    for (int i = 1; i <= 6; ++i) {
        surface.setPosition(800.0f + kLabelInterval * static_cast<float>(i - 1), 8000.0f);
        surface.writeLine(labels[static_cast<std::size_t>(i - 1)]);
    }
}

const RangeWords kRangeWords{QStringLiteral("最大目盛"), QStringLiteral("最小目盛"),
                             QStringLiteral("目盛")};

// What a drawing without points leaves out, after the message that says why.
QString notDrawnNote(bool xLabels, bool yLabels)
{
    if (!xLabels && !yLabels)
        return QStringLiteral("\nχとｙの目盛と点は描いていません。");
    if (!xLabels)
        return QStringLiteral("\nχの目盛と点は描いていません。");
    if (!yLabels)
        return QStringLiteral("\nｙの目盛と点は描いていません。");
    return QStringLiteral("\n点は描いていません。");
}

} // namespace

Form3::Form3(std::function<void()> quit, QWidget *parent) : QDialog(parent), m_quit(std::move(quit))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("相関図を作成する"));
    setGeometry(twipsRect(240, 525, 11730, 8370));
    setFixedSize(twipsSize(11730, 8370));

    buildControls();
    setUpTabOrder();
    Picture1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Picture1, &PictureBox::clicked, this, &Form3::Picture1_Click);
    connect(Command5, &QPushButton::clicked, this, &Form3::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Form3::Command4_Click);

    nameControls(this);
    new FocusFrame(this);
}

void Form3::buildControls()
{
    // Created bottom to top: the frame first, then the labels and boxes that lie within it.
    Shape1 = new OutlineShape(this, QColor(0x00, 0xC0, 0x00), 4);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipsRect(120, 1560, 2535, 2535));

    label5 = makeLabel(this, QStringLiteral("label5"), twipsRect(120, 120, 2535, 975),
                       QStringLiteral("相関図"),
                       {.font = designedFont(36, true),
                        .text = QColor(0xFF, 0x00, 0x00),
                        .background = QColor(0xFF, 0xE0, 0xC0),
                        .bordered = true});
    Label6 = makeLabel(this, QStringLiteral("Label6"), twipsRect(360, 1680, 2175, 735),
                       QStringLiteral("\u3000まず下の欄に\u3000\u3000\u3000"
                                      "最大目盛と最小目盛を入力すること"),
                       {.font = designedFont(11.25, true),
                        .text = QColor(0x00, 0x80, 0x80),
                        .background = kFormBackground,
                        .wraps = true});
    Label1 = makeLabel(this, QStringLiteral("Label1(0)"), twipsRect(360, 2520, 1215, 255),
                       QStringLiteral("χの最大目盛"), {.background = kFormBackground});
    Label2 = makeLabel(this, QStringLiteral("Label2"), twipsRect(360, 2880, 1095, 255),
                       QStringLiteral("χの最小目盛"), {.background = kFormBackground});
    Label3 = makeLabel(this, QStringLiteral("Label3"), twipsRect(360, 3360, 1095, 255),
                       QStringLiteral("ｙの最大目盛"), {.background = kFormBackground});
    Label4 = makeLabel(this, QStringLiteral("Label4"), twipsRect(360, 3720, 1095, 255),
                       QStringLiteral("ｙの最小目盛"), {.background = kFormBackground});

    xxmax = new QPlainTextEdit(this);
    xxmax->setObjectName(QStringLiteral("xxmax"));
    xxmax->setGeometry(twipsRect(1680, 2520, 855, 270));
    xxmax->setInputMethodHints(Qt::ImhPreferLatin);
    xxmax->setToolTip(QStringLiteral("出来るだけ大ざっぱな数値を入力する"));
    // Enter starts a new line here, but Tab still leads on to the next box.
    xxmax->setTabChangesFocus(true);
    xxmax->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    xxmax->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // At 18 pixels high the usual margins would leave no room for a line of text.
    xxmax->document()->setDocumentMargin(1);
    xxmin = makeRangeBox(this, QStringLiteral("xxmin"), twipsRect(1680, 2880, 855, 270),
                         QStringLiteral("大まかな数値を入力する"));
    yymax = makeRangeBox(this, QStringLiteral("yymax"), twipsRect(1680, 3360, 855, 270),
                         QStringLiteral("大まかな数値を入力する"));
    yymin = makeRangeBox(this, QStringLiteral("yymin"), twipsRect(1680, 3720, 855, 270),
                         QStringLiteral("大まかな数値を入力する"));

    Command1 = makeButton(this, QStringLiteral("Command1"), twipsRect(240, 5040, 2295, 495),
                          QStringLiteral("相関図を描く(&H)"));
    Command5 = makeButton(this, QStringLiteral("Command5"), twipsRect(240, 5760, 2295, 495),
                          QStringLiteral("相関図印刷(&P)"));
    Command5->setToolTip(QStringLiteral("相関図を描いた後のみ印刷ができる"));
    Command2 = makeButton(this, QStringLiteral("Command2"), twipsRect(240, 6480, 2295, 495),
                          QStringLiteral("相関関係の検定(&K)"));
    Command4 = makeButton(this, QStringLiteral("Command4"), twipsRect(240, 7440, 1815, 495),
                          QStringLiteral("終了(&E)"));

    // Reaches 165 twips past the right and bottom edges of the window, where it is cut off.
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(2760, 0, 9135, 8535));
    Picture1->setBackgroundColour(Qt::white);
    const QColor axisColour(0x00, 0x00, 0xC0);
    Picture1->addOverlayLine(QLineF(960, 7920, 8880, 7920), axisColour, 3); // Line2, the x axis
    Picture1->addOverlayLine(QLineF(960, 7920, 960, 240), axisColour, 3);   // Line3, the y axis
}

void Form3::paintEvent(QPaintEvent *)
{
    // Painted rather than set in the palette, so that the controls keep the platform's look.
    QPainter(this).fillRect(rect(), kFormBackground);
}

void Form3::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button: Escape does not close it and lose the typed ranges.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form3::setUpTabOrder()
{
    const QList<QWidget *> order = {Picture1, xxmax,    xxmin,    yymax,   yymin,
                                    Command1, Command2, Command4, Command5};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Form3::Command1_Click()
{
    drawOnWindow();
}

void Form3::Picture1_Click()
{
    drawOnWindow();
}

void Form3::Command5_Click()
{
    const Diagram diagram = readDiagram();
    // A diagram without its points is not worth a sheet of paper: nothing is printed.
    if (diagram.problem) {
        showMessage(this, *diagram.problem + QStringLiteral("\n相関図は印刷していません。"));
        return;
    }
    PrinterPage &page = PrinterPage::instance();
    page.setDocumentName(QStringLiteral("相関図"));
    drawDiagram(page, diagram);
    // The axes come last on paper, over the points; the window has them as lines in the box.
    page.setLineStyle(LineStyle::Solid);
    page.setLineWidth(3);
    page.setInkColour(paletteColour(1));
    page.drawLine(kOriginX, kOriginY, 8800.0f, kOriginY);
    page.drawLine(kOriginX, 240.0f, kOriginX, kOriginY);
    const PrintResult result = page.endDocument();
    if (result.kind == PrintResult::Kind::Printed)
        showPassingNote(Command5, printResultMessage(result));
    else
        showMessage(this, printResultMessage(result));
}

void Form3::Command2_Click()
{
    Form4 dialog(this);
    dialog.exec();
}

void Form3::Command4_Click()
{
    m_quit();
}

Form3::Diagram Form3::readDiagram() const
{
    Diagram diagram{readXRange(xxmax->toPlainText().toStdString(), xxmin->text().toStdString()),
                    readYRange(yymax->text().toStdString(), yymin->text().toStdString()),
                    {},
                    {},
                    true,
                    true};
    // A range whose labels are not all finite labels nothing and places no point.
    QStringList faults;
    if (diagram.y.outOfRange) {
        faults << yOutOfRangeMessage(*diagram.y.outOfRange);
        diagram.yLabels = false;
    } else if (const auto fault = yRangeFault(yLabelValues(diagram.y.range))) {
        faults << rangeFaultMessage(*fault, kRangeWords);
        diagram.yLabels = false;
    }
    if (const auto fault = xRangeFault(diagram.x, xLabelValues(diagram.x))) {
        faults << rangeFaultMessage(*fault, kRangeWords);
        diagram.xLabels = false;
    }
    if (!faults.isEmpty()) {
        diagram.problem = faults.join(QLatin1Char('\n'));
        return diagram;
    }
    const PairReadResult read = readPairs();
    if (!read.ok()) {
        diagram.problem = pairReadErrorMessage(*read.error);
        return diagram;
    }
    // The places divide by the ranges as doubles: two singles equal in 7 digits are equal too.
    const bool xSame = diagram.x.max == diagram.x.min;
    const bool ySame = widenSingle(diagram.y.range.max) == widenSingle(diagram.y.range.min);
    if (read.pairs.n > 0 && (xSame || ySame)) {
        diagram.problem = sameRangeMessage(xSame, ySame);
        return diagram;
    }
    diagram.pairs = read.pairs;
    return diagram;
}

void Form3::drawOnWindow()
{
    const Diagram diagram = readDiagram();
    Picture1->surface().clear();
    drawDiagram(Picture1->surface(), diagram);
    // Shown over the grid and the labels already drawn.
    if (diagram.problem)
        showMessage(this, *diagram.problem + notDrawnNote(diagram.xLabels, diagram.yLabels));
}

void Form3::drawDiagram(DrawingSurface &surface, const Diagram &diagram)
{
    drawGrid(surface);
    if (diagram.yLabels)
        drawYLabels(surface, diagram.y.range);
    if (diagram.xLabels)
        drawXLabels(surface, diagram.x);

    const double xmin = diagram.x.min;
    const double xmax = diagram.x.max;
    // The range enters double arithmetic as the pairs do, so that a pair typed as ymax lands
    // exactly on the top line.
    const double ymin = widenSingle(diagram.y.range.min);
    const double ymax = widenSingle(diagram.y.range.max);
    const PairSet &pairs = diagram.pairs;
    for (int k = 1; k <= pairs.n; ++k) {
        // Left on the surface afterwards: the next drawing's grid and labels take them over.
        surface.setLineStyle(LineStyle::Solid);
        surface.setLineWidth(4);
        surface.setInkColour(paletteColour(12));
        const double a = widenSingle(pairs.x[static_cast<std::size_t>(k)]);
        const double b = widenSingle(pairs.y[static_cast<std::size_t>(k)]);
        const double x = kOriginX + kDataLength / (xmax - xmin) * (a - xmin);
        const double y = kOriginY - kDataLength / (ymax - ymin) * (b - ymin);
        // A place beyond the single range lies far outside the box, where nothing would show.
        const std::optional<float> cx = toSingleRange(x);
        const std::optional<float> cy = toSingleRange(y);
        if (cx && cy)
            surface.drawCircle(*cx, *cy, kMarkerRadius);
    }
}

} // namespace soukan
