// The window helpers: the context menu a window gives a control, and none where it gave nothing.
#include "draw/picture_box.h"
#include "support/widget_test_support.h"
#include "ui/designed_window.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace soukan;

// Opens a picture box's context menu by mouse, Menu key and Shift+F10, once with an action
// attached and once without. A timer started beforehand looks for the popup, notes its entries,
// triggers the first and closes it, while the test body sends the input. The texts noted and the
// trigger count then decide the result.
class TestDesignedWindow : public QObject
{
    Q_OBJECT
private slots:
    void contextMenuOpensTheWaysDesktopsOffer_data();
    void contextMenuOpensTheWaysDesktopsOffer();
};

void TestDesignedWindow::contextMenuOpensTheWaysDesktopsOffer_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("withAction");
    // clang-format off
    QTest::newRow("right button")        << "right"    << true;
    QTest::newRow("Menu key")            << "menu"     << true;
    QTest::newRow("Shift+F10")           << "shiftF10" << true;
    // The same three ways without an action: no menu may appear.
    QTest::newRow("right button, none")  << "right"    << false;
    QTest::newRow("Menu key, none")      << "menu"     << false;
    QTest::newRow("Shift+F10, none")     << "shiftF10" << false;
    // clang-format on
}

void TestDesignedWindow::contextMenuOpensTheWaysDesktopsOffer()
{
    QFETCH(QString, way);
    QFETCH(bool, withAction);
    QWidget window;
    window.resize(300, 200);
    PictureBox *box = makePictureBox(&window, "Picture1", QRect(10, 10, 200, 150), Qt::white);
    QAction copy(QStringLiteral("コピー"));
    int triggered = 0;
    connect(&copy, &QAction::triggered, [&triggered] { ++triggered; });
    if (withAction)
        addContextAction(box, &copy);
    QVERIFY(test::showActive(window));
    box->setFocus();

    QStringList shown;
    bool timerFired = false;
    // Started before the input because a menu run with exec() keeps control until it closes; the
    // timer still fires inside that loop and can close it.
    QTimer::singleShot(200, [&] {
        timerFired = true;
        // With no popup open the cast gives null, and shown and triggered keep their starting
        // values.
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions())
                shown << action->text();
            menu->actions().front()->trigger();
            menu->close();
        }
    });
    // The right button through the window, where Qt makes its context menu event; the Menu key
    // becomes one in the desktop's platform plugin, which the offscreen one lacks.
    if (way == QLatin1String("right"))
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                          box->mapTo(&window, QPoint(50, 50)));
    if (way == QLatin1String("menu")) {
        // Sent straight to the box, with the position in its own coordinates and again in screen
        // coordinates.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(50, 50),
                                box->mapToGlobal(QPoint(50, 50)));
        QApplication::sendEvent(box, &event);
    }
    if (way == QLatin1String("shiftF10"))
        QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
    // Waits even when no menu came, so that "none" is judged only after the timer has looked. It
    // also keeps the locals the timer's lambda refers to alive until it has run.
    QTRY_VERIFY(timerFired);

    QCOMPARE(shown, withAction ? QStringList{QStringLiteral("コピー")} : QStringList());
    // Exactly one, so the action is neither lost nor run twice by one choice.
    QCOMPARE(triggered, withAction ? 1 : 0);
}

QTEST_MAIN(TestDesignedWindow)
#include "test_designed_window.moc"
