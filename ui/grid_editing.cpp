// The grid's paste, copy and undo; the cell rules are data/paste, the words views/messages.
#include "ui/grid_editing.h"

#include "data/grid.h"
#include "data/paste.h"
#include "ui/message_box.h"
#include "ui/window_builder.h"
#include "views/messages.h"
#include "views/window_texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace soukan {

// Gives a set of line edits spreadsheet paste, copying of the whole data set and a one-step undo,
// by filtering their events instead of subclassing them. The undo state is a single snapshot of
// the grid and the file name, taken by changeWholeGrid before a change. A counter marks changes
// made by code; a text change while it is 0 counts as typing and drops the snapshot. Paste and the
// window's loads and clears all go through changeWholeGrid, and undo uses the snapshot up.
GridEditing::GridEditing(const QVector<QLineEdit *> &boxes, QWidget *window, QLineEdit *fileName)
    : QObject(window), m_boxes(boxes), m_window(window), m_fileName(fileName)
{
    for (QLineEdit *box : m_boxes) {
        box->installEventFilter(this);
        // Any other change of the grid (typing in a box) ends what can be undone.
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (m_changing == 0)
                setBefore(std::nullopt);
        });
    }
}

GridEditing::Snapshot GridEditing::snapshot() const
{
    return {texts(), m_fileName ? m_fileName->text() : QString()};
}

void GridEditing::setBefore(std::optional<Snapshot> before)
{
    // The callback fires only when undo becomes possible or impossible; replacing one snapshot by
    // another stays silent.
    const bool could = m_before.has_value();
    m_before = std::move(before);
    if (m_undoChanged && could != m_before.has_value())
        m_undoChanged(m_before.has_value());
}

void GridEditing::changeWholeGrid(const std::function<void()> &change)
{
    // A change within a change joins the outer one. A dropped file sets the name and then loads,
    // and the inner call must not take a snapshot that already has the new name.
    if (m_changing > 0) {
        change();
        return;
    }
    const Snapshot before = snapshot();
    ++m_changing;
    change();
    --m_changing;
    // A load that failed changed nothing and leaves the last change undoable.
    if (!(snapshot() == before))
        setBefore(before);
}

QStringList GridEditing::texts() const
{
    QStringList texts;
    for (const QLineEdit *box : m_boxes)
        texts.append(box->text());
    return texts;
}

void GridEditing::setTexts(const QStringList &texts)
{
    // value gives an empty string past the end of the list, so a short list empties the remaining
    // boxes.
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(texts.value(i));
}

void GridEditing::paste(int box, const QString &text)
{
    const std::string utf8 = text.toStdString();
    // Text that is not a spreadsheet block goes into this one box at the cursor, replacing any
    // selection; a block is spread over the grid from this box on.
    if (!isSpreadsheetText(utf8)) {
        if (text.isEmpty())
            return;
        // The box's own rules judge its whole text, as after typing.
        changeWholeGrid([&] { m_boxes[box]->insert(text); });
        return;
    }
    // This only works out which box gets which text, so an error leaves the grid and the undo step
    // untouched.
    const GridPaste cells = pasteIntoGrid(utf8, std::size_t(box));
    if (cells.error) {
        showMessage(m_window, pasteErrorMessage(*cells.error));
        return;
    }
    // The old texts have to be collected before the paste writes over them, as dataSetEndInPaste
    // needs them beside the new cells.
    std::vector<std::string> before;
    for (const QLineEdit *edit : m_boxes)
        before.push_back(edit->text().toStdString());
    const std::optional<std::size_t> end = dataSetEndInPaste(cells, std::move(before));
    changeWholeGrid([&] {
        for (const PastedCell &cell : cells.cells)
            m_boxes[int(cell.box)]->setText(QString::fromStdString(cell.text));
    });
    // The messages wait until the cells are in place, and one paste can show several of them in
    // turn.
    if (end)
        showMessage(m_window, pasteEndsDataSetMessage(int(*end)));
    if (cells.rowsLeftOut > 0)
        showMessage(m_window, pasteRowsLeftOutMessage(int(cells.rowsLeftOut)));
    if (cells.cellsCut > 0)
        showMessage(m_window, boxTextCutMessage(int(cells.cellsCut)));
}

bool GridEditing::undo()
{
    if (!m_before)
        return false;
    // The counter is raised by hand, since changeWholeGrid would store the state being undone as a
    // new snapshot. It also keeps m_before alive: at 0, the first box restored would clear the
    // snapshot while it is still being read.
    ++m_changing;
    setTexts(m_before->grid);
    if (m_fileName)
        m_fileName->setText(m_before->fileName);
    --m_changing;
    setBefore(std::nullopt);
    return true;
}

void GridEditing::copyDataSet() const
{
    std::vector<std::string> boxes;
    for (const QLineEdit *box : m_boxes)
        boxes.push_back(box->text().toStdString());
    // gridDataSet picks the same lines that saving would, so boxes after the end of the data set
    // are not copied.
    QApplication::clipboard()->setText(QString::fromStdString(dataSetAsTable(gridDataSet(boxes))));
}

bool GridEditing::eventFilter(QObject *watched, QEvent *event)
{
    // An object that is not one of the boxes gives -1 and its event passes through.
    const int box = int(m_boxes.indexOf(qobject_cast<QLineEdit *>(watched)));
    if (box < 0)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste(box, QApplication::clipboard()->text());
            // True stops the line edit from pasting the same text a second time.
            return true;
        }
        // With no snapshot, undo returns false and the key goes on to the box's own undo of
        // typing.
        return key->matches(QKeySequence::Undo) && undo();
    }
    case QEvent::ContextMenu:
        showMenu(box, static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Qt's drag enter and drag move events derive from QDropEvent, so one cast serves all
        // three.
        auto *drop = static_cast<QDropEvent *>(event);
        const QMimeData *data = drop->mimeData();
        if (data && data->hasUrls()) {
            // Files go on to the window, which loads them.
            event->ignore();
            // True keeps the box from inserting the file's address as text, while the ignored
            // event can still reach the window.
            return true;
        }
        // Drags still under way and drops of plain text are left to the line edit itself.
        if (event->type() != QEvent::Drop || !data || !data->hasText() ||
            !isSpreadsheetText(data->text().toStdString()))
            return false;
        paste(box, data->text());
        // Reported as a copy, so that a source offering a move does not delete its own cells.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}

void GridEditing::showMenu(int box, const QPoint &globalPos)
{
    QLineEdit *edit = m_boxes[box];
    const auto shortcut = [](QKeySequence::StandardKey key) {
        // Qt shows what follows the tab in the menu's shortcut column; it is only text and does
        // not bind the key.
        return QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    };
    const bool writable = !edit->isReadOnly();
    const bool selected = edit->hasSelectedText();

    // popup returns at once, so the menu has to live on the heap and delete itself when closed.
    auto *menu = new QMenu(edit);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *undo = menu->addAction(qtText(texts::kUndo) + shortcut(QKeySequence::Undo));
    undo->setEnabled(m_before.has_value() || edit->isUndoAvailable());
    // As with the key, the grid's undo goes first and the box's own typing undo is the fallback.
    // The local action hides the method, hence this->undo().
    connect(undo, &QAction::triggered, edit, [this, edit] {
        if (!this->undo())
            edit->undo();
    });
    QAction *redo = menu->addAction(qtText(texts::kRedo) + shortcut(QKeySequence::Redo));
    redo->setEnabled(edit->isRedoAvailable());
    connect(redo, &QAction::triggered, edit, &QLineEdit::redo);
    menu->addSeparator();
    QAction *cut = menu->addAction(qtText(texts::kCut) + shortcut(QKeySequence::Cut));
    cut->setEnabled(writable && selected);
    connect(cut, &QAction::triggered, edit, &QLineEdit::cut);
    QAction *copy = menu->addAction(qtText(texts::kCopy) + shortcut(QKeySequence::Copy));
    copy->setEnabled(selected);
    connect(copy, &QAction::triggered, edit, &QLineEdit::copy);
    QAction *paste = menu->addAction(qtText(texts::kPaste) + shortcut(QKeySequence::Paste));
    paste->setEnabled(writable && !QApplication::clipboard()->text().isEmpty());
    // The clipboard is read again when the entry is chosen, as it may have changed while the menu
    // was open.
    connect(paste, &QAction::triggered, this,
            [this, box] { this->paste(box, QApplication::clipboard()->text()); });
    QAction *erase = menu->addAction(qtText(texts::kDelete));
    erase->setEnabled(writable && selected);
    connect(erase, &QAction::triggered, edit, &QLineEdit::del);
    menu->addSeparator();
    QAction *all = menu->addAction(qtText(texts::kSelectAll) + shortcut(QKeySequence::SelectAll));
    all->setEnabled(!edit->text().isEmpty());
    connect(all, &QAction::triggered, edit, &QLineEdit::selectAll);
    menu->addSeparator();
    QAction *copyAll = menu->addAction(qtText(texts::kCopyWholeData));
    connect(copyAll, &QAction::triggered, this, &GridEditing::copyDataSet);
    menu->popup(globalPos);
}

} // namespace soukan
