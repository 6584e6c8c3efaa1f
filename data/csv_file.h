// The grid's data set as a CSV file that spreadsheets, R and this program's データ読み込み read
// back as two columns.
#pragma once

#include <string>
#include <vector>

namespace soukan {

// The bytes of the file: UTF-8 with a BOM (so that spreadsheets take the χ and ｙ of the heading
// and any text as UTF-8), the heading 「χ,ｙ」, then one row "x,y" per pair, every line ended by
// CR LF. `dataSet` is the grid's data set in box order; a last x without its y gets an empty
// cell. A cell holding a comma, a double quote, a line break or blanks at its ends is quoted,
// its double quotes doubled.
std::string dataSetAsCsv(const std::vector<std::string> &dataSet);

} // namespace soukan
