// One row, one widget: the kind decides the class, the row everything the widget shows.
#include "ui/window_builder.h"

#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "ui/designed_controls.h"
#include "ui/designed_window.h"
#include "ui/dir_list_box.h"
#include "ui/drive_list_box.h"
#include "ui/file_list_box.h"
#include "ui/held_keys.h"
#include "ui/twips.h"
#include "views/window_table.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace soukan {
namespace {

QColor qtColour(const Rgb &colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

QRect qtPlace(const TwipRect &place)
{
    return twipsRect(place.left, place.top, place.width, place.height);
}

Qt::Alignment qtAlignment(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case HorizontalAlignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case HorizontalAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QColor windowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}

QWidget *makeShape(QWidget *window, const ControlRow &row)
{
    const ShapeLook &look = *row.shape;
    const QColor border = look.windowTextBorder ? windowText() : qtColour(look.border);
    QWidget *shape =
        look.fill ? static_cast<QWidget *>(new FilledShape(window, qtColour(*look.fill), border,
                                                           look.borderWidth, look.rounded))
                  : new OutlineShape(window, border, look.borderWidth);
    return placeControl(shape, qtText(row.name), qtPlace(row.place));
}

QWidget *makeLabelRow(QWidget *window, const ControlRow &row)
{
    LabelLook look;
    if (row.font)
        look.font = qtFont(*row.font);
    if (row.foreground)
        look.text = qtColour(*row.foreground);
    if (row.background)
        look.background = qtColour(*row.background);
    look.alignment = qtAlignment(row.alignment);
    look.bordered = row.bordered;
    look.wraps = row.wraps;
    return makeLabel(window, qtText(row.name), qtPlace(row.place), qtText(row.caption), look);
}

QWidget *makeMultiLineBox(QWidget *window, const ControlRow &row)
{
    auto *box = placeControl(new QPlainTextEdit(window), qtText(row.name), qtPlace(row.place));
    // Enter starts a new line here, but Tab still leads on to the next box.
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // At 18 pixels high the usual margins would leave no room for a line of text.
    box->document()->setDocumentMargin(1);
    return box;
}

QWidget *makePictureRow(QWidget *window, const ControlRow &row)
{
    // A box without a designed colour shows the platform's button face, as such boxes do.
    const QColor background = row.background ? qtColour(*row.background)
                                             : QApplication::palette().color(QPalette::Button);
    // Without a font of its own a box writes in the Japanese default face.
    QWidget *box =
        makePictureControl(window, qtText(row.name), qtPlace(row.place), background,
                           row.font ? std::optional<QFont>(qtFont(*row.font)) : std::nullopt);
    if (row.picture)
        qobject_cast<PictureBox *>(box)->setPicture(*row.picture);
    return box;
}

QWidget *makeControl(QWidget *window, const ControlRow &row)
{
    const QString name = qtText(row.name);
    const QRect place = qtPlace(row.place);
    switch (row.kind) {
    case ControlKind::Shape:
        return makeShape(window, row);
    case ControlKind::Label:
        return makeLabelRow(window, row);
    case ControlKind::CommandButton:
        return makeButton(window, name, place, qtText(row.caption));
    case ControlKind::TextBox:
        return makeTextBox(window, name, place);
    case ControlKind::MultiLineBox:
        return makeMultiLineBox(window, row);
    case ControlKind::PictureBox:
        return makePictureRow(window, row);
    case ControlKind::DriveList:
        return placeControl(new DriveListBox(window), name, place);
    case ControlKind::DirList:
        return placeControl(new DirListBox(window), name, place);
    case ControlKind::FileList:
        return placeControl(new FileListBox(window), name, place);
    case ControlKind::Line:
        break;
    }
    return nullptr;
}

} // namespace

QColor windowBackground(const WindowTable &table)
{
    return qtColour(table.background);
}

void setUpWindow(QWidget *window, const WindowTable &table)
{
    const QRect place = qtPlace(table.place);
    if (table.placed)
        setUpWindow(window, qtText(table.name), qtText(table.caption), place);
    else
        setUpWindow(window, qtText(table.name), qtText(table.caption), place.size());
}

BuiltControls buildControls(QWidget *window, const WindowTable &table)
{
    BuiltControls built;
    std::vector<std::pair<int, QWidget *>> tabbed;
    auto *heldKeys = new HeldAccessKeys(window);
    for (const ControlRow &row : table.controls) {
        if (row.kind == ControlKind::Line) {
            // A line of a picture box: painted above its drawing, in the box's twips.
            if (QWidget *box = built.byName.value(qtText(row.container)))
                addPictureLine(box,
                               QLineF(row.place.left, row.place.top,
                                      row.place.left + row.place.width,
                                      row.place.top + row.place.height),
                               qtColour(row.shape->border), row.shape->borderWidth);
            continue;
        }
        QWidget *control = makeControl(window, row);
        control->installEventFilter(heldKeys);
        if (!row.toolTip.empty())
            control->setToolTip(qtText(row.toolTip));
        if (!row.accessibleName.empty())
            control->setAccessibleName(qtText(row.accessibleName));
        // Values are typed as single-byte characters. Qt cannot switch an input method off;
        // asking for Latin input is as far as the platform goes.
        if (row.latinInput)
            control->setInputMethodHints(Qt::ImhPreferLatin);
        built.byName.insert(qtText(row.name), control);
        if (row.tabIndex)
            tabbed.emplace_back(*row.tabIndex, control);
    }
    std::stable_sort(tabbed.begin(), tabbed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[index, control] : tabbed)
        built.tabChain.append(control);
    // The chain is a ring: once every control is in it, the last leads back to the first.
    setTabChain(built.tabChain);
    return built;
}

} // namespace soukan
