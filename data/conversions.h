// Text to number: data lines (single precision, checked) and axis range boxes (double, lenient).
#pragma once

#include <optional>
#include <string_view>

namespace soukan {

// Why a data line is not a value.
enum class DataValueError
{
    NotANumber, // empty, blanks only, letters, a second point, a bare exponent ...
    OutOfRange, // a number beyond the single-precision range
};

struct DataValue
{
    float value = 0.0f;
    std::optional<DataValueError> error;
    bool ok() const { return !error; }
};

// A data line: blanks (space, tab) around the number are ignored; the rest must be an
// optional sign, digits with at most one ".", and an optional exponent (E or e, optional sign,
// digits). Rounded once to the nearest single; a magnitude too small for a single reads as 0.
DataValue parseDataValue(std::string_view text);

// A range box: blanks (space, tab, CR, LF) are skipped wherever they stand, then the longest
// leading number is read (sign, digits, ".", exponent E or D), or an integer after &H / &O.
// Anything else ends the number; text that does not begin with one reads as 0. Never fails;
// only digits that overflow a double give an infinity. "1,5" reads as 1 and "1 5" as 15.
double parseAxisValue(std::string_view text);

// An axis range value held in single precision (the y axis), or nothing when the double lies
// beyond the single range and cannot be held.
std::optional<float> toSingleRange(double value);

} // namespace soukan
