// The core's pictures (32-bit pixels, B G R 0) as Qt images and pixmaps.
#pragma once

#include <QImage>
#include <QPixmap>

#include "image/n6img.h"

namespace orvel::ui {

// A copy of `picture` with its fourth bytes 0xFF, as Format_RGB32 requires:
// with the core's 0 there, a copy into an image with alpha (a grab of the
// window) would be transparent. A null image for no picture.
inline QImage OpaqueImage(const N6Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    constexpr int kBytesPerPixel = 4;
    QImage image = QImage(picture.bytes(), picture.width, picture.height, picture.width * kBytesPerPixel,
                          QImage::Format_RGB32)
                       .copy();
    constexpr QRgb kOpaque = 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] |= kOpaque;
    }
    return image;
}

// The picture one pixel per pixel; a null pixmap for no picture.
inline QPixmap PicturePixmap(const N6Picture* picture) {
    return picture ? QPixmap::fromImage(OpaqueImage(*picture)) : QPixmap();
}

}  // namespace orvel::ui
