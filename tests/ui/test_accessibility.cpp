// What a screen reader reads: every control of the four windows by the name Qt's accessibility
// interface gives it, against the captions of the designed layouts.
#include "support/widget_test_support.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// Holds the spoken names to a table: each data row names a window, a control and the text expected
// for it. makeWindow builds that window anew for every row, and accessibleName asks Qt what a
// screen reader would be told. A second test sweeps the direct children of each window for blank
// names, so a control without a table row is still covered. The last one runs a calculation and
// checks that a picture's name follows its new content. Each test enters a temporary directory
// before it builds its window.
std::unique_ptr<QWidget> makeWindow(const QString &name)
{
    // Closing a window here must not end the test process, so the quit callback does nothing.
    // Form4 takes no callback.
    const auto quit = [] {};
    if (name == QLatin1String("Form1"))
        return std::make_unique<Form1>(quit);
    if (name == QLatin1String("Form2"))
        return std::make_unique<Form2>(quit);
    if (name == QLatin1String("Form3"))
        return std::make_unique<Form3>(quit);
    // Any name but the three above gives Form4, so a new window needs its own branch here.
    return std::make_unique<Form4>();
}

// Goes through the accessibility interface rather than QWidget::accessibleName(), because Qt also
// derives names from button captions and label texts. A widget without an interface gives an empty
// string, which fails the comparison instead of crashing.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void controlsAreReadByTheirCaptions_data();
    void controlsAreReadByTheirCaptions();
    void noControlIsNameless_data();
    void noControlIsNameless();
    void verdictPictureIsReadByWhatItShows();
};

void TestAccessibility::controlsAreReadByTheirCaptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty: the window itself
    QTest::addColumn<QString>("name");
    // Builds the row's tag from window and control, so a failure reads "Form1 Label5(0)", or
    // "Form1 window" when the control is empty.
    const auto row = [](const char *window, const char *control, const QString &name) {
        QTest::addRow("%s %s", window, *control ? control : "window")
            << QString::fromUtf8(window) << QString::fromUtf8(control) << name;
    };

    row("Form1", "", QStringLiteral("相関図と相関表を作図して相関関係を検定する"));
    row("Form1", "Label1", QStringLiteral("相関図（表）\u3000と相関関係"));
    row("Form1", "Label3", QStringLiteral("データの入力・保存"));
    row("Form1", "Label4", QStringLiteral("ファイル名："));
    row("Form1", "Label2", QStringLiteral("データ入力後に選択"));
    row("Form1", "Label6(0)", QStringLiteral("χ"));
    row("Form1", "Label6(3)", QStringLiteral("ｙ"));
    row("Form1", "Label5(0)", QStringLiteral("DATA1"));
    row("Form1", "Label5(59)", QStringLiteral("DATA60"));
    row("Form1", "Label7",
        QStringLiteral("数値を入力後、TABキーを押すと次の入力ボックスに移動できる"));
    // Text1(i) belongs to pair i / 2 + 1, with χ in the even boxes and ｙ in the odd ones: 5 / 2 +
    // 1 = 3 and 5 is odd, hence DATA3 のｙ. The four rows take both kinds and both ends of the grid.
    row("Form1", "Text1(0)", QStringLiteral("DATA1 のχ"));
    row("Form1", "Text1(5)", QStringLiteral("DATA3 のｙ"));
    row("Form1", "Text1(60)", QStringLiteral("DATA31 のχ"));
    row("Form1", "Text1(119)", QStringLiteral("DATA60 のｙ"));
    row("Form1", "txtTargetFile", QStringLiteral("ファイル名"));
    row("Form1", "Drive1", QStringLiteral("ドライブ"));
    row("Form1", "Dir1", QStringLiteral("フォルダー"));
    row("Form1", "File1", QStringLiteral("ファイル"));
    // A button is read by its caption; the access key is read with it.
    row("Form1", "Command4", QStringLiteral("データ新規入力(I)"));
    row("Form1", "Command5", QStringLiteral("データ読み込み(R)"));
    row("Form1", "Command6", QStringLiteral("データ保存(S)"));
    row("Form1", "Command1", QStringLiteral("相関図と相関検定(Z)"));
    row("Form1", "Command3", QStringLiteral("相関表と相関検定(H)"));
    row("Form1", "Command2", QStringLiteral("終了(E)"));

    row("Form2", "", QStringLiteral("相関表を作る"));
    row("Form2", "Label1", QStringLiteral("相関表"));
    row("Form2", "Label2", QStringLiteral("まずχと\u3000ｙ\u3000の最大値と最小値を入力する"));
    row("Form2", "Label3", QStringLiteral("χの最大値"));
    row("Form2", "Label4", QStringLiteral("\u3000\u3000最小値"));
    row("Form2", "Label5", QStringLiteral("ｙ の最大値"));
    row("Form2", "Label6", QStringLiteral(" 最小値"));
    row("Form2", "xxmax", QStringLiteral("χの最大値"));
    // Label4 says only 最小値, which would not tell the two minimum boxes apart by ear, so the box's
    // name adds the variable.
    row("Form2", "xxmin", QStringLiteral("χの最小値"));
    row("Form2", "yymax", QStringLiteral("ｙの最大値"));
    row("Form2", "yymin", QStringLiteral("ｙの最小値"));
    row("Form2", "Command1", QStringLiteral("相関表を表示する(H)"));
    row("Form2", "Command5", QStringLiteral("相関表を印刷(P)"));
    row("Form2", "Command2", QStringLiteral("相関関係を検定する(K)"));
    row("Form2", "Command4", QStringLiteral("終了(E)"));
    row("Form2", "Picture1", QStringLiteral("相関表"));

    row("Form3", "", QStringLiteral("相関図を作成する"));
    row("Form3", "label5", QStringLiteral("相関図"));
    row("Form3", "Label6",
        QStringLiteral("\u3000まず下の欄に\u3000\u3000\u3000最大目盛と最小目盛を入力すること"));
    row("Form3", "Label1(0)", QStringLiteral("χの最大目盛"));
    row("Form3", "Label2", QStringLiteral("χの最小目盛"));
    row("Form3", "Label3", QStringLiteral("ｙの最大目盛"));
    row("Form3", "Label4", QStringLiteral("ｙの最小目盛"));
    row("Form3", "xxmax", QStringLiteral("χの最大目盛"));
    row("Form3", "xxmin", QStringLiteral("χの最小目盛"));
    row("Form3", "yymax", QStringLiteral("ｙの最大目盛"));
    row("Form3", "yymin", QStringLiteral("ｙの最小目盛"));
    row("Form3", "Command1", QStringLiteral("相関図を描く(H)"));
    row("Form3", "Command5", QStringLiteral("相関図印刷(P)"));
    row("Form3", "Command2", QStringLiteral("相関関係の検定(K)"));
    row("Form3", "Command4", QStringLiteral("終了(E)"));
    row("Form3", "Picture1", QStringLiteral("相関図"));

    row("Form4", "", QStringLiteral("相関関係の検定結果の表示"));
    row("Form4", "Label1", QStringLiteral("相関関係の検定結果"));
    row("Form4", "Command1", QStringLiteral("計算開始(K)"));
    row("Form4", "Picture1", QStringLiteral("検定結果"));
    // This is the name before any calculation; verdictPictureIsReadByWhatItShows expects a
    // different one afterwards.
    row("Form4", "Picture2", QStringLiteral("数学者が判断します！"));
    row("Form4", "Picture3", QStringLiteral("危険率１％\u3000相関関係あります！！"));
    row("Form4", "Picture4", QStringLiteral("相関関係があります！（危険率５％）"));
    row("Form4", "Picture5", QStringLiteral("相関関係はありませんゾ"));
}

void TestAccessibility::controlsAreReadByTheirCaptions()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    // Declared before the form so that the form is destroyed first, while the directory object
    // still exists.
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    const std::unique_ptr<QWidget> form = makeWindow(window);
    // The local QString named control hides the helper function, so the call needs its test::
    // qualifier.
    QWidget *widget = control.isEmpty() ? form.get() : test::control(*form, control);
    QVERIFY2(widget, qPrintable(control));
    // Qt on Linux reads a drop-down list by the entry it shows, so its own name is what other
    // platforms read.
    if (auto *list = qobject_cast<QComboBox *>(widget)) {
        QCOMPARE(list->accessibleName(), name);
        // Compared with the list's own current entry, so the row does not depend on what the
        // machine running the test puts in the list.
        QCOMPARE(accessibleName(widget), list->currentText());
        return;
    }
    QCOMPARE(accessibleName(widget), name);
}

void TestAccessibility::noControlIsNameless_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"Form1", "Form2", "Form3", "Form4"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestAccessibility::noControlIsNameless()
{
    QFETCH(QString, window);
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    const std::unique_ptr<QWidget> form = makeWindow(window);
    int checked = 0;
    // Only direct children count: Qt's composite widgets hold inner parts, such as a viewport,
    // that have no caption of their own.
    for (QWidget *widget : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The panels and frames carry no caption and take no focus: they are decoration.
        if (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel *>(widget))
            continue;
        ++checked;
        // A name made only of spaces counts as missing; trimmed() also removes the ideographic
        // space U+3000 that some captions contain.
        QVERIFY2(!accessibleName(widget).trimmed().isEmpty(), qPrintable(widget->objectName()));
    }
    // Without this the test would pass on a window where the loop skipped everything.
    QVERIFY(checked > 0);
}

void TestAccessibility::verdictPictureIsReadByWhatItShows()
{
    TemporaryCurrentDir dir;
    QVERIFY(dir.isValid());
    // Five pairs, χ and ｙ in turn, all on the line ｙ = 2χ: (1, 2) to (5, 10). The file is in place
    // before the form is built and its button pressed.
    writeWorkFile({"1", "2", "2", "4", "3", "6", "4", "8", "5", "10"});
    Form4 form;
    QVERIFY(showActive(form));
    // A modal window opened by the click would hold the test inside mouseClick, so the click runs
    // where such windows are answered.
    answerModals([&] { QTest::mouseClick(control(form, "Command1"), Qt::LeftButton); });
    // Picture2 must now be read with the text that Picture4 has in the table, not with its opening
    // caption.
    QCOMPARE(accessibleName(control(form, "Picture2")),
             QStringLiteral("相関関係があります！（危険率５％）"));
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
