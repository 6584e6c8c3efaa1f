// The scatter diagram window; every place and size is the designed one in twips, divided by 15.
#include "ui/form3.h"

#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "ui/accessible_names.h"
#include "ui/box_input.h"
#include "ui/designed_controls.h"
#include "ui/focus_frame.h"
#include "ui/message_box.h"
#include "ui/regression_overlay.h"
#include "ui/twips.h"
#include "ui/view_export.h"
#include "views/messages.h"
#include "views/scatter_diagram.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace soukan {
namespace {

const QColor kFormBackground(0xC0, 0xFF, 0xC0);

QLineEdit *makeRangeBox(QWidget *parent, const QString &name, const QRect &place,
                        const QString &toolTip)
{
    QLineEdit *box = makeTextBox(parent, name, place);
    // Values are typed as single-byte characters. Qt cannot switch an input method off;
    // asking for Latin input is as far as the platform goes.
    box->setInputMethodHints(Qt::ImhPreferLatin);
    keepOnOneLine(box);
    takeHalfWidthNumbers(box);
    box->setToolTip(toolTip);
    return box;
}

} // namespace

Form3::Form3(std::function<void()> quit, QWidget *parent)
    : ViewWindow(kFormBackground, std::move(quit), parent)
{
    setUpWindow(this, QStringLiteral("Form3"), QStringLiteral("相関図を作成する"),
                twipsRect(240, 525, 11730, 8370));

    buildControls();
    m_regression = new RegressionOverlay(Picture1);
    finishSetUp({Picture1, xxmax, xxmin, yymax, yymin, Command1, Command2, Command4, Command5});

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Picture1, &PictureBox::clicked, this, &Form3::Picture1_Click);
    connect(Command5, &QPushButton::clicked, this, &Form3::Command5_Click);
    nameControls(this);
    new FocusFrame(this);

    addCopyShortcut(
        this, {new ViewExport(Picture1, QStringLiteral("相関図"), [this] { Command5_Click(); })});
}

void Form3::buildControls()
{
    // Created bottom to top: the frame first, then the labels and boxes that lie within it.
    Shape1 = placeControl(new OutlineShape(this, QColor(0x00, 0xC0, 0x00), 4),
                          QStringLiteral("Shape1"), twipsRect(120, 1560, 2535, 2535));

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

    xxmax = placeControl(new QPlainTextEdit(this), QStringLiteral("xxmax"),
                         twipsRect(1680, 2520, 855, 270));
    xxmax->setInputMethodHints(Qt::ImhPreferLatin);
    takeHalfWidthNumbers(xxmax);
    wrapLongLinesAnywhere(xxmax);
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
    Picture1 =
        makePictureBox(this, QStringLiteral("Picture1"), twipsRect(2760, 0, 9135, 8535), Qt::white);
    const QColor axisColour(0x00, 0x00, 0xC0);
    Picture1->addOverlayLine(QLineF(960, 7920, 8880, 7920), axisColour, 3); // Line2, the x axis
    Picture1->addOverlayLine(QLineF(960, 7920, 960, 240), axisColour, 3);   // Line3, the y axis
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
    const Diagram diagram = readDiagram(rangeTexts(xxmax->toPlainText()));
    // A diagram without its points is not worth a sheet of paper: nothing is printed.
    if (diagram.problem) {
        showMessage(this, diagramProblemMessage(*diagram.problem) + diagramNotPrintedNote());
        return;
    }
    print(QStringLiteral("相関図"), [this, &diagram](DrawingSurface &page) {
        drawDiagram(page, diagram);
        // The axes come last on paper, over the points; the window has them as lines in the box.
        drawDiagramAxes(page);
        m_regression->print(page, diagram);
    });
}

void Form3::drawOnWindow()
{
    const Diagram diagram = readDiagram(rangeTexts(xxmax->toPlainText()));
    Picture1->surface().clear();
    drawDiagram(Picture1->surface(), diagram);
    m_regression->diagramDrawn(diagram);
    // Shown over the grid and the labels already drawn.
    if (diagram.problem)
        showMessage(this, diagramProblemMessage(*diagram.problem) +
                              diagramNotDrawnNote(diagram.xLabels, diagram.yLabels));
}

} // namespace soukan
