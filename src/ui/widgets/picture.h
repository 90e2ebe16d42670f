// The core's pictures (32-bit pixels, B G R 0) as Qt pixmaps.
#pragma once

#include <QImage>
#include <QPixmap>

#include "image/n6img.h"

namespace orvel::ui {

// A copy of `picture` enlarged `scale` times; a null pixmap for no picture.
inline QPixmap PicturePixmap(const N6Picture* picture, int scale = 1) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return {};
    const QImage image(picture->bytes(), picture->width, picture->height, picture->width * 4, QImage::Format_RGB32);
    return QPixmap::fromImage(image.scaled(picture->width * scale, picture->height * scale));
}

}  // namespace orvel::ui
