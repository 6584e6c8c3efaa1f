// The 5 x 5 table in twips of the drawing surface: cells 1600 wide and 800 high from (500, 1000),
// the class labels in the first column and the last row.
#include "views/correlation_table.h"

#include "views/number_format.h"
#include "views/palette.h"
#include "views/surface.h"

#include <array>
#include <cstdint>
#include <string>

namespace soukan {

// Turns the range texts and the work file into class counts and draws them as a ruled table on any
// surface. readCorrelationTable ends with either a problem or the counts; drawCorrelationTable
// takes the same struct, draws the rules in both cases and stops there when a problem is set. The
// bounds are not stored: drawing works them out again from the stored ranges and hands them to the
// two label functions.
std::string xClassLabel(const ClassBounds &bounds, int i)
{
    // The class number is used as the index unchanged, so i must lie in 1 to 5 and element 0 is
    // not a label.
    const std::string lower = formatNumberForJoin(bounds.a[static_cast<std::size_t>(i)]);
    if (i < kClassCount)
        return lower + "～";
    return lower + "～" + formatNumberForJoin(bounds.xmax);
}

std::string yClassLabel(const ClassBounds &bounds, int j)
{
    const std::string lower = formatNumberForJoin(bounds.b[static_cast<std::size_t>(j)]);
    if (j < kClassCount)
        return lower + "～";
    return lower + "～" + formatNumberForJoin(bounds.ymax);
}

CorrelationTable readCorrelationTable(const RangeTexts &ranges)
{
    const ViewInput input = readViewInput(ranges);
    CorrelationTable table{input.x, input.y.range, {}, {}};
    // Class bounds that are not all finite would be labelled NAN and INF and count nothing.
    if (!input.y.outOfRange) {
        // These are the values the labels will show: the lower bounds of the five classes and the
        // upper limit. They are judged before viewProblem is asked, so a label fault is reported
        // ahead of a problem with reading the pairs.
        const ClassBounds bounds = classBounds(table.x, table.y);
        const std::array<double, 6> xLabels = {bounds.a[1], bounds.a[2], bounds.a[3],
                                               bounds.a[4], bounds.a[5], bounds.xmax};
        const std::array<float, 6> yLabels = {bounds.b[1], bounds.b[2], bounds.b[3],
                                              bounds.b[4], bounds.b[5], bounds.ymax};
        const RangeLabelFaults faults{xRangeFault(table.x, xLabels), yRangeFault(yLabels)};
        if (faults.x || faults.y) {
            table.problem = faults;
            return table;
        }
    }
    table.problem = viewProblem<TableProblem>(input);
    if (!table.problem)
        countFrequencies(table.x, table.y, input.pairs, table.counts);
    return table;
}

void drawCorrelationTable(Surface &surface, const CorrelationTable &table)
{
    // The rules use this count while the figures and labels loop to kClassCount; the two must stay
    // equal or the text leaves its cells.
    const std::int16_t classCount = 5;
    surface.setLineStyle(LineStyle::Solid);
    const std::int16_t cellSize = 1600;

    for (int r = 1; r <= classCount + 2; ++r) {
        surface.setInkColour(paletteColour(0));
        surface.setLineWidth(r == 1 || r == classCount + 1 || r == classCount + 2 ? 4 : 2);
        // Multiplying before halving keeps the integer step at 800: r = 1 gives 1000, r = 6 gives
        // 5000 and r = 7 gives 5800. Those three, the outer edges and the line above the label
        // row, are the thick ones.
        const auto top = static_cast<float>(1000 + cellSize * (r - 1) / 2);
        surface.drawLine(500, top, static_cast<float>(cellSize * (classCount + 1) + 500), top);
    }
    for (int c = 1; c <= classCount + 2; ++c) {
        surface.setInkColour(paletteColour(0));
        surface.setLineWidth(c == 1 || c == 2 || c == classCount + 2 ? 4 : 2);
        const auto left = static_cast<float>(500 + cellSize * (c - 1));
        surface.drawLine(left, 1000, left,
                         static_cast<float>(1000 + cellSize / 2 * (classCount + 1)));
    }
    surface.setLineWidth(1);
    // Splits the bottom left cell from (500, 5800) to (2100, 5000), leaving ｙ above the diagonal
    // and χ below it.
    surface.drawLine(500, static_cast<float>(5000 + cellSize / 2),
                     static_cast<float>(cellSize + 500), 5000);

    if (table.problem)
        return;

    surface.setFontSize(15);
    surface.setInkColour(paletteColour(9));
    for (int i = 1; i <= kClassCount; ++i) {
        for (int j = 1; j <= kClassCount; ++j) {
            // Row j counts upwards while twips run downwards, hence the subtraction: j = 1 is
            // written at 4600 and j = 5 at 1400.
            surface.setPosition(static_cast<float>(1000 + cellSize * i),
                                static_cast<float>(5400 - cellSize * j / 2));
            surface.writeLine(table.counts.count(i, j));
        }
    }

    surface.setInkColour(paletteColour(2));
    surface.setPosition(1400, 5300);
    surface.writeLine("χ");
    surface.setPosition(1000, 5000);
    surface.writeLine("ｙ");

    surface.setFontSize(12);
    surface.setFontBold(true);
    const ClassBounds bounds = classBounds(table.x, table.y);
    for (int i = 1; i <= kClassCount; ++i) {
        surface.setPosition(static_cast<float>(700 + i * cellSize), 5300);
        surface.writeLine(xClassLabel(bounds, i));
    }
    for (int j = 1; j <= kClassCount; ++j) {
        surface.setPosition(800, static_cast<float>(5300 - j * cellSize / 2));
        surface.writeLine(yClassLabel(bounds, j));
    }
}

} // namespace soukan
