// The bitmaps a display list names, as images.
#pragma once

#include "views/display_list.h"

#include <QImage>

namespace soukan {

// The verdict picture of the id, decoded once per process in a format a buffer takes by plain
// copying (drawing a palette bitmap converts it on every erase, on worker threads); null where
// the application's pictures are not compiled in.
const QImage &pictureImage(PictureId id);

} // namespace soukan
