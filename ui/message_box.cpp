// Messages are modal boxes over their window; notes are tool tips that go away by themselves.
#include "ui/message_box.h"

#include "views/messages.h"

#include <QMessageBox>
#include <QToolTip>
#include <QWidget>

namespace soukan {

namespace {

void showBox(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    QWidget *window = parent ? parent->window() : nullptr;
    // A message of the start-up's Load would open before the main window: it belongs over it.
    if (window && !window->isVisible())
        window->show();
    const QString title = window && !window->windowTitle().isEmpty()
                              ? window->windowTitle()
                              : QString::fromStdString(messageTitle());
    QMessageBox box(icon, title, text, QMessageBox::Ok, window);
    box.exec();
}

} // namespace

void showMessage(QWidget *parent, const QString &text)
{
    showBox(parent, text, QMessageBox::Warning);
}

void showMessage(QWidget *parent, const std::string &text, MessageKind kind)
{
    showBox(parent, QString::fromStdString(text),
            kind == MessageKind::Information ? QMessageBox::Information : QMessageBox::Warning);
}

void showMessage(QWidget *parent, const std::string &text)
{
    showMessage(parent, QString::fromStdString(text));
}

void showPassingNote(QWidget *anchor, const std::string &text)
{
    // Long enough to read a printer's name; no box to close after every print.
    constexpr int kShownMs = 10000;
    QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height())),
                       QString::fromStdString(text), anchor, QRect(), kShownMs);
}

} // namespace soukan
