// The rows say what each widget must show; the widget is read back through Qt.
#include "support/window_table_check.h"

#include "draw/picture_box.h"
#include "views/window_table.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <algorithm>

namespace soukan::test {
namespace {

// Compares the widgets of a built window with the values its design gives, after small helpers
// have turned twips, colours, alignments and UTF-8 text into Qt types. checkBuiltAsTable checks
// the window itself, passes each row that has a widget to checkRow, and then follows the focus
// chain; checkDesignedFigures checks only places and captions. QCOMPARE and QVERIFY2 record a
// failure and return from the function they stand in, so a caller that must stop as well has to
// ask QTest::currentTestFailed.
QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

QRect pixels(const TwipRect &place)
{
    // 15 twips make a pixel at 96 dpi. Each value is divided by itself and its fraction dropped:
    // left 100 and width 100 give 6 and 6, so the right edge is at 12, though 200 / 15 would be
    // 13.
    return {place.left / 15, place.top / 15, place.width / 15, place.height / 15};
}

QColor colour(const Rgb &rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

Qt::Alignment alignment(HorizontalAlignment horizontal)
{
    switch (horizontal) {
    case HorizontalAlignment::Centre:
        return Qt::AlignHCenter;
    case HorizontalAlignment::Right:
        return Qt::AlignRight;
    case HorizontalAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

void checkRow(QWidget *window, const ControlRow &row)
{
    const QString name = text(row.name);
    QWidget *widget = window->findChild<QWidget *>(name);
    // This stops the row when no widget has its name, before the pointer is used below.
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), pixels(row.place));
    // The font, and the colours below, are compared only where the row sets them.
    if (row.font) {
        QCOMPARE(widget->font().pointSizeF(), row.font->points);
        QCOMPARE(widget->font().bold(), row.font->bold);
        QCOMPARE(widget->font().italic(), row.font->italic);
        QCOMPARE(widget->font().family(), text(row.font->family));
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), text(row.caption));
        // The mask leaves out the vertical flags, which the table's alignment does not describe.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, alignment(row.alignment));
        QCOMPARE(label->wordWrap(), row.wraps);
        if (row.foreground)
            QCOMPARE(label->palette().color(QPalette::WindowText), colour(*row.foreground));
        if (row.background)
            QCOMPARE(label->palette().color(QPalette::Window), colour(*row.background));
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        QCOMPARE(button->text(), text(row.caption));
        // A capital letter has the same value as its Qt::Key, so an access key of 'F' expects
        // Alt+F.
        if (row.accessKey)
            QCOMPARE(button->shortcut(), QKeySequence(Qt::ALT | Qt::Key(row.accessKey)));
    }
    if (auto *box = qobject_cast<PictureBox *>(widget))
        QCOMPARE(box->picture(), row.picture);
    // The tool tip is compared even when the row has none, so an unexpected one fails. An
    // accessible name is compared only where the row gives one.
    QCOMPARE(widget->toolTip(), text(row.toolTip));
    if (!row.accessibleName.empty())
        QCOMPARE(widget->accessibleName(), text(row.accessibleName));
    QCOMPARE(widget->inputMethodHints().testFlag(Qt::ImhPreferLatin), row.latinInput);
}

} // namespace

void checkBuiltAsTable(QWidget *window, const WindowTable &table)
{
    QCOMPARE(window->objectName(), text(table.name));
    QCOMPARE(window->windowTitle(), text(table.caption));
    QCOMPARE(window->size(), pixels(table.place).size());
    // The position counts only for a table marked `placed`; the size is checked for every table.
    if (table.placed)
        QCOMPARE(window->geometry().topLeft(), pixels(table.place).topLeft());

    std::vector<const ControlRow *> tabbed;
    for (const ControlRow &row : table.controls) {
        if (row.kind == ControlKind::Line)
            continue; // painted by its picture box, no widget of its own
        checkRow(window, row);
        // A failure in checkRow returns only from checkRow. Without this test the loop would go on
        // to the next row, and the log would not name the row that failed.
        if (QTest::currentTestFailed()) {
            qWarning("row %s", row.name.c_str());
            return;
        }
        // The pointers refer to rows inside `table.controls`, which stays unchanged for the whole
        // check.
        if (row.tabIndex)
            tabbed.push_back(&row);
    }

    // Tab from each control leads to the one with the next index, the last back to the first.
    std::sort(tabbed.begin(), tabbed.end(),
              [](const ControlRow *a, const ControlRow *b) { return *a->tabIndex < *b->tabIndex; });
    for (std::size_t i = 0; i < tabbed.size(); ++i) {
        // After sorting, the indices must run 0, 1, 2 … without gap or duplicate: 0, 1, 1 fails at
        // i = 2.
        QCOMPARE(*tabbed[i]->tabIndex, int(i));
        QWidget *from = window->findChild<QWidget *>(text(tabbed[i]->name));
        QWidget *next = from->nextInFocusChain();
        // Widgets that are no row (a list's own parts, a focus frame) lie between.
        const auto isRow = [&tabbed](const QWidget *widget) {
            return std::any_of(tabbed.begin(), tabbed.end(), [widget](const ControlRow *row) {
                return text(row->name) == widget->objectName();
            });
        };
        // The focus chain is a ring, so the walk ends at `from` at the latest, when no other row
        // is in it.
        while (next != from && !isRow(next))
            next = next->nextInFocusChain();
        // The remainder closes the circle: of three rows, i = 2 expects row 0. A single row
        // expects itself, which is where the walk above ends.
        const QString expected = text(tabbed[(i + 1) % tabbed.size()]->name);
        QVERIFY2(next->objectName() == expected,
                 qPrintable(text(tabbed[i]->name) + " → " + next->objectName()));
    }
}

void checkDesignedFigures(QWidget *window, const std::vector<DesignedFigure> &figures)
{
    for (const DesignedFigure &figure : figures) {
        const QRect expected(figure.left / 15, figure.top / 15, figure.width / 15,
                             figure.height / 15);
        // An empty name stands for the window, of which only the size is compared, not the
        // position.
        if (!*figure.control) {
            QCOMPARE(window->size(), expected.size());
            continue;
        }
        QWidget *widget = window->findChild<QWidget *>(QString::fromUtf8(figure.control));
        QVERIFY2(widget, figure.control);
        QCOMPARE(widget->geometry(), expected);
        // Without a caption the figure is a check of the place alone.
        if (figure.caption.isEmpty())
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), figure.caption);
        else if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), figure.caption);
    }
}

} // namespace soukan::test
