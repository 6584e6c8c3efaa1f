// The test result window driven as a user drives it: layout, keys, the report and its pictures.
#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "draw/pictures.h"
#include "support/drawing.h"
#include "support/message_texts.h"
#include "support/widget_test_support.h"
#include "support/window_table_check.h"
#include "ui/form4.h"
#include "views/window_tables.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace soukan;
using namespace soukan::test;

namespace {

// Opens the result window in an empty current directory, writes number pairs to the work file,
// presses the calculation button and compares what Picture1 recorded with a report computed
// independently. pairLines() supplies the input, reportSteps() lists the expected texts, place()
// turns them into twip positions with the box's font metrics, and compareTexts() matches them
// against Session::record(). The work file must be in place before the click, because the click
// reads it. A box keeps its position, font size and boldness from one report to the next, so each
// expected report starts from the state that the previous one left.
const QString kCaption = QStringLiteral("相関関係の検定結果の表示");
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kDarkRed(0x80, 0x00, 0x00);
const QColor kPictureBackground(0xC0, 0xFF, 0xFF);

QString spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

// U+3000, the full-width blank. The report mixes it with the ordinary space, and the texts are
// compared character by character, so swapping one for the other fails a test even where the two
// look alike.
QString ideographicSpaces(int count)
{
    return QString(count, QChar(0x3000));
}

// Each character followed by one space.
QString spacedOut(const QString &text)
{
    // The last character gets its space too. The ten characters of the title's first part
    // therefore become twenty, and one space stands before the opening bracket.
    QString spaced;
    for (const QChar c : text)
        spaced += c + spaces(1);
    return spaced;
}

// The report texts, built from their spacing rather than copied.
const QString kTitle =
    spaces(2) + spacedOut(QStringLiteral("相関係数に関する検定")) + QStringLiteral("（ｒ検定）");
// The gap after the colon is one full-width and one ordinary space, in that order. kAlternative
// uses the same spacing, which lines the two hypotheses up.
const QString kNullHypothesis =
    spaces(1) + QStringLiteral("帰無仮説") + spaces(2) + QStringLiteral("H0") + spaces(3) +
    QStringLiteral(":") + ideographicSpaces(1) + spaces(1) + QStringLiteral("母相関係数は0である");
const QString kAlternative = spaces(1) + QStringLiteral("対立仮説") + spaces(2) +
                             QStringLiteral("H1") + spaces(3) + QStringLiteral(":") +
                             ideographicSpaces(1) + spaces(1) +
                             QStringLiteral("母相関係数は0ではない");
const QString kCoefficient =
    QStringLiteral("標本相関係数") + spaces(4) + QStringLiteral("ｒ＝") + spaces(2);
const QString kSampleSize =
    spaces(1) + QStringLiteral("サンプルサイズ") + spaces(2) + QStringLiteral("ｎ＝") + spaces(2);
// The gap before the equals sign is four full-width spaces, two ordinary ones and one more
// full-width one; all seven belong to the text and add to the horizontal advance that place()
// measures.
const QString kDegrees = spaces(1) + QStringLiteral("自由度") + ideographicSpaces(4) + spaces(2) +
                         ideographicSpaces(1) + QStringLiteral("＝") + spaces(2);
const QString kCritical01 = spaces(1) + QStringLiteral("ｒ（0.01）＝") + ideographicSpaces(1);
const QString kCritical05 = spaces(1) + QStringLiteral("ｒ（0.05）＝") + ideographicSpaces(1);
const QString kDecision =
    QStringLiteral("統計的判断") + ideographicSpaces(1) + QStringLiteral("：") + spaces(1);
const QString kAcceptH1 = QStringLiteral("対立仮説") + spaces(2) + QStringLiteral("H1") +
                          spaces(1) + QStringLiteral("を採択する");
const QString kAcceptH0 = QStringLiteral("帰無仮説") + spaces(2) + QStringLiteral("H0") +
                          spaces(1) + QStringLiteral("を採択する");
const QString kRisk1 = QStringLiteral("（") + ideographicSpaces(1) + QStringLiteral("危険率") +
                       ideographicSpaces(1) + QStringLiteral("１％）");
const QString kRisk5 = QStringLiteral("（") + ideographicSpaces(1) + QStringLiteral("危険率") +
                       ideographicSpaces(1) + QStringLiteral("５％）");
const QString kCorrelated = QStringLiteral("つまり") + ideographicSpaces(1) + QStringLiteral("ｘ") +
                            spaces(1) + QStringLiteral("と") + spaces(1) + QStringLiteral("ｙ") +
                            spaces(1) + QStringLiteral("の間に相関関係がある");
const QString kNotCorrelated = QStringLiteral("つまりｘとｙとの間に相関関係がない");

const QString kStart = QStringLiteral(":/pictures/start.bmp");
const QString kOnePercent = QStringLiteral(":/pictures/one_percent.bmp");
const QString kFivePercent = QStringLiteral(":/pictures/five_percent.bmp");
const QString kNoCorrelation = QStringLiteral(":/pictures/no_correlation.bmp");

// The work file lines of the pairs (x[k], y[k]).
QStringList pairLines(const QList<double> &x, const QList<double> &y)
{
    QStringList lines;
    for (qsizetype k = 0; k < x.size(); ++k)
        lines << QString::number(x[k]) << QString::number(y[k]);
    return lines;
}

// What the report shows: the five figures as written and the three verdict lines.
struct Figures
{
    // The figures carry their surrounding blanks: a positive number has a space where the minus
    // sign would stand and one after it, as in " 1 " against "-1 ".
    QString r, n, df, critical01, critical05;
    QString decision, risk, meaning;
};

// One step of a report as the user sees it: a text, or an empty line of the current size.
struct Step
{
    // An empty step leaves no entry in the box's record; it only moves the following texts down by
    // one line of its size.
    QString text; // empty with `empty`
    QColor colour;
    float size = 0.0f;
    bool newLine = true;
    bool empty = false;
};

// With `newLine` false the next step continues on the same line, which is how a label and its
// figure come to stand side by side as two separate texts.
Step text(const QString &t, const QColor &colour, float size, bool newLine = true)
{
    return {t, colour, size, newLine, false};
}

// The text and the colour stay unset because place() does not read them for an empty step.
Step emptyLine(float size)
{
    return {{}, {}, size, true, true};
}

// The report in order; `firstEmptyLine` is the size that the box had before it.
std::vector<Step> reportSteps(const Figures &f, float firstEmptyLine)
{
    // Twenty-two steps, of which 17 are texts and 5 are empty lines, so one report adds 17 entries
    // to the record. The last texts are 12 pt, and that is the size in which a following report
    // writes its opening empty line.
    return {
        emptyLine(firstEmptyLine),
        text(kTitle, kBlue, 12),
        emptyLine(12),
        text(kNullHypothesis, kBlack, 10),
        text(kAlternative, kBlack, 10),
        emptyLine(10),
        text(kCoefficient, kGreen, 10, false),
        text(f.r, kGreen, 10),
        emptyLine(10),
        text(kSampleSize, kBlack, 10, false),
        text(f.n, kBlack, 10),
        text(kDegrees, kBlack, 10, false),
        text(f.df, kBlack, 10),
        text(kCritical01, kBlack, 10, false),
        text(f.critical01, kBlack, 10),
        text(kCritical05, kBlack, 10, false),
        text(f.critical05, kBlack, 10),
        emptyLine(10),
        text(kDecision, kBlack, 9, false),
        text(f.decision, kBlack, 9),
        text(f.risk, kDarkRed, 12),
        text(f.meaning, kDarkRed, 12),
    };
}

// A written text as the report test reads it.
struct Shown
{
    // In twips, as the surface records it, not in pixels.
    QPointF position;
    QString text;
    QColor colour;
    float fontSize = 0.0f;
    bool bold = false;

    // Compares two records that both came from boxes. Positions computed by place() go through
    // near() instead, because they carry rounding.
    bool operator==(const Shown &) const = default;
};

std::vector<Shown> shownTexts(const Surface &surface)
{
    // Keeps the order of the display list and passes over items that are not texts. The point size
    // becomes a float so that it can be compared directly with the sizes in Step.
    std::vector<Shown> shown;
    for (const DrawnText &text : itemsOf<DrawnText>(surface.displayList()))
        shown.push_back({qtPoint(text.position), qtText(text), qtColour(text.colour),
                         static_cast<float>(text.font.points), text.font.bold});
    return shown;
}

// Where the texts of a report land, measured in the box's own font metrics (twips = px * 15).
struct Placed
{
    std::vector<Shown> texts;
    QPointF end;
};

Placed place(const QWidget &box, const std::vector<Step> &steps, QPointF start, bool boldFirst)
{
    // Measuring for the box itself makes the metrics follow the resolution of that widget, the one
    // in which the report is laid out.
    const auto metrics = [&](float size, bool bold) {
        return QFontMetricsF(designedFont(size, bold), &box);
    };
    Placed placed;
    // The pen position. A text advances x by its width; a line end sets x back to 0 and adds the
    // line height to y. A start of {0, 0} is the top left corner, and a second report starts at
    // the `end` of the first.
    QPointF at = start;
    bool first = true;
    for (const Step &step : steps) {
        // Bold from the title on: only the first report's opening empty line is not bold.
        const bool bold = first ? boldFirst : true;
        first = false;
        if (!step.empty) {
            // Texts are expected bold whatever `boldFirst` says, so the first step must be an
            // empty one, as it is in reportSteps(). `boldFirst` then affects nothing but the
            // height of that opening line.
            placed.texts.push_back({at, step.text, step.colour, step.size, true});
            at.rx() += metrics(step.size, true).horizontalAdvance(step.text) * 15.0;
        }
        // The height comes from the step that ends the line. That is enough here because the
        // pieces sharing a line have one size: 10 pt for the figures, 9 pt for the decision.
        if (step.newLine)
            at = QPointF(0, at.y() + metrics(step.size, bold).height() * 15.0);
    }
    // Where the box's own position must stand after the report, and where the next report begins.
    placed.end = at;
    return placed;
}

bool near(QPointF a, QPointF b)
{
    // The tolerance is in twips: 0.05 is 1/300 of a pixel, enough for floating-point rounding but
    // far below a misplaced space.
    return std::abs(a.x() - b.x()) < 0.05 && std::abs(a.y() - b.y()) < 0.05;
}

// Compares the texts of the record from `from` on with the expected ones, positions within
// rounding.
void compareTexts(const std::vector<Shown> &drawn, std::size_t from,
                  const std::vector<Shown> &expected)
{
    // Guards the indexing below. Extra texts pass here, so the callers compare the exact count
    // themselves. With `from` 17 and a second report of 17 texts, at least 34 are needed.
    QVERIFY(drawn.size() >= from + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Shown &d = drawn[from + i];
        const Shown &e = expected[i];
        // Index and text of the entry, so that a failure in colour, size, boldness or position
        // tells which of the 17 texts it concerns.
        const QByteArray where = QByteArray::number(qulonglong(i)) + ": " + e.text.toUtf8();
        QCOMPARE(d.text, e.text);
        QVERIFY2(d.colour == e.colour, where.constData());
        QVERIFY2(d.fontSize == e.fontSize, where.constData());
        QVERIFY2(d.bold == e.bold, where.constData());
        QVERIFY2(near(d.position, e.position),
                 (where + " at " + QByteArray::number(d.position.x()) + "," +
                  QByteArray::number(d.position.y()) + " expected " +
                  QByteArray::number(e.position.x()) + "," + QByteArray::number(e.position.y()))
                     .constData());
    }
}

QImage rgb(const QImage &image)
{
    // QImage treats images of different formats as unequal. The resources are indexed images while
    // grabbed windows are not, so both sides are brought to one format before a comparison.
    return image.convertToFormat(QImage::Format_RGB32);
}

// Whether the box holds the picture of the resource.
bool holds(const PictureBox &box, const QImage &picture)
{
    // A box without a picture gives false instead of being dereferenced.
    return box.picture() && rgb(pictureImage(*box.picture())) == rgb(picture);
}

// Whether the box shows the picture from the top left corner of its drawing area, cut off by the
// box where it is larger.
bool showsPicture(QWidget &box, const QImage &picture)
{
    // The cast requires a box derived from QFrame; the contents rectangle leaves out its frame,
    // which would otherwise be compared with picture pixels.
    const QRect inside = static_cast<QFrame &>(box).contentsRect();
    // Takes the smaller width and the smaller height separately, so a picture that is too wide but
    // not too tall is compared over its full height. A picture smaller than the box is compared in
    // full and the rest of the box is not looked at.
    const QRect area(QPoint(0, 0), picture.size().boundedTo(inside.size()));
    // Widget coordinates are used as image coordinates, which holds at a device pixel ratio of 1.
    return rgb(box.grab().toImage()).copy(area.translated(inside.topLeft())) ==
           rgb(picture).copy(area);
}

int pixelsNear(const QImage &image, const QColor &colour)
{
    // Allows 0x20 per channel because smoothed text edges are not the pure colour. Dark red, 0x80
    // in red, matches from 0x60 to 0xA0, so it cannot be counted as black, which ends at 0x20.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= 0x20 &&
                std::abs(c.green() - colour.green()) <= 0x20 &&
                std::abs(c.blue() - colour.blue()) <= 0x20)
                ++count;
        }
    return count;
}

// One opening of the window in a fresh current directory.
struct Session
{
    // Must stay above `form`: members are built in this order, so the window already opens in the
    // fresh directory, and it is destroyed before the directory goes.
    TemporaryCurrentDir dir;
    std::unique_ptr<Form4> form = std::make_unique<Form4>();

    // 1 is the box of the report, 2 shows the verdict, and 3 to 5 are the store of verdict
    // pictures.
    PictureBox *picture(int i) const
    {
        return control<PictureBox>(*form, QStringLiteral("Picture%1").arg(i));
    }
    QPushButton *command1() const { return control<QPushButton>(*form, "Command1"); }
    // A copy taken at the moment of the call; a test that needs the state before a click has to
    // keep the result.
    std::vector<Shown> record() const { return shownTexts(picture(1)->surface()); }

    // Returns the modal windows that came up during the click. An empty list means that the
    // calculation ran through without a message.
    QList<ModalWindow> click() const
    {
        return answerModals([&] { QTest::mouseClick(command1(), Qt::LeftButton); });
    }
};

} // namespace

// Qt Test runs the private slots in their order here and repeats a test for each row of the slot
// with the same name plus _data. There is no shared set-up: tests that need a window open their
// own, so none depends on what an earlier one left.
class TestForm4 : public QObject
{
    Q_OBJECT
private slots:
    void builtAsItsTable();
    void layout_data();
    void layout();
    void designedLook();
    void verdictPicturesComeFromTheResources_data();
    void verdictPicturesComeFromTheResources();
    void focusStartsOnPicture1AndTabFollowsTheDesignedOrder();
    void altKCalculatesAndEnterOutsideTheButtonPressesNothing();
    void report_data();
    void report();
    void secondClickWritesASecondReportBelowTheFirst();
    void reportSurvivesRepaints();
    void opensModalAndEachOpeningStartsFromTheDesignedState();
    void unusableDataShowAMessageAndChangeNothing_data();
    void unusableDataShowAMessageAndChangeNothing();
};

void TestForm4::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    // The QRect only carries four twip values; layout() divides them by 15 to get pixels. All the
    // figures below are multiples of 15, so nothing is lost: a width of 4095 gives 273.
    const auto row = [](const char *name, int left, int top, int width, int height) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(left, top, width, height);
    };
    row("Label1", 480, 120, 4095, 495);
    row("Command1", 3000, 720, 1695, 495);
    row("Picture1", 240, 1320, 4815, 3615);
    row("Picture2", 5160, 1440, 3375, 2655);
    row("Picture3", 120, 5280, 3375, 2655);
    row("Picture4", 3600, 5280, 3255, 2535);
    row("Picture5", 6960, 5280, 3375, 2535);
}

void TestForm4::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Session session;
    QVERIFY(showActive(*session.form));
    // The client area in pixels: 8895 / 15 = 593 and 5265 / 15 = 351.
    QCOMPARE(session.form->size(), QSize(593, 351));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(session.form->minimumSize(), session.form->maximumSize());
    const QWidget *widget = control(*session.form, name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(),
             QRect(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15));
    // The store boxes are shown, but wholly below the client area.
    QVERIFY(widget->isVisible());
    // 5280 twips are 352 px, one more than the client height of 351, so not even the first row of
    // pixels of a store box can be seen.
    if (twips.top() >= 5280)
        QVERIFY(widget->y() >= session.form->height());
}

void TestForm4::designedLook()
{
    Session session;
    QVERIFY(showActive(*session.form));
    QCOMPARE(session.form->windowTitle(), kCaption);
    const QImage window = rgb(session.form->grab().toImage());
    // Two opposite corners, both outside the controls, show that the background colour fills the
    // whole window.
    QCOMPARE(window.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(window.pixelColor(590, 348), QColor(0xC0, 0xC0, 0xFF));

    auto *label = control<QLabel>(*session.form, "Label1");
    QCOMPARE(label->text(), QStringLiteral("相関関係の検定結果"));
    QCOMPARE(label->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(label->font().pointSizeF(), 20.25);
    QVERIFY(label->font().bold());
    const QImage labelImage = rgb(label->grab().toImage());
    // Three pixels in from the right and bottom edges: inside the border and clear of the text, so
    // this is the label's own background.
    QCOMPARE(labelImage.pixelColor(labelImage.width() - 3, labelImage.height() - 3),
             QColor(0xFF, 0xC0, 0xFF));
    // The outermost columns on the right and left are the black border.
    QCOMPARE(labelImage.pixelColor(labelImage.width() - 1, labelImage.height() / 2), kBlack);
    QCOMPARE(labelImage.pixelColor(0, labelImage.height() / 2), kBlack);
    QVERIFY(pixelsNear(labelImage, QColor(0x80, 0x00, 0x80)) > 0);
    // The whole caption fits: nothing of the text reaches the right border.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) < label->width() - 2);

    // The ampersand makes K the access key that the Alt+K test presses.
    QCOMPARE(session.command1()->text(), QStringLiteral("計算開始(&K)"));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter pressed
    // elsewhere would then click it.
    for (QPushButton *button : session.form->findChildren<QPushButton *>())
        QVERIFY(!button->isDefault() && !button->autoDefault());

    PictureBox *picture1 = session.picture(1);
    // The state from which the first report is computed: 9.75 pt, not bold, at the origin.
    // report() passes exactly these values to place().
    QCOMPARE(picture1->backgroundColour(), kPictureBackground);
    const QFont font = qtFont(picture1->surface().font());
    QCOMPARE(font.family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(picture1->surface().fontSize(), 9.75f);
    QVERIFY(!picture1->surface().fontBold());
    QCOMPARE(qtPoint(picture1->surface().position()), QPointF(0, 0));

    // Box 2 opens with the start picture; 3, 4 and 5 hold the pictures for 1 %, 5 % and no
    // correlation, from which a verdict is shown.
    const std::pair<int, QString> pictures[] = {
        {2, kStart}, {3, kOnePercent}, {4, kFivePercent}, {5, kNoCorrelation}};
    for (const auto &[box, resource] : pictures)
        QVERIFY2(session.picture(box)->picture() &&
                     rgb(pictureImage(*session.picture(box)->picture())) == rgb(QImage(resource)),
                 qPrintable(resource));
    // Box 2 is also checked by its pixels on screen. The other three lie below the client area and
    // are checked by what they hold.
    QVERIFY(showsPicture(*session.picture(2), QImage(kStart)));
}

void TestForm4::verdictPicturesComeFromTheResources_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    // The four sizes all differ, so a mix-up of two pictures is caught by the size alone.
    QTest::newRow("start") << kStart << QSize(223, 172);
    QTest::newRow("1 %") << kOnePercent << QSize(224, 172);
    QTest::newRow("5 %") << kFivePercent << QSize(218, 172);
    QTest::newRow("no correlation") << kNoCorrelation << QSize(225, 171);
}

void TestForm4::verdictPicturesComeFromTheResources()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    const QImage image(resource);
    // A missing or unreadable resource gives a null image, and this names it before the size
    // comparison fails with less to go on.
    QVERIFY2(!image.isNull(), qPrintable(resource));
    QCOMPARE(image.size(), size);
    // Indexed images keep a palette, which is why comparisons with grabbed pixels go through
    // rgb().
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QVERIFY(image.colorCount() <= 256);
}

void TestForm4::focusStartsOnPicture1AndTabFollowsTheDesignedOrder()
{
    Session session;
    QVERIFY(showActive(*session.form));
    // Starts and ends with Picture1, so the walk proves that the sixth Tab closes the circle as
    // well as the order within it.
    const QStringList expected = {"Picture1", "Command1", "Picture2", "Picture3",
                                  "Picture4", "Picture5", "Picture1"};
    // Focus may arrive only some time after the window has been shown, so this waits for it; the
    // next line dereferences the focus widget.
    QTRY_VERIFY(QApplication::focusWidget());
    QStringList walked = {QApplication::focusWidget()->objectName()};
    for (int step = 1; step < expected.size(); ++step) {
        // Each Tab goes to the widget that has the focus at that moment, as a real key press
        // would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(walked, expected);
}

void TestForm4::altKCalculatesAndEnterOutsideTheButtonPressesNothing()
{
    Session session;
    // Written after the window was built, which shows that the file is read at the calculation and
    // not at opening.
    writeWorkFile(pairLines({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}));
    QVERIFY(showActive(*session.form));
    QSignalSpy pressed(session.command1(), &QPushButton::clicked);

    // There is no default button: Enter outside the button presses nothing.
    session.picture(1)->setFocus();
    // Return and the keypad's Enter are different keys in Qt, so both are tried.
    QTest::keyClick(session.picture(1), Qt::Key_Return);
    QTest::keyClick(session.picture(1), Qt::Key_Enter, Qt::KeypadModifier);
    // Gives a delayed click time to arrive; without the wait a count of 0 would prove little.
    QTest::qWait(50);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(session.record().empty());
    QVERIFY(session.form->isVisible());

    session.picture(1)->setFocus();
    // A button pressed by its access key clicks after a short animation.
    QTest::keyClick(session.picture(1), Qt::Key_K, Qt::AltModifier);
    // Waits for the first click, then the exact count below rules out a second one from the same
    // key press.
    QVERIFY(QTest::qWaitFor([&] { return pressed.count() > 0; }));
    QCOMPARE(pressed.count(), 1);
    // The 17 texts of one report.
    QCOMPARE(session.record().size(), std::size_t(17));
}

void TestForm4::report_data()
{
    QTest::addColumn<QStringList>("workFile");
    QTest::addColumn<QString>("r");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("df");
    QTest::addColumn<QString>("critical01");
    QTest::addColumn<QString>("critical05");
    QTest::addColumn<QString>("decision");
    QTest::addColumn<QString>("risk");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("picture");

    // With r = 1 the 1 % value 1.0516 is not reached but the 5 % value 0.98 is, so even a perfect
    // line gets the 5 % verdict here.
    QTest::newRow("straight line of 5: 5 %")
        << pairLines({1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}) << " 1 "
        << " 5 "
        << " 3 "
        << " 1.05164759623491 "
        << " 0.98 " << kAcceptH1 << kRisk5 << kCorrelated << kFivePercent;
    // The magnitude decides, not the sign: 1 exceeds 0.9736, so r = -1 gets the 1 % verdict.
    QTest::newRow("falling line of 6: r = -1, 1 %")
        << pairLines({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}) << "-1 "
        << " 6 "
        << " 4 "
        << " 0.973636482471769 "
        << " 0.876538647179917 " << kAcceptH1 << kRisk1 << kCorrelated << kOnePercent;
    // Both critical values lie above 1 and no correlation coefficient can reach them. The risk
    // text is nine full-width spaces rather than nothing, so this report too has 17 texts.
    QTest::newRow("3 pairs: never correlated")
        << pairLines({1, 2, 3}, {1, 3, 2}) << " 0.5 "
        << " 3 "
        << " 1 "
        << " 1.288 "
        << " 1.38592929112563 " << kAcceptH0 << ideographicSpaces(9) << kNotCorrelated
        << kNoCorrelation;
    // A case with an ordinary coefficient: 0.334 stays below 0.653, and the degrees of freedom are
    // 10 - 2 = 8.
    QTest::newRow("10 pairs below 5 %")
        << pairLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {3, 1, 4, 1, 5, 9, 2, 6, 5, 3})
        << " 0.334325399018995 "
        << " 10 "
        << " 8 "
        << " 0.776693223632319 "
        << " 0.653333333333333 " << kAcceptH0 << ideographicSpaces(9) << kNotCorrelated
        << kNoCorrelation;
}

void TestForm4::report()
{
    QFETCH(QStringList, workFile);
    QFETCH(QString, r);
    QFETCH(QString, n);
    QFETCH(QString, df);
    QFETCH(QString, critical01);
    QFETCH(QString, critical05);
    QFETCH(QString, decision);
    QFETCH(QString, risk);
    QFETCH(QString, meaning);
    QFETCH(QString, picture);

    Session session;
    writeWorkFile(workFile);
    QVERIFY(showActive(*session.form));
    // No message may appear; otherwise the checks below would be looking at an unchanged box.
    QCOMPARE(session.click().size(), 0);

    const Figures figures{r, n, df, critical01, critical05, decision, risk, meaning};
    // A fresh box: the report starts at the top left corner with an empty 9.75 pt line.
    const Placed expected = place(*session.picture(1), reportSteps(figures, 9.75f), {0, 0}, false);
    // compareTexts() accepts surplus entries, so the exact count is checked here.
    QCOMPARE(session.record().size(), expected.texts.size());
    compareTexts(session.record(), 0, expected.texts);
    // A failed check inside compareTexts() leaves only that function. Without this return the test
    // would go on and bury the first failure under later ones.
    if (QTest::currentTestFailed())
        return;
    // The position and the boldness are what a next report continues from, so they count as part
    // of the result.
    QVERIFY(near(qtPoint(session.picture(1)->surface().position()), expected.end));
    QVERIFY(session.picture(1)->surface().fontBold());

    const QImage verdict(picture);
    // One check for the picture that the box holds and one for the pixels it paints; the first
    // could pass while the widget still showed the old picture.
    QVERIFY(holds(*session.picture(2), verdict));
    QVERIFY(showsPicture(*session.picture(2), verdict));
    // The store keeps its pictures.
    QVERIFY(holds(*session.picture(3), QImage(kOnePercent)));
    QVERIFY(holds(*session.picture(4), QImage(kFivePercent)));
    QVERIFY(holds(*session.picture(5), QImage(kNoCorrelation)));
}

void TestForm4::secondClickWritesASecondReportBelowTheFirst()
{
    Session session;
    writeWorkFile(pairLines({1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}));
    QVERIFY(showActive(*session.form));
    // Nothing is reset between the two clicks; the second report has to start from the state of
    // the box after the first.
    QCOMPARE(session.click().size(), 0);
    QCOMPARE(session.click().size(), 0);

    // The figures of the first row of report_data(), since the same pairs are used.
    const Figures figures{" 1 ",    " 5 ",     " 3 ",  " 1.05164759623491 ",
                          " 0.98 ", kAcceptH1, kRisk5, kCorrelated};
    const Placed first = place(*session.picture(1), reportSteps(figures, 9.75f), {0, 0}, false);
    // The second report opens with an empty line of the 12 pt that the first one left, bold.
    const Placed second = place(*session.picture(1), reportSteps(figures, 12.0f), first.end, true);
    // 17 + 17 = 34 entries: the second click adds to the record and removes nothing.
    QCOMPARE(session.record().size(), first.texts.size() + second.texts.size());
    compareTexts(session.record(), 0, first.texts);
    if (QTest::currentTestFailed())
        return;
    // Starts at entry 17, the first text of the second report.
    compareTexts(session.record(), first.texts.size(), second.texts);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(holds(*session.picture(2), QImage(kFivePercent)));
}

void TestForm4::reportSurvivesRepaints()
{
    Session session;
    writeWorkFile(pairLines({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}));
    QVERIFY(showActive(*session.form));
    session.click();
    // Hiding and showing again, then a forced repaint, makes the box draw the report anew from
    // what it keeps.
    session.form->hide();
    QVERIFY(showActive(*session.form));
    session.picture(1)->repaint();
    const QImage shown = rgb(session.picture(1)->grab().toImage());
    // A few stray pixels would not do: each of the report's four colours must appear more than 20
    // times.
    for (const QColor &colour : {kBlue, kBlack, kGreen, kDarkRed})
        QVERIFY2(pixelsNear(shown, colour) > 20, qPrintable(colour.name()));
}

void TestForm4::opensModalAndEachOpeningStartsFromTheDesignedState()
{
    TemporaryCurrentDir dir;
    // One work file serves both openings, so equal reports are expected from them.
    writeWorkFile(pairLines({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}));
    QWidget opener;
    QVERIFY(showActive(opener));

    // Counts the calls of the inspection. Failed checks inside it leave only the lambda, and a
    // lambda that never ran would fail nothing, so the count is checked at the end.
    int opening = 0;
    std::vector<Shown> firstRecord;
    bool keptByEscape = false;
    const auto inspect = [&](QWidget *modal) {
        ++opening;
        auto *form = qobject_cast<Form4 *>(modal);
        QVERIFY(form);
        QCOMPARE(form->parentWidget(), &opener);
        QVERIFY(form->windowModality() != Qt::NonModal);
        auto *picture1 = control<PictureBox>(*form, "Picture1");
        auto *picture2 = control<PictureBox>(*form, "Picture2");
        // Blank in its background colour, at the top left, 9.75 pt, not bold; the start picture.
        QVERIFY(itemsOf<DrawnText>(picture1->surface().displayList()).empty());
        const QImage blank = rgb(picture1->drawingImage());
        QCOMPARE(blank.pixelColor(0, 0), kPictureBackground);
        // Every pixel has to be close to the background colour, not just the corner.
        QCOMPARE(pixelsNear(blank, kPictureBackground), blank.width() * blank.height());
        QCOMPARE(qtPoint(picture1->surface().position()), QPointF(0, 0));
        QCOMPARE(picture1->surface().fontSize(), 9.75f);
        QVERIFY(!picture1->surface().fontBold());
        QVERIFY(holds(*picture2, QImage(kStart)));

        QTest::mouseClick(control<QPushButton>(*form, "Command1"), Qt::LeftButton);
        QVERIFY(holds(*picture2, QImage(kOnePercent)));
        // The first dialog is left with a written report and a changed verdict picture, so the
        // second shows whether any of that carries over.
        if (opening == 1) {
            firstRecord = shownTexts(picture1->surface());
            return; // closed by the frame
        }
        // Equal positions and fonts as well as texts: the second report began at the same place
        // and size as the first.
        QVERIFY(shownTexts(picture1->surface()) == firstRecord);
        // Escape keeps the report; the frame closes the window.
        QTest::keyClick(form, Qt::Key_Escape);
        // Set in the second opening only and false until then, so the final check also fails if
        // the inspection never got this far.
        keptByEscape = form->isVisible();
    };
    const QList<ModalWindow> seen = answerModals(
        [&] {
            // A new dialog for each round, destroyed before the next. exec() blocks, so the
            // inspection runs inside its event loop.
            for (int i = 0; i < 2; ++i) {
                Form4 dialog(&opener);
                dialog.exec();
            }
        },
        inspect);
    QCOMPARE(seen.size(), 2);
    for (const ModalWindow &window : seen) {
        QCOMPARE(window.objectName, QStringLiteral("Form4"));
        QCOMPARE(window.title, kCaption);
    }
    QCOMPARE(opening, 2);
    QVERIFY(!firstRecord.empty());
    QVERIFY(keptByEscape);
}

void TestForm4::unusableDataShowAMessageAndChangeNothing_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QStringList>("workFile");
    QTest::addColumn<QString>("message");

    const auto problem = [](const ReportProblem &reason) {
        return QString::fromStdString(reportProblemMessage(reason));
    };
    // Obtains the expected message from the same reading function, run on the same lines. The
    // error is dereferenced unchecked, so only lines that really are unusable may be passed.
    const auto workFileProblem = [&problem](const QStringList &lines) {
        std::vector<std::string> texts;
        for (const QString &line : lines)
            texts.push_back(line.toStdString());
        return problem(*pairsFromLines(texts).error);
    };
    const QString tooFew = problem(UndefinedReason::TooFewPairs);
    const QString xConstant = problem(UndefinedReason::XConstant);
    const QString yConstant = problem(UndefinedReason::YConstant);

    QTest::newRow("no work file") << false << QStringList()
                                  << problem(PairReadError{
                                         PairReadError::Kind::FileUnreadable,
                                         0,
                                         Axis::X,
                                         {},
                                         {FileErrorKind::NotFound, WorkFile::name, -1, 0, 0}});
    QTest::newRow("a line that is not a number")
        << true << QStringList{"1", "2", "3", "abc"} << workFileProblem({"1", "2", "3", "abc"});
    // Three lines make one whole pair and an x with nothing after it.
    QTest::newRow("the last x without its y")
        << true << QStringList{"1", "2", "3"} << workFileProblem({"1", "2", "3"});
    // A file without lines can be read; it fails later for lack of pairs, with the same message as
    // a single pair.
    QTest::newRow("empty work file") << true << QStringList() << tooFew;
    QTest::newRow("one pair") << true << QStringList{"1", "2"} << tooFew;
    QTest::newRow("x all equal") << true << pairLines({2, 2, 2}, {1, 3, 5}) << xConstant;
    // In double arithmetic 0.1 + 0.1 + 0.1 is 0.30000000000000004, so deviations from a computed
    // mean need not be zero. The column must still count as constant.
    QTest::newRow("x all 0.1: a rounding remainder is no spread")
        << true << QStringList{"0.1", "1", "0.1", "2", "0.1", "4"} << xConstant;
    QTest::newRow("y all equal") << true << pairLines({1, 2, 3}, {4, 4, 4}) << yConstant;
}

void TestForm4::unusableDataShowAMessageAndChangeNothing()
{
    QFETCH(bool, fileExists);
    QFETCH(QStringList, workFile);
    QFETCH(QString, message);

    Session session;
    // A good calculation comes first, so that there is a report and a verdict picture which the
    // failing one could damage.
    writeWorkFile(pairLines({1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}));
    QVERIFY(showActive(*session.form));
    QCOMPARE(session.click().size(), 0);
    const std::vector<Shown> before = session.record();
    const TwipPoint position = session.picture(1)->surface().position();
    const QImage drawn = session.picture(1)->drawingImage();

    // The work file is replaced under the open window, and the second click has to notice it.
    if (fileExists)
        writeWorkFile(workFile);
    else
        QVERIFY(QFile::remove(QString::fromUtf8("sagyoFile.txt")));
    const QList<ModalWindow> seen = session.click();
    // Exactly one window, checked before its entry is read.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].className, QStringLiteral("QMessageBox"));
    QCOMPARE(seen[0].title, kCaption);
    QCOMPARE(seen[0].text, message);

    // Texts, pen position, pixels and verdict picture are compared separately, since a partial
    // change, such as an added empty line, would show in only some of them.
    QVERIFY(session.record() == before);
    QCOMPARE(session.picture(1)->surface().position(), position);
    QVERIFY(session.picture(1)->drawingImage() == drawn);
    QVERIFY(holds(*session.picture(2), QImage(kOnePercent)));
}

// Every row of the window's table as a widget, and a few figures of the design read by hand, so
// that a wrong row is caught too.
void TestForm4::builtAsItsTable()
{
    Session session;
    QWidget *window = session.form.get();
    // Compares the window with the table, so an error in the table itself could go unseen here.
    checkBuiltAsTable(window, form4Table());
    if (QTest::currentTestFailed())
        return;
    // The first entry is the window: 8895 by 5265 twips, the 593 by 351 px that layout() measures.
    checkDesignedFigures(window,
                         {
                             {"", 0, 0, 8895, 5265},
                             {"Picture3", 120, 5280, 3375, 2655},
                             {"Picture1", 240, 1320, 4815, 3615},
                             {"Command1", 3000, 720, 1695, 495, QStringLiteral("計算開始(&K)")},
                         });
}

// Supplies main() with a QApplication. The moc file has to be included after it because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestForm4)
#include "test_form4.moc"
