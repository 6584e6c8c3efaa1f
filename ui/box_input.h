// What the designed text boxes accept: one line always, and full-width numbers typed as ASCII.
#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace soukan {

// The text as toHalfWidthNumber (data/full_width) stores it: a number typed in full-width
// characters as ASCII, any other text as it is.
QString halfWidthNumber(const QString &text);

// The box never holds CR, LF, NUL or another control character but TAB, whatever the way in:
// typing, paste, drop or setText. Breaks at the ends are dropped and each one inside becomes
// the space the box showed for it; the other control characters are dropped.
void keepOnOneLine(QLineEdit *box);

// After each committed input (a key, an input method's commit, a paste, a drop), a box whose
// whole text is a number once its full-width characters are made ASCII shows that ASCII text,
// so the box shows what will be read; any other text stays exactly as typed ("ｄａｔｅ"). Text
// still being composed in an input method stays as it is, and so does text set by the program.
// The multi-line box judges each of its lines.
void takeHalfWidthNumbers(QLineEdit *box);
void takeHalfWidthNumbers(QPlainTextEdit *box);

// A grid box holds no more than a file line can (kGridLineBytes of UTF-8): typing or a paste
// past it is cut there, and a message over `window` says so.
void keepWithinAFileLine(QLineEdit *box, QWidget *window);

// Lines longer than a range value ever is wrap anywhere instead of at word boundaries: Qt's
// word-boundary wrapping of one long word costs time that grows with the square of its length
// (a pasted 10^5 digits froze the window for seconds, and every key after it).
void wrapLongLinesAnywhere(QPlainTextEdit *box);

// Drags of files pass over the box to its window, which loads them; text drags stay the box's.
void passFileDropsToWindow(QWidget *box);

} // namespace soukan
