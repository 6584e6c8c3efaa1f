// The correlation table window; every place and size is the designed one in twips, divided by 15.
#include "ui/form2.h"

#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "ui/accessible_names.h"
#include "ui/box_input.h"
#include "ui/designed_controls.h"
#include "ui/focus_frame.h"
#include "ui/message_box.h"
#include "ui/twips.h"
#include "ui/view_export.h"
#include "views/correlation_table.h"
#include "views/messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace soukan {
namespace {

const QColor kFormBackground(0xFF, 0xFF, 0x80);

} // namespace

Form2::Form2(std::function<void()> quit, QWidget *parent)
    : ViewWindow(kFormBackground, std::move(quit), parent)
{
    setUpWindow(this, QStringLiteral("Form2"), QStringLiteral("相関表を作る"),
                twipsRect(300, 525, 11475, 8280));

    buildControls();
    finishSetUp({Picture1, Command1, Command2, Command4, Command5, xxmax, xxmin, yymax, yymin});

    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
    nameControls(this);
    new FocusFrame(this);

    addCopyShortcut(
        this, {new ViewExport(Picture1, QStringLiteral("相関表"), [this] { Command5_Click(); })});
}

void Form2::buildControls()
{
    // Picture1 covers the frame's bottom edge, as the designed places make it.
    Shape1 =
        placeControl(new OutlineShape(this, QApplication::palette().color(QPalette::WindowText), 1),
                     QStringLiteral("Shape1"), twipsRect(3480, 0, 3015, 1815));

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
    for (QLineEdit *box : {xxmax, xxmin, yymax, yymin}) {
        keepOnOneLine(box);
        takeHalfWidthNumbers(box);
    }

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
    Picture1 = makePictureBox(this, QStringLiteral("Picture1"), twipsRect(120, 1800, 11280, 6375),
                              Qt::white);
}

void Form2::Command1_Click()
{
    const CorrelationTable table = readCorrelationTable(rangeTexts(xxmax->text()));
    Picture1->surface().clear();
    drawCorrelationTable(Picture1->surface(), table);
    if (table.problem)
        showMessage(this, tableProblemMessage(*table.problem) + tableNotCountedNote());
}

void Form2::Command5_Click()
{
    const CorrelationTable table = readCorrelationTable(rangeTexts(xxmax->text()));
    // A data set that gives no counts is not worth a sheet of paper: nothing is printed.
    if (table.problem) {
        showMessage(this, tableProblemMessage(*table.problem) + tableNotPrintedNote());
        return;
    }
    print(QStringLiteral("相関表"),
          [&table](DrawingSurface &page) { drawCorrelationTable(page, table); });
}

} // namespace soukan
