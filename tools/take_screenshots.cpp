// Shows one window of the application on the real screen and saves a PNG of it, for the README.
// Usage: take_screenshots form1 OUT.png   (run in a folder that holds a work file)
// The form3 cases write their own sample data set to the work file of the folder; form3-print
// also leaves the printed page as form3-print.pdf there (pdftoppm -png -r 60 makes a PNG of it),
// and form3-regression-print leaves form3-regression-print.pdf.
// The form2 cases do the same with their own data set; form2-print leaves form2-print.pdf.
#include "data/work_file.h"
#include "draw/designed_font.h"
#include "draw/printer_page.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

// The scatter diagram of twelve pupils' heights (cm) and weights (kg), with the ranges typed and
// the buttons clicked once the window is shown; the message that a print shows is closed.
std::unique_ptr<QWidget> scatterWindow(const std::function<void()> &quit,
                                       const QStringList &buttons, const QStringList &actions = {})
{
    soukan::WorkFile::write({"152", "45", "158", "50", "161", "52", "165", "58",
                             "148", "41", "170", "63", "155", "49", "168", "55",
                             "173", "66", "160", "54", "163", "51", "177", "70"});
    auto window = std::make_unique<soukan::Form3>(quit);
    window->printer().setOutputPdf(QStringLiteral("form3-print.pdf"));
    window->findChild<QPlainTextEdit *>(QStringLiteral("xxmax"))->setPlainText("190");
    window->findChild<QLineEdit *>(QStringLiteral("xxmin"))->setText("140");
    window->findChild<QLineEdit *>(QStringLiteral("yymax"))->setText("80");
    window->findChild<QLineEdit *>(QStringLiteral("yymin"))->setText("30");
    QTimer::singleShot(300, window.get(), [form = window.get(), buttons, actions] {
        QTimer::singleShot(300, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        for (const QString &name : actions)
            form->findChild<QAction *>(name)->trigger();
        for (const QString &name : buttons)
            form->findChild<QPushButton *>(name)->click();
    });
    return window;
}

// The test window after its report, with a context menu action triggered.
std::unique_ptr<QWidget> testWindow(const std::vector<std::string> &workFile,
                                    const QStringList &actions)
{
    soukan::WorkFile::write(workFile);
    auto window = std::make_unique<soukan::Form4>();
    // Room on its right for a window beside it.
    window->move(40, 40);
    QTimer::singleShot(300, window.get(), [form = window.get(), actions] {
        form->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        for (const QString &name : actions)
            form->findChild<QAction *>(name)->trigger();
    });
    return window;
}

// The correlation table of twenty pupils' scores in mathematics and science (0 to 100 points),
// shown or printed once the window is shown; the message that a print shows is closed.
std::unique_ptr<QWidget> tableWindow(const std::function<void()> &quit, const QString &button)
{
    soukan::WorkFile::write({"78", "72", "65", "60", "92", "88", "45", "52", "58", "49",
                             "83", "79", "71", "75", "36", "41", "88", "90", "62", "58",
                             "55", "63", "97", "93", "41", "38", "69", "66", "74", "81",
                             "28", "35", "86", "77", "51", "47", "63", "70", "80", "84"});
    auto window = std::make_unique<soukan::Form2>(quit);
    window->printer().setOutputPdf(QStringLiteral("form2-print.pdf"));
    const std::pair<const char *, const char *> ranges[] = {
        {"xxmax", "100"}, {"xxmin", "0"}, {"yymax", "100"}, {"yymin", "0"}};
    for (const auto &[name, text] : ranges)
        window->findChild<QLineEdit *>(QString::fromLatin1(name))
            ->setText(QString::fromLatin1(text));
    QTimer::singleShot(300, window.get(), [form = window.get(), button] {
        QTimer::singleShot(300, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        form->findChild<QPushButton *>(button)->click();
    });
    return window;
}

// One entry per window that can be shown; the exit commands of a shown window only close it.
std::map<QString, WindowFactory> windowFactories()
{
    const auto quit = [] { QCoreApplication::exit(0); };
    return {
        {QStringLiteral("form1"), [quit] { return std::make_unique<soukan::Form1>(quit); }},
        {QStringLiteral("form2"), [quit] { return tableWindow(quit, "Command1"); }},
        {QStringLiteral("form2-print"), [quit] { return tableWindow(quit, "Command5"); }},
        {QStringLiteral("form3-first"), [quit] { return scatterWindow(quit, {"Command1"}); }},
        {QStringLiteral("form3-second"),
         [quit] {
             return scatterWindow(quit, {"Command1", "Command1"});
         }},
        {QStringLiteral("form3-print"), [quit] { return scatterWindow(quit, {"Command5"}); }},
        // The line drawn over the diagram from the context menu, and printed with it.
        {QStringLiteral("form3-regression"),
         [quit] { return scatterWindow(quit, {"Command1"}, {"RegressionLineAction"}); }},
        {QStringLiteral("form3-regression-print"),
         [quit] {
             auto window = scatterWindow(quit, {"Command5"}, {"RegressionLineAction"});
             static_cast<soukan::Form3 &>(*window).printer().setOutputPdf(
                 QStringLiteral("form3-regression-print.pdf"));
             return window;
         }},
        // The second drawing with the picture box's context menu open, as the right button
        // opens it.
        {QStringLiteral("form3-menu"),
         [quit] {
             auto window = scatterWindow(quit, {"Command1", "Command1"});
             QTimer::singleShot(700, window.get(), [form = window.get()] {
                 auto *box = form->findChild<QWidget *>(QStringLiteral("Picture1"));
                 const QPoint at(360, 230);
                 QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
                 QCoreApplication::sendEvent(box, &event);
             });
             return window;
         }},
        // The test of a falling straight line: r = -1, the 1 % picture.
        {QStringLiteral("form4"),
         [] {
             return testWindow({"1", "6", "2", "5", "3", "4", "4", "3", "5", "2", "6", "1"}, {});
         }},
        // Five pairs with r = 0.9: the report says 相関関係がない, the exact test p = 0.037.
        {QStringLiteral("form4-details"),
         [] {
             return testWindow({"1", "1", "2", "2", "3", "4", "4", "3", "5", "5"},
                               {"ExactTestAction"});
         }},
    };
}

// The window with its frame where a window manager draws one, else its client area; with the
// small windows it opened beside it, when there are any.
QPixmap grabShownWindow(QWidget &window)
{
    if (QScreen *screen = window.screen()) {
        QRect frame = window.frameGeometry();
        for (QWidget *other : QApplication::topLevelWidgets()) {
            if (other == &window || !other->isVisible() || other->windowType() == Qt::Popup)
                continue;
            for (QWidget *owner = other->parentWidget(); owner; owner = owner->parentWidget()) {
                if (owner == &window)
                    frame = frame.united(other->frameGeometry());
            }
        }
        QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (!shot.isNull())
            return shot;
    }
    return window.grab();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", QByteArray("96"));
    QApplication application(argc, argv);
    soukan::installFontSubstitutes();
    QTextStream err(stderr);

    const auto factories = windowFactories();
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3 || factories.find(arguments[1]) == factories.end()) {
        err << "usage: take_screenshots WINDOW OUT.png   (WINDOW:";
        for (const auto &[name, factory] : factories)
            err << ' ' << name;
        err << ")\n";
        return 2;
    }

    std::unique_ptr<QWidget> window = factories.at(arguments[1])();
    window->show();
    window->activateWindow();
    int status = 1;
    // Long enough for the window to be mapped and painted on an X server.
    QTimer::singleShot(1000, [&] {
        const QPixmap shot = grabShownWindow(*window);
        if (shot.save(arguments[2], "PNG")) {
            status = 0;
        } else {
            err << "could not save " << arguments[2] << "\n";
        }
        QCoreApplication::exit(status);
    });
    application.exec();
    return status;
}
