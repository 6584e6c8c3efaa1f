// The designed windows Form1 … Form4 as tables, built once and shared.
#pragma once

#include <string_view>

namespace soukan {

// Declared only, so that a window's code can name its table without the row types (see
// views/window_table.h for them).
struct ControlRow;
struct TwipRect;
struct WindowTable;

// The data entry window: panels, labels, the grid of 120 boxes, the file controls, the commands.
const WindowTable &form1Table();
// The correlation table window.
const WindowTable &form2Table();
// The scatter diagram window.
const WindowTable &form3Table();
// The test result window.
const WindowTable &form4Table();

// The table of the window of that designed name; null for an unknown name.
const WindowTable *windowTable(std::string_view name);

// The row of the control of that designed name in the table; null when there is none.
const ControlRow *controlRow(const WindowTable &table, std::string_view name);

// The grid of the data entry window, in one place: box `index` (0 … 119) holds x of pair
// index / 2 + 1 when even, y when odd; 30 pairs per block, two blocks side by side.
TwipRect gridBoxPlace(int index);
TwipRect gridRowLabelPlace(int pair);

} // namespace soukan
