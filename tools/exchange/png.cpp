/*
 * Packs a picture's pixels into RGB bytes and has libpng's simplified API encode them in memory.
 * EncodePng first checks that the pixel count matches the size, because libpng reads as many bytes
 * as width and height call for.
 */
#include "exchange/png.h"

#include <png.h>

#include <string>

#include "archive/error.h"

namespace orvel::exchange {

namespace {

constexpr char kProcedure[] = "EncodePng";
constexpr std::size_t kBytesPerPixel = 3;

// Red, green, blue per pixel, rows from the top.
Bytes RgbRows(const N6Picture& picture) {
    Bytes rgb;
    rgb.reserve(picture.pixels.size() * kBytesPerPixel);
    for (const std::uint32_t pixel : picture.pixels) {
        // The casts keep the low eight bits of each shift, so the pixel's top byte is dropped:
        // 0x00FF8040 becomes FF, 80, 40.
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    return rgb;
}

}  // namespace

Bytes EncodePng(const N6Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        throw OrvelError("the picture has no pixels or its pixels do not fill it", kProcedure);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    const Bytes rgb = RgbRows(picture);
    // Room for the largest PNG these pixels can give, so one pass writes it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes png(size);
    // `size` goes in as the buffer's capacity and comes back as the number of bytes written. A row
    // stride of 0 means rows without padding, as RgbRows lays them out.
    const bool written = png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    const std::string message = image.message;
    // Released before the throw, so both outcomes pass through it.
    png_image_free(&image);
    if (!written) throw OrvelError("libpng could not write the picture: " + message, kProcedure);
    png.resize(size);
    return png;
}

}  // namespace orvel::exchange
