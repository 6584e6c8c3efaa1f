// The four verdict bitmaps come from the application's resources (res/).
#include "draw/pictures.h"

#include <QString>

#include <array>
#include <cstddef>

namespace soukan {
namespace {

// A null image, as a picture that fails to load gives, passes through unchanged.
QImage paintable(const QImage &picture)
{
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (picture.isNull() || picture.format() == format)
        return picture;
    return picture.convertToFormat(format);
}

} // namespace

const QImage &pictureImage(PictureId id)
{
    // The order must follow the values of PictureId, since the id is used directly as the index. A
    // local static is filled once, at the first call, even when several threads arrive together.
    static const std::array<QImage, 4> pictures = {
        paintable(QImage(QStringLiteral(":/pictures/start.bmp"))),
        paintable(QImage(QStringLiteral(":/pictures/one_percent.bmp"))),
        paintable(QImage(QStringLiteral(":/pictures/five_percent.bmp"))),
        paintable(QImage(QStringLiteral(":/pictures/no_correlation.bmp"))),
    };
    return pictures[static_cast<std::size_t>(id)];
}

} // namespace soukan
