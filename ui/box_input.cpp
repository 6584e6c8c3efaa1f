// Input rules of the text boxes, as a validator and event filters on Qt's own boxes.
#include "ui/box_input.h"

#include "data/full_width.h"
#include "data/grid.h"
#include "ui/message_box.h"
#include "views/messages.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>

namespace soukan {
namespace {

// Control characters but TAB: a NUL would make the file unreadable, and none belongs in a box.
bool holdsControl(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F;
    });
}

// A validator runs on every change of a line box, setText included, so it is the one place
// where a line break or a NUL cannot slip past.
class OneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        if (!holdsControl(input))
            return Acceptable;
        const qsizetype before = input.size();
        input = QString::fromStdString(onOneLine(input.toStdString()));
        // The cursor keeps its distance from the end, where a paste leaves it.
        pos = int(std::max<qsizetype>(0, input.size() - (before - pos)));
        return Acceptable;
    }
};

// Replaces the box's text by `text` of the same length as an edit of its own, so that the
// cursor stays and the box's undo takes the edit back.
void replaceText(QLineEdit *box, const QString &text)
{
    const int cursor = box->cursorPosition();
    box->setSelection(0, int(box->text().size()));
    box->insert(text);
    box->setCursorPosition(std::min(cursor, int(text.size())));
}

class FileDropsToWindow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const auto type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
        if (!data || !data->hasUrls())
            return false;
        // Ignored here, the drag goes on to the parent widgets and reaches the window.
        event->ignore();
        return true;
    }
};

} // namespace

QString halfWidthNumber(const QString &text)
{
    const std::string utf8 = text.toStdString();
    if (!hasFullWidthNumber(utf8))
        return text;
    return QString::fromStdString(toHalfWidthNumber(utf8));
}

void keepOnOneLine(QLineEdit *box)
{
    box->setValidator(new OneLineValidator(box));
}

void takeHalfWidthNumbers(QLineEdit *box)
{
    // Every edit of the user's (a key, an input method's commit, a paste, a drop) ends in
    // textEdited with the whole text; text set by the program and a preedit do not.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString ascii = halfWidthNumber(text);
        if (ascii != text)
            replaceText(box, ascii);
    });
}

void takeHalfWidthNumbers(QPlainTextEdit *box)
{
    // The document holds only committed text; a preedit lives in the layout beside it. So every
    // change of the document is input, and a conversion joins the edit that brought it. Each
    // line is one value.
    QTextDocument *document = box->document();
    QObject::connect(
        document, &QTextDocument::contentsChange, box, [document](int position, int, int added) {
            QTextBlock block = document->findBlock(position);
            const QTextBlock last = document->findBlock(position + added);
            for (; block.isValid(); block = block.next()) {
                const QString text = block.text();
                const QString ascii = halfWidthNumber(text);
                if (ascii != text) {
                    QTextCursor cursor(block);
                    cursor.joinPreviousEditBlock();
                    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                    cursor.insertText(ascii);
                    cursor.endEditBlock();
                }
                if (block == last)
                    break;
            }
        });
}

void keepWithinAFileLine(QLineEdit *box, QWidget *window)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box, window](const QString &text) {
        const std::string utf8 = text.toStdString();
        const BoxText fit = fitInBox(utf8);
        if (!fit.cut)
            return;
        const int cursor = box->cursorPosition();
        const QString kept = QString::fromStdString(fit.text);
        box->setText(kept);
        box->setCursorPosition(std::min(cursor, int(kept.size())));
        showMessage(window, boxTextCutMessage(1));
    });
}

void wrapLongLinesAnywhere(QPlainTextEdit *box)
{
    // Short lines keep the designed wrapping; the mode changes before the new text is laid out.
    constexpr int kLongLine = 256;
    QTextDocument *document = box->document();
    QObject::connect(document, &QTextDocument::contentsChange, box, [box, document] {
        int longest = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            longest = std::max(longest, block.length());
        const QTextOption::WrapMode mode = longest > kLongLine
                                               ? QTextOption::WrapAnywhere
                                               : QTextOption::WrapAtWordBoundaryOrAnywhere;
        if (box->wordWrapMode() != mode)
            box->setWordWrapMode(mode);
    });
}

void passFileDropsToWindow(QWidget *box)
{
    box->installEventFilter(new FileDropsToWindow(box));
}

} // namespace soukan
