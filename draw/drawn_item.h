// The record of what a surface drew, so that tests can state what a command drew.
#pragma once

#include "draw/palette.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <variant>

namespace soukan {

// A text as written: its top left corner in twips, the text (numbers already formatted),
// and the look it was written in.
struct DrawnText
{
    QPointF position;
    QString text;
    QColor colour;
    float fontSize = 0.0f;
    bool bold = false;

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

using DrawnItem = std::variant<DrawnText, DrawnLine, DrawnCircle>;

} // namespace soukan
