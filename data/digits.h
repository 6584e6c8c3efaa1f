// The one digit rule of every shown number: 7 significant digits for a single, 15 for a double.
#pragma once

#include <string>

namespace soukan {

// Significant digits of a single-precision and a double-precision value.
inline constexpr int kSingleDigits = 7;
inline constexpr int kDoubleDigits = 15;

// The nearest decimal text with at most `precision` significant digits, as %G writes it:
// trailing zeros and a bare point dropped, "0." before fractions, "." whatever the locale,
// exponent form ("1.234568E+07", "1E-05") below 1E-4 or from 10^precision on, "-" for
// negatives, and -0 written as "0". Never depends on the user's number settings.
std::string formatSignificant(double value, int precision);

// The double that formatSignificant(value, precision) reads back as. Computed by exact integer
// scaling (ties to even, as the text is rounded) for precisions up to 15 wherever the scaled
// value fits 128 bits, which covers every single and doubles from 1E-8 to 1E15; elsewhere
// through the text itself. Bit for bit the same as roundToSignificantByText.
double roundToSignificant(double value, int precision);

// A stored single enters double arithmetic as the double its 7-digit text reads as, so that
// a typed 0.1 takes part as the double nearest 0.1, not as the single's bits. NaN and
// infinities pass unchanged, -0 becomes +0 (the text is "0").
double widenSingle(float value);

// The text round trip itself (writeGeneral, then readDecimal): the reference that the exact
// scaling is proved and tested against.
double roundToSignificantByText(double value, int precision);
double widenSingleByText(float value);

} // namespace soukan
