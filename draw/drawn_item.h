// The display list: every operation a surface performed, in order, with the settings it used.
#pragma once

#include "draw/palette.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

#include <variant>
#include <vector>

namespace soukan {

// The whole drawing area filled with the background colour (a picture box's clear).
struct DrawnErase
{
    QColor colour;

    bool operator==(const DrawnErase &) const = default;
};

// A bitmap at its own pixel size, its top left corner in twips.
struct DrawnPicture
{
    QPointF position;
    QImage image;

    bool operator==(const DrawnPicture &) const = default;
};

// A text as written: its top left corner in twips, the text (numbers already formatted),
// and the look it was written in; `font` is the exact font, face included.
struct DrawnText
{
    QPointF position;
    QString text;
    QColor colour;
    float fontSize = 0.0f;
    bool bold = false;
    QFont font = QFont();

    bool operator==(const DrawnText &) const = default;
};

// A line as drawn; `style` is the effective one (a `Dot` line wider than 1 pixel is `Solid`).
struct DrawnLine
{
    QPointF from;
    QPointF to;
    QColor colour;
    int width = 1;
    LineStyle style = LineStyle::Solid;

    bool operator==(const DrawnLine &) const = default;
};

// A circle outline as drawn; `style` is the effective one, as for lines.
struct DrawnCircle
{
    QPointF centre;
    float radius = 0.0f;
    QColor colour;
    int width = 1;
    LineStyle style = LineStyle::Solid;

    bool operator==(const DrawnCircle &) const = default;
};

using DrawnItem = std::variant<DrawnErase, DrawnPicture, DrawnText, DrawnLine, DrawnCircle>;
using DisplayList = std::vector<DrawnItem>;

} // namespace soukan
