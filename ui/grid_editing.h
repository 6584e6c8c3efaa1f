// Spreadsheet editing of the data grid: paste of cells, a copy of the data set, and one step of
// undo for a change of the whole grid (a paste, a drop, データ新規入力, データ読み込み).
#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class QLineEdit;
class QPoint;

namespace soukan {

// Lives on the grid's window and watches its 120 boxes: Ctrl+V, Shift+Insert, the context
// menu's 「貼り付け」 and a dropped text paste like a spreadsheet; 「データ全体をコピー」 copies
// the data set; Ctrl+Z right after a paste (or a change made through changeWholeGrid) gives the
// grid back as it was.
class GridEditing : public QObject
{
public:
    // `fileName` (may be null) is given back with the grid: a clear empties it, a drop names it.
    GridEditing(const QVector<QLineEdit *> &boxes, QWidget *window, QLineEdit *fileName = nullptr);

    // Pastes the text into the grid from box `box` on, as the clipboard's text would be.
    void paste(int box, const QString &text);
    // Runs a command that changes the whole grid; undo then gives back the grid as it was before
    // it, if it changed anything. A change inside another counts as part of the outer one.
    void changeWholeGrid(const std::function<void()> &change);
    // Takes the last paste or whole change back, if nothing has changed the grid since.
    bool undo();
    bool canUndo() const { return m_before.has_value(); }
    // Told whenever canUndo may have changed.
    void setUndoChanged(std::function<void(bool)> changed) { m_undoChanged = std::move(changed); }
    // The data set onto the clipboard as a table of two columns.
    void copyDataSet() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList texts() const;
    void setTexts(const QStringList &texts);
    void showMenu(int box, const QPoint &globalPos);

    // The grid's texts, the file name's last.
    struct Snapshot
    {
        QStringList grid;
        QString fileName;
        bool operator==(const Snapshot &) const = default;
    };
    Snapshot snapshot() const;
    void setBefore(std::optional<Snapshot> before);

    QVector<QLineEdit *> m_boxes;
    QWidget *m_window = nullptr;
    QLineEdit *m_fileName = nullptr;
    std::optional<Snapshot> m_before; // the grid before the last change, while undoable
    int m_changing = 0;               // the grid is being changed by a command or its undo
    std::function<void(bool)> m_undoChanged;
};

} // namespace soukan
