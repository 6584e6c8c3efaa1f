// Shows one window of the application on the real screen and saves a PNG of it, for the README.
// Usage: take_screenshots form1 OUT.png   (run in a folder that holds a work file)
#include "draw/designed_font.h"
#include "ui/form1.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <map>
#include <memory>

namespace {

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

// One entry per window that can be shown; the exit commands of a shown window only close it.
std::map<QString, WindowFactory> windowFactories()
{
    const auto quit = [] { QCoreApplication::exit(0); };
    return {
        {QStringLiteral("form1"), [quit] { return std::make_unique<soukan::Form1>(quit); }},
    };
}

// The window with its frame where a window manager draws one, else its client area.
QPixmap grabShownWindow(QWidget &window)
{
    if (QScreen *screen = window.screen()) {
        const QRect frame = window.frameGeometry();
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
