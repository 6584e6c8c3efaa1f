// A nested event loop with a deadline; the caller keeps its own re-entry out (ViewWindow::print).
#include "draw/print_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace soukan {

bool waitWhileHandlingEvents(const std::function<bool()> &ready, std::chrono::milliseconds limit)
{
    if (ready())
        return true;
    const QDeadlineTimer deadline(limit);
    if (!QCoreApplication::instance()) {
        while (!ready() && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return ready();
    }
    QEventLoop loop;
    QTimer poll;
    // Often enough that a quick answer costs nothing a user could notice.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (ready() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec();
    return ready();
}

} // namespace soukan
