// Spreadsheet editing of the data grid: paste of cells, a copy of the data set, undo of a paste.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVector>

#include <optional>

class QLineEdit;
class QPoint;

namespace soukan {

// Lives on the grid's window and watches its 120 boxes: Ctrl+V, Shift+Insert, the context
// menu's 「貼り付け」 and a dropped text paste like a spreadsheet; 「データ全体をコピー」 copies
// the data set; Ctrl+Z right after a paste gives the grid back as it was.
class GridEditing : public QObject
{
public:
    GridEditing(const QVector<QLineEdit *> &boxes, QWidget *window);

    // Pastes the text into the grid from box `box` on, as the clipboard's text would be.
    void paste(int box, const QString &text);
    // Takes the last paste back, if nothing has changed the grid since.
    bool undoPaste();
    // The data set onto the clipboard as a table of two columns.
    void copyDataSet() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList texts() const;
    void setTexts(const QStringList &texts);
    void showMenu(int box, const QPoint &globalPos);

    QVector<QLineEdit *> m_boxes;
    QWidget *m_window = nullptr;
    std::optional<QStringList> m_beforePaste; // the grid before the last paste, while undoable
    bool m_changing = false;                  // the grid is being changed by a paste or its undo
};

} // namespace soukan
