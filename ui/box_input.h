// What the designed text boxes accept: one line always, and full-width numbers typed as ASCII.
#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace soukan {

// The text with full-width digits, "．", "－", "＋", "ｅ"/"Ｅ" and U+3000 made ASCII.
QString halfWidthNumber(const QString &text);

// The box never holds CR or LF, whatever the way in: typing, paste, drop or setText. Breaks at
// the ends are dropped and each one inside becomes the space the box showed for it.
void keepOnOneLine(QLineEdit *box);

// Committed input (a key, an input method's commit, a paste, a drop) has its full-width number
// characters made ASCII, so the box shows what will be read. Text still being composed in an
// input method stays as it is, and so does text set by the program.
void takeHalfWidthNumbers(QLineEdit *box);
void takeHalfWidthNumbers(QPlainTextEdit *box);

// Lines longer than a range value ever is wrap anywhere instead of at word boundaries: Qt's
// word-boundary wrapping of one long word costs time that grows with the square of its length
// (a pasted 10^5 digits froze the window for seconds, and every key after it).
void wrapLongLinesAnywhere(QPlainTextEdit *box);

// Drags of files pass over the box to its window, which loads them; text drags stay the box's.
void passFileDropsToWindow(QWidget *box);

} // namespace soukan
