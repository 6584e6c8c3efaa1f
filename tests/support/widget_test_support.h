// Shared by the tests: a fresh current directory per test, file bytes, modal windows, colours
// within a tolerance and PDF pages.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

namespace soukan::test {

// Makes a fresh empty folder the current directory (where the work file lives) for as long as it
// exists, then returns to the previous one.
class TemporaryCurrentDir
{
public:
    TemporaryCurrentDir();
    ~TemporaryCurrentDir();
    TemporaryCurrentDir(const TemporaryCurrentDir &) = delete;
    TemporaryCurrentDir &operator=(const TemporaryCurrentDir &) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_valid = false;
};

// The bytes a file of these lines holds: CP932, each line followed by CR LF.
QByteArray crlfLines(const QStringList &lines);

void writeFileBytes(const QString &path, const QByteArray &bytes);
// The bytes of the file, or an empty array when it cannot be read.
QByteArray readFileBytes(const QString &path);

// The work file sagyoFile.txt in the current directory.
void writeWorkFile(const QStringList &lines);
QByteArray readWorkFile();

// A file in `folder` that this process cannot read, or an empty string where there is none
// (a process running as root reads every file it made itself).
QString unreadableFile(const QString &folder);

// How many lines a message box shows its text in, and how many the text's own line breaks
// make: equal when the box wraps no line by itself (it would wrap anywhere, even in a word).
struct MessageLines
{
    int shown = 0;
    int own = 0;
};
MessageLines messageLines(const QWidget *messageBox);

// What a modal window showed when it was open.
struct ModalWindow
{
    QString className;  // "QMessageBox", "QDialog", or a window's own class
    QString objectName; // "Form3" …
    QString title;      // the window title
    QString text;       // a message box's text; empty for other windows
    MessageLines lines; // a message box's lines as shown
    int icon = 0;       // a message box's QMessageBox::Icon: a warning or news
};

// Runs `action`; every modal window that opens meanwhile is recorded, handed to `inspect` while
// it is open, and then closed (rejected, as by Escape or the close button), in the order shown.
QList<ModalWindow> answerModals(const std::function<void()> &action,
                                const std::function<void(QWidget *)> &inspect = {});

// A modal window on a screen without a window manager: it must be made the active window itself,
// since a window over an active one only counts as active to Qt.
bool activate(QWidget &window);

// Text is smoothed into the background, so its strokes only come near their colour.
bool near(const QColor &a, const QColor &b, int tolerance = 0x30);

// The number of pages pdfinfo (poppler-utils) counts in the file, or -1 when it cannot tell.
int pdfPageCount(const QString &path);

// Shows the window and waits until it is active, so that access keys and Tab reach it.
bool showActive(QWidget &window);

// The child control of that object name, or nullptr.
template <typename T = QWidget> T *control(const QWidget &window, const QString &name)
{
    return window.findChild<T *>(name);
}

} // namespace soukan::test
