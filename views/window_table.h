// The designed windows as data: each window's size, caption and colours, and each control's
// designed name, kind, place in twips, caption, font, colours, alignment, tab index, access key
// and accessible name. The desktop builds its Qt windows from these tables and the browser its
// pages; neither places a control by its own code.
#pragma once

#include "views/display_list.h"

#include <optional>
#include <string>
#include <vector>

namespace soukan {

// A rectangle in twips: left and top from the window's (or the picture box's) top left corner.
struct TwipRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TwipRect &) const = default;
};

enum class ControlKind
{
    Label,         // a caption, optionally bordered
    CommandButton, // a button; Enter presses it while it has the focus
    TextBox,       // a single-line text box
    MultiLineBox,  // a multi-line text box (相関図's xxmax)
    PictureBox,    // a drawing surface, or a bitmap shown at its own size
    Shape,         // a filled or outlined rectangle, or a rounded one, painted below the controls
    DriveList,     // the drive chooser
    DirList,       // the folder list
    FileList,      // the file list
    Line,          // a line inside a picture box (`container`): from (left, top) by (width, height)
};

enum class HorizontalAlignment
{
    Left,
    Centre,
    Right
};

// How a shape is painted: a fill (unset for an outline that lets what lies beneath show
// through) and a border of a width in pixels inside its bounds.
struct ShapeLook
{
    std::optional<Rgb> fill;
    Rgb border;
    int borderWidth = 1;
    bool rounded = false;
    // The border in the platform's window-text colour rather than `border`.
    bool windowTextBorder = false;

    bool operator==(const ShapeLook &) const = default;
};

struct ControlRow
{
    // The designed name, as the code and `data-name` in the browser use it: "Text1(0)",
    // "Command1", "Picture1".
    std::string name;
    ControlKind kind = ControlKind::Label;
    TwipRect place;
    // UTF-8; an access key is marked by "&" before its letter, as in "終了(&E)".
    std::string caption;
    // Unset: the platform's default face and size (a picture box then writes in the Japanese
    // default face).
    std::optional<FontSpec> font;
    // Unset: the platform's default colours.
    std::optional<Rgb> foreground;
    std::optional<Rgb> background;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    bool bordered = false;
    bool wraps = false;
    std::optional<ShapeLook> shape;
    // Position in the window's tab chain, from 0; unset for a control that takes no focus.
    std::optional<int> tabIndex;
    // The letter after "&" in the caption, upper case; 0 for none.
    char accessKey = 0;
    // What a screen reader reads; empty where the caption says it.
    std::string accessibleName;
    std::string toolTip;
    // A text box that asks for single-byte (Latin) input when it gets the focus.
    bool latinInput = false;
    // A line's picture box; empty for a control of the window itself.
    std::string container;
    // The bitmap a picture box shows when the window opens.
    std::optional<PictureId> picture;
};

struct WindowTable
{
    // The designed name: "Form1" … "Form4".
    std::string name;
    std::string caption;
    // The window's place on the screen in twips (its width and height are the client area).
    TwipRect place;
    // False: only the size is designed, the window manager places the window.
    bool placed = true;
    Rgb background;
    // In creation order: bottom to top, panels first.
    std::vector<ControlRow> controls;
};

} // namespace soukan
