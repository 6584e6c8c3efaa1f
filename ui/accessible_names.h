// The names that a screen reader reads for the controls without a caption of their own.
#pragma once

class QWidget;

namespace soukan {

// Names the text boxes, lists and picture boxes of one of the four windows by the caption
// beside them or by what they show; labels and buttons are read by their captions already.
void nameControls(QWidget *window);

} // namespace soukan
