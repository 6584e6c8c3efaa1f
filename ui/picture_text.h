// What assistive technology gets of a picture box: the drawing in words as read-only text, and
// whether the box is there for it at all (the test window's hidden picture stores are not).
#pragma once

#include <QString>

namespace soukan {

class PictureBox;

// Picture boxes made from now on get the interface below; the window builder calls it.
void usePictureBoxAccessibility();

// The box's drawing in words (views/summaries), readable through the accessibility text
// interface (AT-SPI's Text on Linux) and as its description.
void setPictureText(PictureBox *box, const QString &text);
QString pictureText(const PictureBox *box);

// A box that holds a picture out of sight is told to assistive technology as invisible and not
// focusable, so a screen reader does not read it beside the one shown.
void hidePictureFromAssistiveTech(PictureBox *box);

} // namespace soukan
