// Decimal text to and from binary floating point, correctly rounded, the same on every target.
#pragma once

#include <string>
#include <string_view>

namespace soukan {

// The nearest single or double to a decimal number of digits, at most one '.', and an optional
// exponent (e or E, optional sign, digits), with an optional leading '-' and no '+'. A
// magnitude beyond the type's range reads as an infinity, one too small even for a subnormal
// as 0. False, leaving `value` alone, when `text` is not wholly such a number.
bool readDecimal(std::string_view text, float &value);
bool readDecimal(std::string_view text, double &value);

// The nearest text with at most `precision` significant digits, as printf's %.*G writes it
// ("1.234568E+07", "0.0001", "1E-05", "INF", "-NAN"), whatever the locale.
std::string writeGeneral(double value, int precision);

} // namespace soukan
