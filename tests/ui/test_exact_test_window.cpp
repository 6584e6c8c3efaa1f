// The detailed results beside the test window: the menu entry, the figures and sentences a
// teacher reads, the place of the window and its life with the test window.
#include "draw/picture_box.h"
#include "support/context_menu.h"
#include "support/drawing.h"
#include "support/widget_test_support.h"
#include "ui/exact_test_window.h"
#include "ui/form4.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// Holds the whole entry text, with its mnemonic and ellipsis, because the menu lists are compared
// by equality; a disabled entry is expected as this text followed by " (off)".
const QString kEntry = QStringLiteral("詳しい結果(&D)…");
const QString kNotShown =
    QStringLiteral("「相関があるとはいえない」（相関がないことを示したのではない）");

// x = 1 … 5 with y = 1, 2, 4, 3, 5: r = 0.9 exactly, below the report's 0.98, p = 0.0374.
const QStringList kFivePairs = {"1", "1", "2", "2", "3", "4", "4", "3", "5", "5"};
// Pairs are stored flat as x, y, x, y. Here the mean of y is 3.9 and the slope 22.5 / 82.5 = 3/11,
// so a = 3.9 - 5.5 * 3/11 = 2.4; r is about 0.33, too weak to be significant.
const QStringList kTenPairs = {"1", "3", "2", "1", "3", "4", "4", "1", "5",  "5",
                               "6", "9", "7", "2", "8", "6", "9", "5", "10", "3"};
// Twelve pupils' heights and weights: r = 0.9655, p = 3.65E-07.
const QStringList kPupils = {"152", "45", "158", "50", "161", "52", "165", "58",
                             "148", "41", "170", "63", "155", "49", "168", "55",
                             "173", "66", "160", "54", "163", "51", "177", "70"};

using Texts = QMap<QString, QString>;
using Figures = QMap<QString, double>;

// The entries of the report's context menu as a right click shows them; `choose` is triggered.
QStringList openMenu(PictureBox *report, const QString &choose)
{
    return shownEntries(pickFromContextMenu(report, QPoint(60, 60), choose));
}

// A test window over a temporary current directory. Write the work file after creating the session
// and before compute(), since each click reads that file again.
struct Session
{
    // Must stay declared before the form: members are built in this order and destroyed in
    // reverse, so the form lives entirely within the directory's lifetime.
    TemporaryCurrentDir dir;
    std::unique_ptr<Form4> form = std::make_unique<Form4>();

    PictureBox *report() const { return control<PictureBox>(*form, QStringLiteral("Picture1")); }
    // Clicks inside answerModals so that a message box cannot block the test. The list of windows
    // answered is dropped, so an unexpected message shows up only through the checks that follow.
    void compute() const
    {
        answerModals(
            [&] { QTest::mouseClick(control<QPushButton>(*form, "Command1"), Qt::LeftButton); });
    }
    // Finds the window as a child of the form, so the result is null until one has been created.
    // Not to be called once the form has been reset.
    ExactTestWindow *details() const { return form->findChild<ExactTestWindow *>(); }
};

// The window's rows as label → figure, and its sentences.
Texts rows(const QWidget &window)
{
    Texts shown;
    // Walks Label0/Value0, Label1/Value1 and so on, and ends at the first number where either is
    // absent. A gap in the numbering would therefore hide every later row, and two rows with the
    // same label text would collapse into one.
    for (int i = 0;; ++i) {
        const auto *label = control<QLabel>(window, QStringLiteral("Label%1").arg(i));
        const auto *value = control<QLabel>(window, QStringLiteral("Value%1").arg(i));
        if (!label || !value)
            return shown;
        shown.insert(label->text(), value->text());
    }
}

QString notes(const QWidget &window)
{
    const auto *label = control<QLabel>(window, QStringLiteral("Notes"));
    // isVisibleTo asks whether the label would show if the window did, so the answer does not
    // depend on the window being open. A hidden label counts as no sentences even if it still
    // holds old text.
    return label && label->isVisibleTo(&window) ? label->text() : QString();
}

} // namespace

class TestExactTestWindow : public QObject
{
    Q_OBJECT
private slots:
    void menuEntryWaitsForAComputation();
    void figuresAndSentences_data();
    void figuresAndSentences();
    void followsEachComputationAndClosesWithTheTestWindow();
    void worksWhileTheTestWindowIsModal();
    void opensBesideItsOwner_data();
    void opensBesideItsOwner();
};

void TestExactTestWindow::menuEntryWaitsForAComputation()
{
    Session session;
    writeWorkFile(kFivePairs);
    QVERIFY(showActive(*session.form));
    QVERIFY(session.report()->toolTip().contains(QStringLiteral("「詳しい結果…」")));

    // The copy and save entries follow it.
    QCOMPARE(openMenu(session.report(), kEntry).value(0), kEntry + QStringLiteral(" (off)"));
    // The disabled entry was also the one asked for in the call above, so this proves that
    // choosing it creates nothing.
    QVERIFY(!session.details());

    session.compute();
    // Opening the menu also triggers the entry, so the window looked up next exists only because
    // of this line.
    QCOMPARE(openMenu(session.report(), kEntry).value(0), kEntry);
    ExactTestWindow *details = session.details();
    QVERIFY(details);
    QTRY_VERIFY(details->isVisible());
    QCOMPARE(details->windowTitle(), QStringLiteral("詳しい検定結果"));
    QCOMPARE(details->parentWidget(), session.form.get());
    // The test window's colours and the Japanese Gothic.
    const QImage shown = details->grab().toImage();
    // Samples the background near the bottom left corner, two pixels in from the edges, away from
    // the labels.
    QCOMPARE(shown.pixelColor(2, shown.height() - 3), QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(control<QLabel>(*details, "Title")->font().family(),
             QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(control<QLabel>(*details, "Value0")->font().family(),
             QStringLiteral("ＭＳ Ｐゴシック"));
    // The report itself is what it was.
    QCOMPARE(itemsOf<DrawnText>(session.report()->surface().displayList()).size(), std::size_t(17));
}

// Figures with a short exact form go into texts and are compared as strings; the others go into
// figures and are compared as numbers. An empty sentences list is a demand too: the window must
// then show no sentences at all.
void TestExactTestWindow::figuresAndSentences_data()
{
    QTest::addColumn<QStringList>("workFile");
    QTest::addColumn<Texts>("texts");           // label → figure as shown
    QTest::addColumn<Figures>("figures");       // label → value, within 1E-13
    QTest::addColumn<QStringList>("sentences"); // what the sentences say, in order
    QTest::addColumn<QStringList>("absent");

    const QString r = QStringLiteral("標本相関係数　ｒ");
    // t = r * sqrt(n - 2) / sqrt(1 - r * r); for the five pairs 0.9 * sqrt(3) / sqrt(0.19) =
    // 3.576.
    const QString t = QStringLiteral("検定統計量　ｔ");
    const QString p = QStringLiteral("ｐ値（両側）");
    // The critical r at each level. With n = 5, r = 0.9 lies between 0.878 (5 %) and 0.959 (1 %),
    // which agrees with p = 0.0374 and the verdict at 5 % only.
    const QString c01 = QStringLiteral("正確な ｒ（0.01）");
    const QString c05 = QStringLiteral("正確な ｒ（0.05）");
    const QString verdict = QStringLiteral("ｐ値による判断");
    const QString interval = QStringLiteral("母相関係数の95％信頼区間");
    // a = mean of y - b * mean of x; for the five pairs 3 - 0.9 * 3 = 0.3.
    const QString a = QStringLiteral("回帰直線　ｙ ＝ ａ ＋ ｂχ の ａ");
    const QString b = QStringLiteral("回帰直線　ｙ ＝ ａ ＋ ｂχ の ｂ");
    const QString at1 = QStringLiteral("危険率１％で有意（H1 を採択）");
    const QString at5 = QStringLiteral("危険率５％で有意（H1 を採択）");
    const QString notAt = QStringLiteral("有意ではない（H0 は棄却されない）");
    const QString approximate = QStringLiteral("近似");

    // References from the t distribution worked out apart (incomplete beta, 30 digits).
    QTest::newRow("disagreeing: n = 5, r = 0.9, the report says no correlation")
        << kFivePairs
        << Texts{{r, "0.9"},
                 {QStringLiteral("サンプルサイズ　ｎ"), "5"},
                 {QStringLiteral("自由度"), "3"},
                 {verdict, at5},
                 {a, "0.3"},
                 {b, "0.9"}}
        << Figures{{t, 3.57623736407562},
                   {p, 0.0373860734684986},
                   {c01, 0.958735003587075},
                   {c05, 0.878339448159805}}
        << QStringList{approximate, QStringLiteral("「相関関係がない」"),
                       QStringLiteral("危険率５％で有意"), QStringLiteral("0.0373860734684986")}
        << QStringList{kNotShown};
    QTest::newRow("not significant: both say no correlation")
        << kTenPairs << Texts{{verdict, notAt}, {a, "2.4"}}
        << Figures{{r, 0.334325399018995}, {p, 0.345071047733112}, {b, 0.272727272727273}}
        << QStringList{QStringLiteral("H0 は棄却されません"), kNotShown}
        << QStringList{approximate};
    QTest::newRow("significant: both at 1 %")
        << kPupils << Texts{{verdict, at1}}
        << Figures{{r, 0.965463130328620},
                   {p, 3.65175042765191e-07},
                   {a, -100.460317460317},
                   {b, 0.953601953601954}}
        << QStringList{} << QStringList{approximate, kNotShown};
    // The points lie on y = 7 - x, so 1 - r * r is 0 and t has no finite value. It is checked as
    // text.
    QTest::newRow("a perfect falling line: t is infinite, the interval a point")
        << QStringList{"1", "6", "2", "5", "3", "4", "4", "3", "5", "2", "6", "1"}
        << Texts{{r, "-1"}, {t, "-∞"}, {p, "0"}, {verdict, at1}, {interval, "-1 ～ -1"},
                 {a, "7"},  {b, "-1"}}
        << Figures{} << QStringList{} << QStringList{approximate, kNotShown};
    // n - 2 leaves no degree of freedom, yet the line is defined: b = (8 - 2) / (3 - 1) = 3 and a
    // = 2 - 3 * 1 = -1.
    QTest::newRow("two pairs: a line but no test")
        << QStringList{"1", "2", "3", "8"}
        << Texts{{t, "―"},  {p, "―"}, {verdict, "―"},
                 {a, "-1"}, {b, "3"}, {interval, "―（ｎが４以上のときに求めます）"}}
        << Figures{} << QStringList{QStringLiteral("ｔ検定ができません")}
        << QStringList{approximate};
}

void TestExactTestWindow::figuresAndSentences()
{
    QFETCH(QStringList, workFile);
    QFETCH(Texts, texts);
    QFETCH(Figures, figures);
    QFETCH(QStringList, sentences);
    QFETCH(QStringList, absent);

    Session session;
    writeWorkFile(workFile);
    QVERIFY(showActive(*session.form));
    session.compute();
    // Triggers the action directly, without the context menu, which has its own test.
    session.form->findChild<QAction *>(QStringLiteral("ExactTestAction"))->trigger();
    QVERIFY(session.details());
    const Texts shown = rows(*session.details());

    // The fallback value puts the label into the failure message when a row is missing.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QCOMPARE(shown.value(it.key(), QStringLiteral("(missing) ") + it.key()), it.value());
    for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
        bool ok = false;
        // A missing row gives an empty string, which fails the conversion and so is reported
        // instead of being read as 0.
        const double value = shown.value(it.key()).toDouble(&ok);
        QVERIFY2(ok, qPrintable(it.key() + QStringLiteral(": ") + shown.value(it.key())));
        // The tolerance is relative, so a p of 3.65E-07 is held as tightly as an a of -100.46. A
        // reference of 0 would allow no deviation at all, so zeros belong in texts.
        QVERIFY2(std::fabs(value - it.value()) <= 1e-13 * std::fabs(it.value()),
                 qPrintable(it.key() + QStringLiteral(": ") + shown.value(it.key())));
    }
    const QString said = notes(*session.details());
    qsizetype from = 0;
    for (const QString &part : sentences) {
        const qsizetype at = said.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part + QStringLiteral(" in: ") + said));
        // Searching on from the end of the last match makes the order of the sentences part of the
        // check.
        from = at + part.size();
    }
    if (sentences.isEmpty())
        QCOMPARE(said, QString());
    for (const QString &part : absent)
        QVERIFY2(!said.contains(part), qPrintable(part + QStringLiteral(" in: ") + said));
}

void TestExactTestWindow::followsEachComputationAndClosesWithTheTestWindow()
{
    Session session;
    writeWorkFile(kTenPairs);
    QVERIFY(showActive(*session.form));
    session.compute();
    session.form->findChild<QAction *>(QStringLiteral("ExactTestAction"))->trigger();
    // QPointer turns null when the window is destroyed, which lets the last check run without
    // touching a dead object.
    QPointer<ExactTestWindow> details = session.details();
    QVERIFY(details && details->isVisible());
    QCOMPARE(rows(*details).value(QStringLiteral("サンプルサイズ　ｎ")), QStringLiteral("10"));

    // The next click reads the work file afresh; the open window shows that result.
    writeWorkFile(kFivePairs);
    // The entry is not triggered again: the computation alone must refresh the window that is
    // already open.
    session.compute();
    QCOMPARE(rows(*details).value(QStringLiteral("サンプルサイズ　ｎ")), QStringLiteral("5"));
    QVERIFY(notes(*details).contains(QStringLiteral("近似")));

    // Closed by its own button, it opens again; closing the test window closes it too.
    QTest::mouseClick(control<QPushButton>(*details, "CloseButton"), Qt::LeftButton);
    QVERIFY(!details->isVisible());
    // The old pointer is still used below, so closing may only hide the window, and the entry must
    // bring the same one back.
    session.form->findChild<QAction *>(QStringLiteral("ExactTestAction"))->trigger();
    QVERIFY(details->isVisible());
    session.form->close();
    QVERIFY(!details->isVisible());
    // Closing has only hidden the two windows; destroying the form is what deletes its child.
    session.form.reset();
    QVERIFY(details.isNull());
}

// form.exec() blocks, so the second function does its work from inside the modal loop. A failed
// check there leaves only that function, which is why the outcome is kept in variables outside and
// checked again at the end.
void TestExactTestWindow::worksWhileTheTestWindowIsModal()
{
    TemporaryCurrentDir dir;
    writeWorkFile(kFivePairs);
    QWidget opener;
    QVERIFY(showActive(opener));
    bool closedByItsButton = false;
    QPointer<ExactTestWindow> details;
    answerModals(
        [&] {
            Form4 form(&opener);
            form.exec();
        },
        [&](QWidget *modal) {
            QTest::mouseClick(control<QPushButton>(*modal, "Command1"), Qt::LeftButton);
            const QStringList menu = openMenu(control<PictureBox>(*modal, "Picture1"), kEntry);
            QCOMPARE(menu.value(0), kEntry);
            details = modal->findChild<ExactTestWindow *>();
            QVERIFY(details && details->isVisible());
            // A click through the window system, which a modal window would swallow.
            QPushButton *close = control<QPushButton>(*details, "CloseButton");
            QTest::mouseClick(details->windowHandle(), Qt::LeftButton, {},
                              close->mapTo(details, close->rect().center()));
            closedByItsButton = QTest::qWaitFor([&] { return !details->isVisible(); });
            // Opens the window once more, so that it is showing when the test window goes and must
            // disappear with it.
            modal->findChild<QAction *>(QStringLiteral("ExactTestAction"))->trigger();
        });
    QVERIFY(closedByItsButton);
    // Gone with the test window.
    QVERIFY(details.isNull());
}

void TestExactTestWindow::opensBesideItsOwner_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("expected");
    // On a screen of 1280 × 1024, with 8 pixels between the windows.
    QTest::newRow("room on the right")
        << QRect(100, 50, 600, 380) << QSize(500, 420) << QPoint(708, 50);
    // On the right it would start at 700 + 500 + 8 = 1208 and end at 1708, past 1280; on the left
    // it starts at 700 - 8 - 500 = 192.
    QTest::newRow("only on the left")
        << QRect(700, 50, 500, 380) << QSize(500, 420) << QPoint(192, 50);
    // The right would end at 1508 and the left would start at -208, so x becomes 1280 - 500 = 780
    // and the windows overlap.
    QTest::newRow("neither: kept on the screen at the right")
        << QRect(300, 50, 700, 380) << QSize(500, 420) << QPoint(780, 50);
    // y is limited to 1024 - 420 = 604.
    QTest::newRow("low owner: raised to stay on the screen")
        << QRect(100, 900, 600, 380) << QSize(500, 420) << QPoint(708, 604);
}

void TestExactTestWindow::opensBesideItsOwner()
{
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QPoint, expected);
    // The screen is passed in as a rectangle, so the result does not depend on the display the
    // test runs on.
    QCOMPARE(besideWindow(owner, size, QRect(0, 0, 1280, 1024)), expected);
}

// The .moc include has to follow the class, because a class with Q_OBJECT declared in a .cpp file
// gets its meta-object code from there.
QTEST_MAIN(TestExactTestWindow)
#include "test_exact_test_window.moc"
