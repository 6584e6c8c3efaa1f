// Painting a display list: the one place that turns recorded operations into QPainter calls, for
// the live surfaces and for any later copy of a drawing (images, vector files, the clipboard).
#pragma once

#include "views/display_list.h"

class QPainter;

namespace soukan {

class QtFonts;

// Paints one operation through a painter whose device has `unitsPerInch` units per inch
// (96 on screen, the printer's resolution on paper), twips placed from the painter's origin;
// texts in the Qt fonts of `fonts`.
void paintDrawnItem(QPainter &painter, const DrawnItem &item, double unitsPerInch,
                    const QtFonts &fonts);

// The whole list as a picture box shows it, `scale` times as large each way: 1 gives the box's
// own pixels, 2 twice as many. The painter's device should have the screen's 96 dpi.
void replay(const DisplayList &list, QPainter &painter, double scale = 1.0);

} // namespace soukan
