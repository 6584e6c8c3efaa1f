// The drawings in words: what a screen reader reads for a picture box and what 「結果をテキストで
// コピー」 puts on the clipboard, in Japanese UTF-8, the same for the desktop and the browser.
#pragma once

#include "views/display_list.h"

#include <string>
#include <vector>

namespace soukan {

struct CorrelationTable;
struct CorrelationTestResult;
struct Diagram;
struct ExactTestTexts;

// 「相関図: 60 点、χ 140～190、ｙ 30～80」: the points drawn and the two ranges as labelled.
std::string diagramSummary(const Diagram &diagram);

// 「相関表: 20 点、χ 0～100、ｙ 0～100」, the x classes, then one line of counts per y class from
// the top row down, as the table shows them.
std::string tableSummary(const CorrelationTable &table);

// The report's lines as the test window writes them, trimmed of the blanks that place them,
// with every figure after its label; lines that hold only blanks are left out.
std::vector<std::string> reportLines(const CorrelationTestResult &result);
// The same lines, each ended by "\n".
std::string reportSummary(const CorrelationTestResult &result);
// reportSummary of the report whose items are `written` (what one report wrote into a box),
// without drawing it again.
std::string writtenReportSummary(const DisplayList &written);

// 「詳しい検定結果」 as text: its title, one line per row (label, TAB, figure: two columns in a
// worksheet), then its notes.
std::string exactTestSummary(const ExactTestTexts &texts);

// The texts of a list line by line (texts on the same top edge one after the other): what a box
// that writes report after report shows, for the browser's screen-reader text.
std::string writtenText(const DisplayList &list);

} // namespace soukan
