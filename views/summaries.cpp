// The picture boxes' texts for screen readers, from the values the drawings were made of.
#include "views/summaries.h"

#include "views/number_format.h"

#include <cstdint>

namespace soukan {
namespace {

template <typename T> std::string rangeText(const AxisRange<T> &range)
{
    return formatNumberForJoin(range.min) + "～" + formatNumberForJoin(range.max);
}

} // namespace

std::string diagramSummary(const Diagram &diagram)
{
    std::string text = "相関図: ";
    text += diagram.problem ? std::string("点なし") : std::to_string(diagram.pairs.n) + " 点";
    text += "、χ ";
    text += diagram.xLabels ? rangeText(diagram.x) : std::string("目盛なし");
    text += "、ｙ ";
    text += diagram.yLabels ? rangeText(diagram.y.range) : std::string("目盛なし");
    return text;
}

std::string tableSummary(const CorrelationTable &table)
{
    if (table.problem)
        return "相関表: 数えていません";
    int total = 0;
    for (int i = 1; i <= kClassCount; ++i) {
        for (int j = 1; j <= kClassCount; ++j)
            total += table.counts.count(i, j);
    }
    const ClassBounds bounds = classBounds(table.x, table.y);
    std::string text = "相関表: 表の中 " + std::to_string(total) + " 組\nχ の階級: ";
    for (int i = 1; i <= kClassCount; ++i)
        text += (i > 1 ? "、" : "") + xClassLabel(bounds, i);
    for (int j = kClassCount; j >= 1; --j) {
        text += "\nｙ " + yClassLabel(bounds, j) + ": ";
        for (int i = 1; i <= kClassCount; ++i)
            text += (i > 1 ? "、" : "") + std::to_string(table.counts.count(i, j));
    }
    return text;
}

std::string writtenText(const DisplayList &list)
{
    std::string text;
    bool first = true;
    double top = 0.0;
    for (const DrawnText &item : itemsOf<DrawnText>(list)) {
        if (!first && item.position.y != top)
            text += '\n';
        first = false;
        top = item.position.y;
        text += item.text;
    }
    return text;
}

} // namespace soukan
