// The test result window; every place and size is the designed one in twips, divided by 15.
#include "ui/form4.h"

#include "data/work_file.h"
#include "draw/designed_font.h"
#include "draw/palette.h"
#include "draw/picture_box.h"
#include "stats/r_test.h"
#include "ui/accessible_names.h"
#include "ui/designed_controls.h"
#include "ui/focus_frame.h"
#include "ui/messages.h"
#include "ui/twips.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cstdint>

namespace soukan {
namespace {

const QColor kFormBackground(0xC0, 0xC0, 0xFF);

// In the literals below, ideographic spaces are written as \u3000 so that they can be told from
// the one-byte spaces beside them.
const char *const kTitle = "  相 関 係 数 に 関 す る 検 定 （ｒ検定）";
const char *const kNullHypothesis = " 帰無仮説  H0   :\u3000 母相関係数は0である";
const char *const kAlternativeHypothesis = " 対立仮説  H1   :\u3000 母相関係数は0ではない";
const char *const kCoefficientLabel = "標本相関係数    ｒ＝  ";
const char *const kSampleSizeLabel = " サンプルサイズ  ｎ＝  ";
const char *const kDegreesLabel = " 自由度\u3000\u3000\u3000\u3000  \u3000＝  ";
const char *const kCritical01Label = " ｒ（0.01）＝\u3000";
const char *const kCritical05Label = " ｒ（0.05）＝\u3000";
const char *const kDecisionLabel = "統計的判断\u3000： ";

const char *const kAcceptH1 = "対立仮説  H1 を採択する";
const char *const kAcceptH0 = "帰無仮説  H0 を採択する";
const char *const kRisk1Percent = "（\u3000危険率\u3000１％）";
const char *const kRisk5Percent = "（\u3000危険率\u3000５％）";
const char *const kNoRisk = "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000";
const char *const kCorrelated = "つまり\u3000ｘ と ｙ の間に相関関係がある";
const char *const kNotCorrelated = "つまりｘとｙとの間に相関関係がない";

// The last three lines of a report; a result without a verdict writes them empty.
struct VerdictLines
{
    const char *decision = "";
    const char *risk = "";
    const char *meaning = "";
};

VerdictLines verdictLines(RTestVerdict verdict)
{
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return {kAcceptH1, kRisk1Percent, kCorrelated};
    case RTestVerdict::CorrelatedAt5Percent:
        return {kAcceptH1, kRisk5Percent, kCorrelated};
    case RTestVerdict::NotCorrelated:
        return {kAcceptH0, kNoRisk, kNotCorrelated};
    }
    return {};
}

QString undefinedResultMessage(UndefinedReason reason)
{
    switch (reason) {
    case UndefinedReason::TooFewPairs:
        return QStringLiteral("データが2組以上必要です。\n"
                              "データ入力画面で2組以上のデータを入力してください。");
    case UndefinedReason::XConstant:
        return QStringLiteral("χの値がすべて同じため、相関係数を計算できません。\n"
                              "データ入力画面で、χに2通り以上の値を入力してください。");
    case UndefinedReason::YConstant:
        return QStringLiteral("ｙの値がすべて同じため、相関係数を計算できません。\n"
                              "データ入力画面で、ｙに2通り以上の値を入力してください。");
    }
    return {};
}

// The work file is written by the data entry window, so that is where the data are put right.
QString readErrorMessage(const PairReadError &error)
{
    return pairReadErrorMessage(error) +
           QStringLiteral("\nこの画面を閉じてデータ入力画面に戻り、データを直してから、"
                          "もう一度検定してください。");
}

PictureBox *makePictureBox(QWidget *parent, const QString &name, const QRect &place,
                           const QColor &background)
{
    auto *box = new PictureBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setBackgroundColour(background);
    return box;
}

QImage verdictPicture(const char *name)
{
    return QImage(QStringLiteral(":/pictures/%1.bmp").arg(QLatin1String(name)));
}

} // namespace

Form4::Form4(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("相関関係の検定結果の表示"));
    setFixedSize(twipsSize(8895, 5265));

    buildControls();
    setUpTabOrder();
    Picture1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);

    nameControls(this);
    new FocusFrame(this);
}

void Form4::buildControls()
{
    Label1 = makeLabel(this, QStringLiteral("Label1"), twipsRect(480, 120, 4095, 495),
                       QStringLiteral("相関関係の検定結果"),
                       {.font = designedFont(20.25, true),
                        .text = QColor(0x80, 0x00, 0x80),
                        .background = QColor(0xFF, 0xC0, 0xFF),
                        .bordered = true});

    Command1 = makeButton(this, QStringLiteral("Command1"), twipsRect(3000, 720, 1695, 495),
                          QStringLiteral("計算開始(&K)"));
    // A dialog's buttons take Enter by default; this window has no default button.
    Command1->setAutoDefault(false);
    Command1->setDefault(false);

    Picture1 = makePictureBox(this, QStringLiteral("Picture1"), twipsRect(240, 1320, 4815, 3615),
                              QColor(0xC0, 0xFF, 0xFF));
    Picture1->setDesignedFont(designedFont(9.75, false));

    // The boxes without a designed colour show the platform's button face, as such boxes do.
    const QColor plain = QApplication::palette().color(QPalette::Button);
    Picture2 =
        makePictureBox(this, QStringLiteral("Picture2"), twipsRect(5160, 1440, 3375, 2655), plain);
    Picture2->setPicture(verdictPicture("start"));

    // The store of the verdict pictures: shown, but below the bottom edge of the client area.
    Picture3 =
        makePictureBox(this, QStringLiteral("Picture3"), twipsRect(120, 5280, 3375, 2655), plain);
    Picture3->setPicture(verdictPicture("one_percent"));
    Picture4 =
        makePictureBox(this, QStringLiteral("Picture4"), twipsRect(3600, 5280, 3255, 2535), plain);
    Picture4->setPicture(verdictPicture("five_percent"));
    Picture5 =
        makePictureBox(this, QStringLiteral("Picture5"), twipsRect(6960, 5280, 3375, 2535), plain);
    Picture5->setPicture(verdictPicture("no_correlation"));
}

void Form4::paintEvent(QPaintEvent *)
{
    // Painted rather than set in the palette, so that the controls keep the platform's look.
    QPainter(this).fillRect(rect(), kFormBackground);
}

void Form4::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Escape would throw the report away; only the frame closes the window.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form4::setUpTabOrder()
{
    // Label1 has its place in the order but, as every label, never takes the focus.
    QWidget *const order[] = {Picture1, Label1, Command1, Picture2, Picture3, Picture4, Picture5};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Form4::Command1_Click()
{
    const PairReadResult read = readPairs();
    if (read.error) {
        showMessage(this, readErrorMessage(*read.error));
        return;
    }
    const CorrelationTestResult result = computeCorrelationTest(read.pairs);
    if (result.undefinedReason) {
        showMessage(this, undefinedResultMessage(*result.undefinedReason));
        return;
    }
    writeReport(result);
}

PictureBox *Form4::verdictStore(RTestVerdict verdict) const
{
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return Picture3;
    case RTestVerdict::CorrelatedAt5Percent:
        return Picture4;
    case RTestVerdict::NotCorrelated:
        break;
    }
    return Picture5;
}

void Form4::writeReport(const CorrelationTestResult &result)
{
    WindowSurface &surface = Picture1->surface();
    surface.writeLine();
    surface.setFontSize(12);
    surface.setInkColour(paletteColour(9));
    surface.setFontBold(true);
    surface.writeLine(kTitle);
    surface.writeLine();
    surface.setFontSize(10);
    surface.setInkColour(paletteColour(0));
    surface.writeLine(kNullHypothesis);
    surface.writeLine(kAlternativeHypothesis);
    surface.setFontSize(10);
    surface.setInkColour(paletteColour(2));
    surface.writeLine();
    surface.writeText(kCoefficientLabel);
    surface.writeLine(result.r);
    surface.setFontSize(10);
    surface.setInkColour(paletteColour(0));
    surface.writeLine();
    surface.writeText(kSampleSizeLabel);
    surface.writeLine(static_cast<std::int16_t>(result.n));
    surface.writeText(kDegreesLabel);
    surface.writeLine(static_cast<std::int16_t>(result.df));
    surface.writeText(kCritical01Label);
    surface.writeLine(result.rCritical01);
    surface.writeText(kCritical05Label);
    surface.writeLine(result.rCritical05);

    VerdictLines lines;
    if (result.verdict) {
        lines = verdictLines(*result.verdict);
        const PictureBox *store = verdictStore(*result.verdict);
        Picture2->setPicture(store->picture());
        Picture2->setAccessibleName(store->accessibleName());
    }

    surface.writeLine();
    surface.setFontSize(9);
    surface.setInkColour(paletteColour(0));
    surface.writeText(kDecisionLabel);
    surface.writeLine(lines.decision);
    surface.setFontSize(12);
    surface.setInkColour(paletteColour(4));
    surface.writeLine(lines.risk);
    surface.writeLine(lines.meaning);
}

} // namespace soukan
