// The small window 「このソフトについて」, opened from Form1's context menu and by F1.
#include "ui/about_window.h"

#include "draw/designed_font.h"
#include "ui/designed_controls.h"
#include "ui/window_builder.h"
#include "views/window_texts.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>

namespace soukan {

namespace {

// The colours of Form1's title and of its command panel.
const QColor kBackground(0xFF, 0xC0, 0x80);
const QColor kTitleText(0xC0, 0x00, 0x00);
const QColor kTitleBackground(0xFF, 0xC0, 0xC0);
const QColor kHeadingText(0x00, 0x00, 0x80);

// QFontInfo gives the family that Qt really resolved, which can differ from the one asked for, so
// the text can name both.
QString fontText()
{
    return QString::fromStdString(
        texts::aboutFonts(kDesignedFontFamily, QFontInfo(designedFont(9)).family().toStdString()));
}

} // namespace

// Qt::Window makes this a top-level window even with a parent, which still owns and deletes it.
// The constructor leaves Qt::WA_DeleteOnClose unset, so closing only hides the window.
AboutWindow::AboutWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(qtText(texts::kAboutTitle));

    const LabelLook title{.font = designedFont(18, true),
                          .text = kTitleText,
                          .background = kTitleBackground,
                          .alignment = Qt::AlignCenter,
                          .bordered = true};
    const LabelLook heading{
        .font = designedFont(11.25, true), .text = kHeadingText, .background = kBackground};
    const LabelLook body{.font = designedFont(10.5), .background = kBackground, .wraps = true};

    // The rows appear in the window in this order. Each look is a reference to one of the three
    // locals above, which must therefore outlive the array.
    const struct
    {
        const char *name;
        QString text;
        const LabelLook &look;
    } rows[] = {
        {"Name", qtText(texts::kAboutName), title},
        {"Version", QString::fromStdString(texts::aboutVersion(SOUKAN_VERSION)), heading},
        {"Licence", qtText(texts::kAboutLicence), body},
        {"FontsHeading", qtText(texts::kAboutFontsHeading), heading},
        {"Fonts", fontText(), body},
        {"PicturesHeading", qtText(texts::kAboutPicturesHeading), heading},
        {"Pictures", qtText(texts::kAboutPictures), body},
        {"FileFormatHeading", qtText(texts::kAboutFileFormatHeading), heading},
        {"FileFormat", qtText(texts::kAboutFileFormat), body},
        {"AdditionsHeading", qtText(texts::kAboutAdditionsHeading), heading},
        {"Additions", qtText(texts::kAboutAdditions), body},
    };

    auto *layout = new QVBoxLayout(this);
    // Keeps the window at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    for (const auto &row : rows) {
        // The rectangle is empty because the layout places the label.
        QLabel *label = makeLabel(this, QString::fromLatin1(row.name), QRect(), row.text, row.look);
        // With the width fixed, the height of a wrapped text follows from its line breaks.
        label->setFixedWidth(560);
        // Qt::AlignCenter contains the AlignHCenter bit, so this test picks out the centred title
        // and gives it a taller band.
        if (row.look.alignment & Qt::AlignHCenter)
            label->setMinimumHeight(60);
        layout->addWidget(label);
    }
    QPushButton *close =
        makeButton(this, QStringLiteral("CloseButton"), QRect(), qtText(texts::kClose));
    close->setFixedSize(100, 28);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void AboutWindow::paintEvent(QPaintEvent *)
{
    // Fills the margins and gaps between the labels with the same colour as the heading and body
    // labels, so these blend in.
    QPainter(this).fillRect(rect(), kBackground);
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    // Nothing in it can be lost, so Escape closes it as a dialog would.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Other keys, and Escape with a modifier, keep Qt's default handling.
    QWidget::keyPressEvent(event);
}

// Expects a top-level form, since the Shift+F10 handler compares it with the focused control's
// window. Call it once per form: a second F1 action in the same window would make the shortcut
// ambiguous, and Qt would then trigger neither.
void addAboutAction(QWidget *form)
{
    auto *action = new QAction(qtText(texts::kAboutAction), form);
    action->setObjectName(QStringLiteral("AboutAction"));
    action->setShortcut(QKeySequence(Qt::Key_F1));
    action->setShortcutContext(Qt::WindowShortcut);
    form->addAction(action);
    // Qt builds the context menu from the form's own action list, so the action must be added to
    // the form as well as being its child.
    form->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Qt turns only the Menu key into a keyboard context menu; Shift+F10 is the other key desktops
    // offer. It goes to the focused control, so a grid box opens its own menu and a control
    // without one passes it on to the window's.
    auto *shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), form);
    shiftF10->setContext(Qt::WindowShortcut);
    QObject::connect(shiftF10, &QShortcut::activated, form, [form] {
        // Without a focused control, or with the focus in another window, the form itself gets the
        // event.
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != form)
            target = form;
        // A key press has no mouse position, so the menu opens at the middle of the target.
        // sendEvent returns only after delivery, so the event can live on the stack.
        const QPoint at = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
    });
    // The shared holder keeps the pointer alive between triggers, after this function has
    // returned. QPointer becomes null if the window is destroyed, so the next trigger makes a new
    // one.
    auto window = std::make_shared<QPointer<AboutWindow>>();
    // A new window is sized before it is moved, because centring it on the form needs its final
    // size. Later triggers skip both steps, so it stays where the user left it.
    QObject::connect(action, &QAction::triggered, form, [form, window] {
        if (window->isNull()) {
            *window = new AboutWindow(form);
            (*window)->adjustSize();
            (*window)->move(form->geometry().center() - (*window)->rect().center());
        }
        (*window)->show();
        (*window)->raise();
        (*window)->activateWindow();
    });
}

} // namespace soukan
