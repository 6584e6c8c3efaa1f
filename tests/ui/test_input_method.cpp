// Typing through a real Japanese input method (fcitx5 with mozc): full-width digits as mozc
// commits them arrive as ASCII in the number boxes, and only once committed.
#include "support/widget_test_support.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// Blocks until the program exits, for at most ten seconds, and returns its standard output without
// surrounding whitespace, so a reply of "2" and a newline compares equal to "2". Standard error
// and the exit code are not looked at.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// What the input method sent to the box, before the box's own handling.
class InputMethodSpy : public QObject
{
public:
    // Non-empty strings only, in order of arrival: the event that clears a composition adds no
    // blank entry, so the last preedit stays the last text composed.
    QStringList preedits;
    QStringList commits;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // One event can carry both a commit and a new preedit, hence two separate checks rather
        // than an either-or.
        if (event->type() == QEvent::InputMethod) {
            const auto *im = static_cast<QInputMethodEvent *>(event);
            if (!im->preeditString().isEmpty())
                preedits.append(im->preeditString());
            if (!im->commitString().isEmpty())
                commits.append(im->commitString());
        }
        // Returning false lets the event go on to the box; true would swallow it and nothing would
        // be typed.
        return false;
    }
};

// The box must be a QLineEdit or a QPlainTextEdit, since the second cast is dereferenced
// unchecked.
QString textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    return qobject_cast<const QPlainTextEdit *>(box)->toPlainText();
}

} // namespace

class TestInputMethod : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mozcDigitsArriveAsTyped_data();
    void mozcDigitsArriveAsTyped();
};

void TestInputMethod::initTestCase()
{
    // A skip here skips every row, so an ordinary test run without the session does not fail.
    if (qEnvironmentVariableIsEmpty("SOUKAN_INPUT_METHOD_SESSION"))
        QSKIP("needs the X display, D-Bus session and fcitx5 of input-method-session.sh");
}

void TestInputMethod::mozcDigitsArriveAsTyped_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    // Text expected in the box after the commit: "100" where digits are converted, "１００" where
    // they are kept.
    QTest::addColumn<QString>("stored");
    QTest::newRow("grid box") << "Form1"
                              << "Text1(0)"
                              << "100";
    QTest::newRow("file name keeps full-width") << "Form1"
                                                << "txtTargetFile"
                                                << "１００";
    QTest::newRow("相関表 xxmax") << "Form2"
                                  << "xxmax"
                                  << "100";
    QTest::newRow("相関図 xxmax, several lines") << "Form3"
                                                 << "xxmax"
                                                 << "100";
    QTest::newRow("相関図 yymin") << "Form3"
                                  << "yymin"
                                  << "100";
}

void TestInputMethod::mozcDigitsArriveAsTyped()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, stored);
    // Declared before the form, so it is destroyed after it.
    TemporaryCurrentDir dir;
    std::unique_ptr<QWidget> form;
    // The form is built inside the callback but owned outside it, so it outlives the call.
    answerModals([&] {
        if (window == QLatin1String("Form1"))
            form = std::make_unique<Form1>([] {});
        else if (window == QLatin1String("Form2"))
            form = std::make_unique<Form2>([] {});
        else
            form = std::make_unique<Form3>([] {});
    });
    QWidget *edit = control(*form, box);
    QVERIFY(edit);
    InputMethodSpy spy;
    // Installed before the box gets focus, so the spy sees input from the first key.
    edit->installEventFilter(&spy);
    QVERIFY(showActive(*form));
    edit->setFocus();

    // fcitx5-remote: 1 while an input context has the focus, 2 once mozc is switched on in it.
    QTRY_VERIFY_WITH_TIMEOUT(run(QStringLiteral("fcitx5-remote"), {}) != QLatin1String("0"), 10000);
    run(QStringLiteral("fcitx5-remote"), {QStringLiteral("-o")});
    QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral("fcitx5-remote"), {}), QStringLiteral("2"), 10000);

    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                    QStringLiteral("100"), QStringLiteral("100")});
    // Before the first preedit the index is -1, for which value() gives an empty string, so the
    // check keeps polling instead of asserting.
    QTRY_COMPARE_WITH_TIMEOUT(spy.preedits.value(spy.preedits.size() - 1), QStringLiteral("１００"),
                              10000);
    // While mozc composes, the box holds nothing yet.
    QCOMPARE(textOf(edit), QString());

    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    // Polled because the key press reaches the box through other processes, after xdotool may have
    // already returned.
    QTRY_COMPARE_WITH_TIMEOUT(textOf(edit), stored, 10000);
    // What mozc committed was full-width; the box's own conversion follows it.
    QCOMPARE(spy.commits.value(0), QStringLiteral("１００"));
}

QTEST_MAIN(TestInputMethod)
#include "test_input_method.moc"
