// 結果をテキストでコピー: the report and 「詳しい検定結果」 as UTF-8 text for a worksheet or a
// mail.
#include "draw/picture_box.h"
#include "stats/exact_inference.h"
#include "stats/pearson.h"
#include "support/context_menu.h"
#include "support/widget_test_support.h"
#include "ui/exact_test_window.h"
#include "ui/form4.h"
#include "views/exact_test_texts.h"
#include "views/summaries.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// Drives the copy entries of the test window and its details window as a user would, then compares
// the clipboard with text built directly from the same pairs. Each test writes the work file into
// the session's directory, shows the window, computes and only then copies. The expected text
// comes from the summary functions fed by pairsOf, not from the window.
const QString kEntry = QStringLiteral("結果をテキストでコピー(&T)");

// The strings alternate x and y. The count is raised before storing, so pairs sit at 1 to n:
// kPairs gives x[1] = 1, y[1] = 2 and n = 5. An unpaired last string is dropped.
PairSet pairsOf(const QStringList &lines)
{
    PairSet pairs;
    for (int i = 0; i + 1 < lines.size(); i += 2) {
        ++pairs.n;
        pairs.x[std::size_t(pairs.n)] = lines[i].toFloat();
        pairs.y[std::size_t(pairs.n)] = lines[i + 1].toFloat();
    }
    return pairs;
}

const QStringList kPairs = {"1", "2", "2", "4", "3", "6", "4", "8", "5", "10"};

struct Session
{
    // Declared before the form, so it is set up first and destroyed after the window.
    TemporaryCurrentDir dir;
    std::unique_ptr<Form4> form = std::make_unique<Form4>();
    PictureBox *report() const { return control<PictureBox>(*form, "Picture1"); }
    void compute() const
    {
        // Clicked inside answerModals, since a modal dialog opened by the command would otherwise
        // hold up the test.
        answerModals(
            [&] { QTest::mouseClick(control<QPushButton>(*form, "Command1"), Qt::LeftButton); });
    }
    QStringList menu(const QString &choose = {}) const
    {
        return shownEntries(pickFromContextMenu(report(), QPoint(60, 60), choose));
    }
};

} // namespace

class TestResultText : public QObject
{
    Q_OBJECT
private slots:
    void reportIsCopiedAsItsLines();
    void detailsAreCopiedAsTwoColumns();
};

void TestResultText::reportIsCopiedAsItsLines()
{
    Session session;
    writeWorkFile(kPairs);
    QVERIFY(showActive(*session.form));
    // Every entry has its access key; there is nothing to copy before a computation.
    QCOMPARE(session.menu(), (QStringList{"詳しい結果(&D)… (off)", kEntry + " (off)",
                                          "画像をコピー(&C)", "画像として保存(&S)…"}));
    session.compute();
    QApplication::clipboard()->clear();
    session.menu(kEntry);
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied,
             QString::fromStdString(reportSummary(computeCorrelationTest(pairsOf(kPairs)))));
    // Each y is twice its x, so r is 1 with n = 5, and H1 is accepted at the 5 % level.
    for (const char *expected : {"（ｒ検定）\n", "ｒ＝   1\n", "ｎ＝   5\n", "1.05164759623491\n",
                                 "0.98\n", "対立仮説  H1 を採択する\n", "（　危険率　５％）\n"})
        QVERIFY2(copied.contains(QString::fromUtf8(expected)), expected);
    // A second report below the first: the copy is the latest report, once.
    session.compute();
    session.menu(kEntry);
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

void TestResultText::detailsAreCopiedAsTwoColumns()
{
    Session session;
    writeWorkFile(kPairs);
    QVERIFY(showActive(*session.form));
    session.compute();
    session.menu(QStringLiteral("詳しい結果(&D)…"));
    ExactTestWindow *details = session.form->findChild<ExactTestWindow *>();
    QVERIFY(details);
    QTRY_VERIFY(details->isVisible());
    const PairSet pairs = pairsOf(kPairs);
    const QString expected = QString::fromStdString(
        exactTestSummary(exactTestTexts(computeExactRTest(pairs), computeCorrelationTest(pairs))));
    // Checks the expected text itself: a label opening a line and a tab before its value make the
    // two columns.
    QVERIFY(expected.contains(QStringLiteral("\nｐ値（両側）\t")));

    QApplication::clipboard()->clear();
    QVERIFY(activate(*details));
    QTest::keyClick(details, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected);
    // Cleared again so that the text left by Ctrl+C cannot satisfy the check of the menu entry.
    QApplication::clipboard()->clear();
    QCOMPARE(shownEntries(pickFromContextMenu(details, QPoint(20, 20), kEntry)),
             QStringList{kEntry});
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

QTEST_MAIN(TestResultText)
#include "test_result_text.moc"
