// Input rules of the text boxes, as a validator and event filters on Qt's own boxes.
#include "ui/box_input.h"

#include "data/full_width.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>

namespace soukan {
namespace {

bool hasFullWidth(const QString &text)
{
    return hasFullWidthNumber(text.toStdString());
}

// A validator runs on every change of a line box, setText included, so it is the one place
// where a line break cannot slip past.
class OneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        if (!input.contains(QLatin1Char('\n')) && !input.contains(QLatin1Char('\r')))
            return Acceptable;
        const qsizetype before = input.size();
        input = QString::fromStdString(onOneLine(input.toStdString()));
        // The cursor keeps its distance from the end, where a paste leaves it.
        pos = int(std::max<qsizetype>(0, input.size() - (before - pos)));
        return Acceptable;
    }
};

// Each conversion keeps the length in UTF-16 units, so positions in events stay valid.
class HalfWidthInput : public QObject
{
public:
    explicit HalfWidthInput(QWidget *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box)
            return false;
        switch (event->type()) {
        case QEvent::InputMethod:
            return inputMethod(static_cast<QInputMethodEvent *>(event));
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::Drop:
            return drop(static_cast<QDropEvent *>(event));
        case QEvent::ContextMenu:
            return contextMenu(static_cast<QContextMenuEvent *>(event));
        default:
            return false;
        }
    }

private:
    QLineEdit *lineBox() const { return qobject_cast<QLineEdit *>(m_box); }

    void insertClipboard() const
    {
        const QString text = halfWidthNumber(QApplication::clipboard()->text());
        if (QLineEdit *box = lineBox())
            box->insert(text);
    }

    bool inputMethod(QInputMethodEvent *event) const
    {
        // Only the commit string is input; the preedit is what the user is still composing.
        if (!hasFullWidth(event->commitString()))
            return false;
        QInputMethodEvent committed(event->preeditString(), event->attributes());
        committed.setCommitString(halfWidthNumber(event->commitString()), event->replacementStart(),
                                  event->replacementLength());
        QCoreApplication::sendEvent(m_box, &committed);
        event->setAccepted(committed.isAccepted());
        return true;
    }

    bool keyPress(QKeyEvent *event) const
    {
        if (lineBox() && event->matches(QKeySequence::Paste)) {
            insertClipboard();
            return true;
        }
        if (!hasFullWidth(event->text()))
            return false;
        QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(),
                        halfWidthNumber(event->text()), event->isAutoRepeat(),
                        quint16(event->count()));
        QCoreApplication::sendEvent(m_box, &typed);
        event->setAccepted(typed.isAccepted());
        return true;
    }

    bool drop(QDropEvent *event) const
    {
        const QMimeData *data = event->mimeData();
        if (!data || data->hasUrls() || !data->hasText() || !hasFullWidth(data->text()))
            return false;
        QMimeData converted;
        converted.setText(halfWidthNumber(data->text()));
        QDropEvent dropped(event->position(), event->possibleActions(), &converted,
                           event->buttons(), event->modifiers());
        QCoreApplication::sendEvent(m_box, &dropped);
        event->setDropAction(dropped.dropAction());
        event->setAccepted(dropped.isAccepted());
        return true;
    }

    bool contextMenu(QContextMenuEvent *event) const
    {
        QLineEdit *box = lineBox();
        if (!box)
            return false;
        QMenu *menu = box->createStandardContextMenu();
        // Qt's own paste would insert the clipboard as it is. Its action is known by its text.
        const QString pasteText = QLineEdit::tr("&Paste");
        for (QAction *action : menu->actions()) {
            if (action->text() != pasteText && !action->text().startsWith(pasteText + u'\t'))
                continue;
            disconnect(action, &QAction::triggered, box, nullptr);
            connect(action, &QAction::triggered, this, &HalfWidthInput::insertClipboard);
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    QWidget *m_box;
};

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
    if (!hasFullWidth(text))
        return text;
    return QString::fromStdString(toHalfWidthNumber(text.toStdString()));
}

void keepOnOneLine(QLineEdit *box)
{
    box->setValidator(new OneLineValidator(box));
}

void takeHalfWidthNumbers(QLineEdit *box)
{
    box->installEventFilter(new HalfWidthInput(box));
}

void takeHalfWidthNumbers(QPlainTextEdit *box)
{
    // The document holds only committed text; a preedit lives in the layout beside it. So every
    // change of the document is input, and a conversion joins the edit that brought it.
    QTextDocument *document = box->document();
    QObject::connect(
        document, &QTextDocument::contentsChange, box, [document](int position, int, int added) {
            if (added <= 0)
                return;
            // The inserted range in one edit: an edit per character laid the line out again
            // each time, so a paste cost the square of its length.
            QTextCursor cursor(document);
            cursor.setPosition(position);
            cursor.setPosition(std::min(position + added, document->characterCount() - 1),
                               QTextCursor::KeepAnchor);
            const QString inserted = cursor.selectedText();
            const QString ascii = halfWidthNumber(inserted);
            if (ascii == inserted)
                return;
            qsizetype first = 0;
            while (inserted[first] == ascii[first])
                ++first;
            qsizetype last = inserted.size() - 1;
            while (inserted[last] == ascii[last])
                --last;
            // Only the converted run is replaced; the line breaks inside it stay breaks.
            const QString run = ascii.mid(first, last - first + 1)
                                    .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            cursor.joinPreviousEditBlock();
            cursor.setPosition(position + int(first));
            cursor.setPosition(position + int(last) + 1, QTextCursor::KeepAnchor);
            cursor.insertText(run);
            cursor.endEditBlock();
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
