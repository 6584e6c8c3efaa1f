// Typed text as it is stored: a number typed in full-width characters as ASCII, line breaks and
// control characters out of one line.
#pragma once

#include <string>
#include <string_view>

namespace soukan {

// Every full-width digit, "．", "－", "＋", "ｅ", "Ｅ", the minus sign U+2212 and the ideographic
// space U+3000 as its ASCII form; every other character stays. UTF-8 in and out.
std::string halfWidthCharacters(std::string_view text);

// A box's text as it is stored: when the whole text, its characters made ASCII as above, is a
// number (blanks around it allowed), that ASCII text; any other text exactly as it is, so that
// "ｄａｔｅ" or "相関　係数" stays as typed.
std::string toHalfWidthNumber(std::string_view text);

// True when toHalfWidthNumber would change the text.
bool hasFullWidthNumber(std::string_view text);

// Text for a one-line box: line breaks (CR LF, LF, CR) at either end are dropped and each one
// inside becomes a space, where a one-line box showed it anyway; NUL and the other control
// characters but TAB are dropped, since no file of lines can hold a NUL.
std::string onOneLine(std::string_view text);

} // namespace soukan
