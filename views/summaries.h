// What a picture box shows, as one text for a screen reader: the diagram's points and ranges,
// the table's counts by class, the lines a report wrote.
#pragma once

#include "views/correlation_table.h"
#include "views/display_list.h"
#include "views/scatter_diagram.h"

#include <string>

namespace soukan {

// 「相関図: 60 点、χ 140～190、ｙ 30～80」; a drawing whose points a problem stopped has
// 「点なし」, an axis without labels 「目盛なし」.
std::string diagramSummary(const Diagram &diagram);

// 「相関表: 表の中 60 組」, then the x classes and one line per y class from the top row down
// with its five counts: 「ｙ 40～50: 0、1、3、0、0」. A table without counts says
// 「数えていません」.
std::string tableSummary(const CorrelationTable &table);

// The texts of the list line by line (texts on the same top edge one after the other), as a
// report reads: 「標本相関係数    ｒ＝   0.9」.
std::string writtenText(const DisplayList &list);

} // namespace soukan
