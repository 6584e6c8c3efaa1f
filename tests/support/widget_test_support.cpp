// Modal windows are answered from a timer while their exec() runs, as a user would close them.
#include "support/widget_test_support.h"

#include "data/cp932.h"
#include "data/work_file.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

namespace soukan::test {

// Gives tests a scratch working directory, exact file bytes, a way past modal windows, and checks
// on window activation, colours and PDF page counts. A TemporaryCurrentDir has to exist before
// writeWorkFile or readWorkFile is used, as both work in the current directory, which belongs to
// the whole process. answerModals runs an action while a timer finds, records and closes the
// windows that block it, and messageLines measures the text of message boxes among them.
TemporaryCurrentDir::TemporaryCurrentDir() : m_previous(QDir::currentPath())
{
    m_valid = m_dir.isValid() && QDir::setCurrent(m_dir.path());
}

TemporaryCurrentDir::~TemporaryCurrentDir()
{
    // This runs before `m_dir` is destroyed, so the process has left the folder by the time it is
    // removed.
    QDir::setCurrent(m_previous);
}

QByteArray crlfLines(const QStringList &lines)
{
    std::vector<std::string> utf8;
    for (const QString &line : lines)
        utf8.push_back(line.toStdString());
    const std::string bytes = encodeCp932Lines(utf8).bytes;
    // The explicit length keeps the bytes as they are, even if one of them is zero.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeWorkFile(const QStringList &lines)
{
    writeFileBytes(QString::fromUtf8(WorkFile::name), crlfLines(lines));
}

QByteArray readWorkFile()
{
    return readFileBytes(QString::fromUtf8(WorkFile::name));
}

QString unreadableFile(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("unreadable.txt"));
    writeFileBytes(path, crlfLines({QStringLiteral("1"), QStringLiteral("2")}));
    QFile::setPermissions(path, QFileDevice::Permissions());
    // Opening the file is the real test: root ignores permission bits, so they alone would not
    // tell.
    if (!QFile(path).open(QIODevice::ReadOnly))
        return path;
    QFile::remove(path);
    // The kernel refuses even root the write-only controls of the kernel's settings.
    const QString writeOnly = QStringLiteral("/proc/sys/vm/compact_memory");
    // Existence is asked separately, because a missing file also fails to open but is not an
    // unreadable one.
    if (QFile::exists(writeOnly) && !QFile(writeOnly).open(QIODevice::ReadOnly))
        return writeOnly;
    return {};
}

MessageLines messageLines(const QWidget *messageBox)
{
    MessageLines lines;
    // Qt gives the text label of a message box this object name. Without such a label both counts
    // stay 0.
    const auto *label = messageBox->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return lines;
    for (const QString &paragraph : label->text().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each paragraph is laid out again at the label's own width and font. If the first of
            // two paragraphs wraps once, `shown` is 3 and `own` is 2.
            line.setLineWidth(label->contentsRect().width());
            ++lines.shown;
        }
        layout.endLayout();
        ++lines.own;
    }
    return lines;
}

QList<ModalWindow> answerModals(const std::function<void()> &action,
                                const std::function<void(QWidget *)> &inspect)
{
    QList<ModalWindow> seen;
    // A modal window already open (the one whose inspect runs this) is not one that opens.
    QList<QPointer<QWidget>> answered = {QApplication::activeModalWidget()};
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // A window may still be active at the next tick, and must not be answered twice. The
        // QPointers turn null when their window is deleted, so a new window at the same address is
        // not taken for an old one.
        if (!modal || answered.contains(modal))
            return;
        answered.append(modal);
        ModalWindow window{QString::fromLatin1(modal->metaObject()->className()),
                           modal->objectName(),
                           modal->windowTitle(),
                           {},
                           {}};
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            window.text = box->text();
            window.lines = messageLines(box);
            window.icon = int(box->icon());
        }
        // The record is complete before `inspect` runs, so whatever `inspect` changes in the
        // window does not show in it.
        seen.append(window);
        if (inspect)
            inspect(modal);
        // reject() makes the dialog's exec() return, which lets `action` go on, possibly to the
        // next modal window.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    timer.start();
    // The timer fires only while `action` runs an event loop, as exec() does. A window that opens
    // without one is not seen.
    action();
    timer.stop();
    return seen;
}

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

bool activate(QWidget &window)
{
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    // Each channel is compared by itself, not their sum: with the default of 48, (48, 48, 48) is
    // still near black, and (49, 0, 0) is not.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

int pdfPageCount(const QString &path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(60000) || pdfinfo.exitCode() != 0)
        return -1;
    // MultilineOption lets ^ match at the start of any line, since the page count stands in the
    // middle of pdfinfo's output.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace soukan::test
