// What every designed window shares: its painted background, the Escape rule, the tab chain, the
// exit procedure, its picture boxes and the hook that gives a control a context menu.
#pragma once

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QLineF>
#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QAction;

namespace soukan {

class PictureBox;

// Whether Escape closes the window (a dialog's default) or is swallowed.
enum class EscapeKey
{
    Closes,
    Ignored
};

// `Base` is QWidget or QDialog.
template <class Base> class DesignedWindow : public Base
{
protected:
    // `quit` is the exit procedure of the window's 終了 command; empty where it has none.
    DesignedWindow(const QColor &background, EscapeKey escape, std::function<void()> quit,
                   QWidget *parent)
        : Base(parent), m_background(background), m_escape(escape), m_quit(std::move(quit))
    {}

    void paintEvent(QPaintEvent *) override
    {
        // Painted rather than set in the palette, so that the controls keep the platform's look.
        QPainter(this).fillRect(this->rect(), m_background);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // A window without a cancel button: Escape does not close it and lose what was typed.
        if (m_escape == EscapeKey::Ignored && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        Base::keyPressEvent(event);
    }

    void quit() { m_quit(); }
    const std::function<void()> &exitProcedure() const { return m_quit; }

private:
    QColor m_background;
    EscapeKey m_escape = EscapeKey::Closes;
    std::function<void()> m_quit;
};

// The designed name, title and fixed size; the window manager places the window.
void setUpWindow(QWidget *window, const QString &name, const QString &title, const QSize &size);
// The same at the designed place.
void setUpWindow(QWidget *window, const QString &name, const QString &title, const QRect &place);

// Tab leads from each control to the next in the list.
void setTabChain(const QList<QWidget *> &order);

// A picture box at its designed place, erased to its colour, writing in its designed font
// where it has one.
PictureBox *makePictureBox(QWidget *parent, const QString &name, const QRect &place,
                           const QColor &background, const std::optional<QFont> &font = {});

// The same, for code that knows the box as a widget only (the window builder).
QWidget *makePictureControl(QWidget *parent, const QString &name, const QRect &place,
                            const QColor &background, const std::optional<QFont> &font);

// A line that a picture box shows above its drawing, in the box's twips (相関図's axes).
void addPictureLine(QWidget *pictureBox, const QLineF &twips, const QColor &colour,
                    int widthPixels);

// Adds an entry to the control's context menu, opened by the right button, the Menu key and
// Shift+F10. A control that was never given one shows no menu.
void addContextAction(QWidget *control, QAction *action);

} // namespace soukan
