// The one way the windows show a message (views/messages words them) and a passing note.
#pragma once

#include <QString>

#include <string>

class QWidget;

namespace soukan {

enum class MessageKind;

// Shows the text in a modal message box over the parent's window, showing the window first if
// it is not shown yet, and returns when the user has closed it. Every error of the windows goes
// through here.
void showMessage(QWidget *parent, const QString &text);
void showMessage(QWidget *parent, const std::string &text);
// The same with the icon of its kind: a warning, or the information icon for news.
void showMessage(QWidget *parent, const std::string &text, MessageKind kind);

// Shows the text as a note below the widget that goes away by itself: news that asks for no
// answer, such as a page handed to the printer.
void showPassingNote(QWidget *anchor, const std::string &text);

} // namespace soukan
