// Cells: Unicode digits by their blocks, blanks and thousands separators by hand.
#include "data/cells.h"

#include "data/conversions.h"
#include "data/cp932.h"
#include "data/full_width.h"

#include <algorithm>
#include <array>

namespace soukan {
namespace {

// The first digit of each run of ten decimal digits (Unicode category Nd).
constexpr std::array<char32_t, 64> kDigitZeros = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,
    0x0C66,  0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066,
    0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0,
    0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2,
    0x1D7EC, 0x1D7F6, 0x1E950, 0x1FBF0,
};

bool isDigit(char32_t c)
{
    // Each entry stands for itself and the nine code points after it: U+FF15 lies between U+FF10
    // and U+FF19 and is a digit.
    return std::any_of(kDigitZeros.begin(), kDigitZeros.end(),
                       [c](char32_t zero) { return c >= zero && c < zero + 10; });
}

bool isBlank(char32_t c)
{
    // The last two are the no-break space and the ideographic space.
    return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000;
}

bool isControl(char32_t c)
{
    // The tab is in this group as well as among the blanks, so cellText removes it wherever it
    // stands in the cell.
    return c < 0x20 || c == 0x7F;
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "1,234", "-12,345.5", "1,234,567e3": groups of three digits after a first of one to three.
bool isGrouped(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t lead = 0;
    while (i < text.size() && isAsciiDigit(text[i])) {
        ++i;
        ++lead;
    }
    // At least one comma must follow the first group, so "1234" and "1234,567" are both refused.
    if (lead == 0 || lead > 3 || i == text.size() || text[i] != ',')
        return false;
    while (i < text.size() && text[i] == ',') {
        ++i;
        for (int k = 0; k < 3; ++k, ++i)
            if (i >= text.size() || !isAsciiDigit(text[i]))
                return false;
    }
    // A fourth digit after a comma ends up here and fails, as in "1,2345". What follows a point or
    // an exponent sign is not examined; cellText leaves that to isNumber.
    return i == text.size() || text[i] == '.' || text[i] == 'e' || text[i] == 'E';
}

bool isNumber(std::string_view text)
{
    const DataValue value = parseDataValue(text);
    // A number too large to hold is still written as a number, so its cleaned text is kept.
    return value.ok() || value.error == DataValueError::OutOfRange;
}

} // namespace

std::u32string codePoints(std::string_view utf8)
{
    std::u32string out;
    // The first byte gives the length and the top bits, and each further byte adds six: E3 81 82
    // gives 3, then 0xC1, then U+3042.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >> 5 == 0x6) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >> 4 == 0xE) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >> 3 == 0x1E) {
            length = 4;
            c = lead & 0x07;
        }
        bool ok = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = c << 6 | (next & 0x3F);
        }
        // A stray or cut-off sequence yields one U+FFFD and moves on by a single byte, so decoding
        // resumes at the next byte and the loop always ends.
        out += ok ? c : char32_t(0xFFFD);
        i += ok ? length : 1;
    }
    return out;
}

bool holdsDigit(std::string_view text)
{
    const std::u32string points = codePoints(text);
    return std::any_of(points.begin(), points.end(), isDigit);
}

bool isHeadingRow(const std::vector<std::string> &cells)
{
    // A row without cells is no heading, but one of blank cells is; a title such as "x1" holds a
    // digit and makes the row a data row.
    return !cells.empty() && std::none_of(cells.begin(), cells.end(),
                                          [](const std::string &cell) { return holdsDigit(cell); });
}

std::string cellText(std::string_view cell, bool commaIsDecimal)
{
    std::u32string points = codePoints(cell);
    points.erase(std::remove_if(points.begin(), points.end(), isControl), points.end());
    const auto first = std::find_if_not(points.begin(), points.end(), isBlank);
    const auto last = std::find_if_not(points.rbegin(), points.rend(), isBlank).base();
    std::string text;
    // In a cell of blanks alone, first is the end and last the beginning, so nothing is copied and
    // the text is empty.
    for (auto it = first; it < last; ++it)
        appendUtf8(text, *it);
    std::string number = halfWidthCharacters(text);
    // Where the comma is the decimal sign, "1,234" keeps it; otherwise it becomes "1234". "12,34"
    // is not grouped and keeps its comma in either case.
    if (!commaIsDecimal && isGrouped(number))
        number.erase(std::remove(number.begin(), number.end(), ','), number.end());
    // The changed form replaces the cell's text when it reads as a number; words keep their
    // full-width characters.
    if (number != text && isNumber(number))
        return number;
    return text;
}

} // namespace soukan
