// The shared window helpers; the context menu is Qt's menu of a widget's own actions.
#include "ui/designed_window.h"

#include "ui/picture_text.h"

#include "draw/picture_box.h"
#include "ui/designed_controls.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QShortcut>

namespace soukan {

void setUpWindow(QWidget *window, const QString &name, const QString &title, const QSize &size)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setFixedSize(size);
}

void setUpWindow(QWidget *window, const QString &name, const QString &title, const QRect &place)
{
    window->setGeometry(place);
    setUpWindow(window, name, title, place.size());
}

void setTabChain(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

PictureBox *makePictureBox(QWidget *parent, const QString &name, const QRect &place,
                           const QColor &background, const std::optional<QFont> &font)
{
    // Before the box exists for assistive technology, so that it gets the interface that reads it.
    usePictureBoxAccessibility();
    auto *box = placeControl(new PictureBox(parent), name, place);
    box->setBackgroundColour(background);
    if (font)
        box->setDesignedFont(*font);
    return box;
}

QWidget *makePictureControl(QWidget *parent, const QString &name, const QRect &place,
                            const QColor &background, const std::optional<QFont> &font)
{
    return makePictureBox(parent, name, place, background, font);
}

void addPictureLine(QWidget *pictureBox, const QLineF &twips, const QColor &colour, int widthPixels)
{
    if (auto *box = qobject_cast<PictureBox *>(pictureBox))
        box->addOverlayLine(twips, colour, widthPixels);
}

void addContextAction(QWidget *control, QAction *action)
{
    if (control->contextMenuPolicy() != Qt::ActionsContextMenu) {
        control->setContextMenuPolicy(Qt::ActionsContextMenu);
        // Qt opens the menu from the right button and the Menu key; Shift+F10 is the other
        // keyboard way desktops offer.
        auto *shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), control);
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, control, [control] {
            const QPoint at = control->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
            QCoreApplication::sendEvent(control, &event);
        });
    }
    control->addAction(action);
}

} // namespace soukan
