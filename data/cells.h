// A cell of a spreadsheet's table (a pasted cell, a field of a column file) as a grid box takes
// it, and when a first row is headings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soukan {

// Code points of UTF-8 text; an invalid byte counts as U+FFFD.
std::u32string codePoints(std::string_view utf8);

// True when the text holds a decimal digit of any script (０, ٣, ३ …), not only 0 to 9.
bool holdsDigit(std::string_view text);

// A first row is headings only when none of its cells holds a digit of any script, so that
// "1,234", "−1" or "١" in a first row is data.
bool isHeadingRow(const std::vector<std::string> &cells);

// The cell's text for its box: blanks around it (space, TAB, no-break space, U+3000) and
// control characters dropped; a text that is a number once its full-width characters, U+2212
// and (unless commas are decimal points there) "1,234"-style thousands separators are read
// becomes that number's ASCII text; any other text stays as it was.
std::string cellText(std::string_view cell, bool commaIsDecimal = false);

} // namespace soukan
