// The printed page's paper: A4, and the margins a page written as a PDF has always had.
#pragma once

namespace soukan {

inline constexpr double kPageWidthMm = 210.0;
inline constexpr double kPageHeightMm = 297.0;
// The drawing's origin lies this far in from the paper's top left corner, and the drawing is
// cut as far in from the other two edges.
inline constexpr double kPdfPageMarginPoints = 10.0;

} // namespace soukan
