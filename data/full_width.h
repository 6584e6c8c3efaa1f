// Typed text as it is stored: full-width number characters to ASCII, line breaks out of one line.
#pragma once

#include <string>
#include <string_view>

namespace soukan {

// Full-width digits, "．", "－", "＋", "ｅ", "Ｅ" and the ideographic space (U+3000) become their
// ASCII forms; every other character stays. UTF-8 in and out.
std::string toHalfWidthNumber(std::string_view text);

// True when toHalfWidthNumber would change the text.
bool hasFullWidthNumber(std::string_view text);

// Text for a one-line box: line breaks (CR LF, LF, CR) at either end are dropped and each one
// inside becomes a space, where a one-line box showed it anyway.
std::string onOneLine(std::string_view text);

} // namespace soukan
