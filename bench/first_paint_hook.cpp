// Preloaded into a program under measurement: ends it once its first window has painted.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !target->isWidgetType() ||
            !static_cast<QWidget *>(target)->isWindow())
            return false;
        // The window paints first and its children follow in the same pass; a queued exit runs
        // once the whole pass has reached the screen.
        QCoreApplication::instance()->removeEventFilter(this);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return false;
    }
};

void installFirstPaint()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaint(QCoreApplication::instance()));
    // A program that never paints fails the measurement instead of holding it up.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(3); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaint)
