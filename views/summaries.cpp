// The summaries read the same values the drawings are made from, and the report's lines come from
// drawing it on a recording surface, so the words cannot drift from what the boxes show.
#include "views/summaries.h"

#include "views/correlation_table.h"
#include "views/exact_test_texts.h"
#include "views/number_format.h"
#include "views/recording_surface.h"
#include "views/report.h"
#include "views/scatter_diagram.h"
#include "views/window_texts.h"

#include <string_view>

namespace soukan {
namespace {

// Lines are told apart by their height only; widths do not matter for the words.
class LineMeasure : public TextMeasure
{
public:
    // Counts bytes, not characters: "χ" measures 2.
    double textWidth(const std::string &utf8, const FontSpec &) const override
    {
        return static_cast<double>(utf8.size());
    }
    // The same height for every font, so a change of size between lines cannot affect how linesOf
    // separates them.
    double lineHeight(const FontSpec &) const override { return 1.0; }
};

// The report places its texts with one-byte and ideographic spaces.
std::string trimmed(std::string_view text)
{
    // Three bytes in UTF-8. It is compared and removed as a whole, so no character is ever cut in
    // half.
    constexpr std::string_view kIdeographicSpace = "\u3000";
    bool changed = true;
    // Each pass takes at most one space from either end, and the loop stops after a pass that
    // removes nothing. Repeating is needed because the two kinds may alternate: a text starting
    // with a one-byte space and then an ideographic one loses the first in pass one and the second
    // in pass two.
    while (changed && !text.empty()) {
        changed = false;
        if (text.front() == ' ') {
            text.remove_prefix(1);
            changed = true;
        } else if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
            changed = true;
        }
        // Checked again because the step above may have removed the last character, and back()
        // needs a text that is not empty.
        if (!text.empty() && text.back() == ' ') {
            text.remove_suffix(1);
            changed = true;
        } else if (text.ends_with(kIdeographicSpace)) {
            text.remove_suffix(kIdeographicSpace.size());
            changed = true;
        }
    }
    return std::string(text);
}

std::string range(std::string_view axis, const std::string &min, const std::string &max)
{
    return std::string(axis) + " " + min + "～" + max;
}

} // namespace

std::string diagramSummary(const Diagram &diagram)
{
    // Counts the pairs handed to the drawing, not the circles: drawDiagram skips a pair whose
    // place does not fit a single, yet it is counted here.
    const int points = diagram.problem ? 0 : diagram.pairs.n;
    std::string summary = "相関図: " + std::to_string(points) + " 点";
    // The range is worded only if the axis has labels. formatNumberForJoin picks the digits from
    // the argument's type, so these figures follow the same digit rule as the labels.
    summary += "、" + (diagram.xLabels ? range("χ", formatNumberForJoin(diagram.x.min),
                                               formatNumberForJoin(diagram.x.max))
                                       : std::string("χ の目盛なし"));
    summary += "、" + (diagram.yLabels ? range("ｙ", formatNumberForJoin(diagram.y.range.min),
                                               formatNumberForJoin(diagram.y.range.max))
                                       : std::string("ｙ の目盛なし"));
    return summary;
}

std::string tableSummary(const CorrelationTable &table)
{
    const std::string ranges =
        range("χ", formatNumberForJoin(table.x.min), formatNumberForJoin(table.x.max)) + "、" +
        range("ｙ", formatNumberForJoin(table.y.min), formatNumberForJoin(table.y.max));
    if (table.problem)
        return "相関表: 度数なし、" + ranges;
    // Summed from the cells rather than taken from a number of pairs, so the total always agrees
    // with the rows listed below it.
    int counted = 0;
    for (int i = 1; i <= kClassCount; ++i) {
        for (int j = 1; j <= kClassCount; ++j)
            counted += table.counts.count(i, j);
    }
    std::string summary = "相関表: " + std::to_string(counted) + " 点、" + ranges;
    const ClassBounds bounds = classBounds(table.x, table.y);
    summary += "\nχ の階級: ";
    for (int i = 1; i <= kClassCount; ++i)
        summary += (i > 1 ? "、" : "") + xClassLabel(bounds, i);
    // The highest y class comes first, so y falls from row to row while x rises along each row.
    for (int j = kClassCount; j >= 1; --j) {
        summary += "\nｙ " + yClassLabel(bounds, j) + ": ";
        for (int i = 1; i <= kClassCount; ++i)
            summary += (i > 1 ? "、" : "") + std::to_string(table.counts.count(i, j));
    }
    return summary;
}

namespace {

// The report's lines in the texts of `list`: those on one top edge joined, trimmed, blank ones out.
std::vector<std::string> linesOf(const DisplayList &list)
{
    std::vector<std::string> lines;
    std::string line;
    // No text is expected at this height, so the first one calls endLine on an empty line, which
    // adds nothing.
    double lineTop = -1.0;
    const auto endLine = [&] {
        std::string text = trimmed(line);
        if (!text.empty())
            lines.push_back(std::move(text));
        line.clear();
    };
    for (const DrawnText &text : itemsOf<DrawnText>(list)) {
        // Heights are compared exactly and only with the text before, so the list must hold the
        // texts of one line next to each other.
        if (text.position.y != lineTop) {
            endLine();
            lineTop = text.position.y;
        }
        // Joined untrimmed, so spaces between label and figure survive: "ｒ＝  " and " 0.95 " become
        // "ｒ＝   0.95" once endLine trims the ends.
        line += text.text;
    }
    // No further text follows to close the last line, so it is closed here.
    endLine();
    return lines;
}

std::string joinedLines(const std::vector<std::string> &lines)
{
    std::string summary;
    for (const std::string &line : lines)
        summary += line + "\n";
    return summary;
}

} // namespace

std::vector<std::string> reportLines(const CorrelationTestResult &result)
{
    // Declared before the surface, which keeps using it and must be destroyed first.
    const LineMeasure measure;
    RecordingSurface surface(measure);
    drawTestReport(surface, result);
    return linesOf(surface.displayList());
}

std::string reportSummary(const CorrelationTestResult &result)
{
    return joinedLines(reportLines(result));
}

// Takes a list that is already drawn and passes it through the same linesOf as reportSummary, so
// the two texts can be compared directly.
std::string writtenReportSummary(const DisplayList &written)
{
    return joinedLines(linesOf(written));
}

std::string exactTestSummary(const ExactTestTexts &texts)
{
    std::string summary = std::string(texts::kExactTestTitle) + "\n";
    for (const auto &[label, figure] : texts.rows)
        summary += label + "\t" + figure + "\n";
    for (const std::string &note : texts.notes)
        summary += note + "\n";
    return summary;
}

// Unlike linesOf, this keeps all spaces and blank texts, and puts a line break only between
// differing heights, so none follows the last line.
std::string writtenText(const DisplayList &list)
{
    std::string text;
    bool first = true;
    double top = 0.0;
    for (const DrawnText &item : itemsOf<DrawnText>(list)) {
        // The flag, not a special height, marks the start, so a first text at any height gets no
        // line break before it.
        if (!first && item.position.y != top)
            text += '\n';
        first = false;
        top = item.position.y;
        text += item.text;
    }
    return text;
}

} // namespace soukan
