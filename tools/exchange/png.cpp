#include "exchange/png.h"

#include <zlib.h>

#include <array>
#include <string_view>

#include "archive/error.h"

namespace orvel::exchange {

namespace {

constexpr char kProcedure[] = "EncodePng";
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::uint8_t kFilterNone = 0;
constexpr std::size_t kBytesPerPixel = 3;

void AppendBigEndian32(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// Length, type, data, and the CRC over type and data.
void AppendChunk(Bytes& out, std::string_view type, const Bytes& data) {
    AppendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    AppendBigEndian32(out, static_cast<std::uint32_t>(crc));
}

Bytes Header(const typN6Picture& picture) {
    Bytes data;
    AppendBigEndian32(data, static_cast<std::uint32_t>(picture.width));
    AppendBigEndian32(data, static_cast<std::uint32_t>(picture.height));
    data.push_back(kBitDepth);
    data.push_back(kColourTypeRgb);
    data.push_back(0);  // compression: deflate
    data.push_back(0);  // filter method: adaptive
    data.push_back(0);  // interlace: none
    return data;
}

// Each row: the filter byte, then red, green, blue per pixel.
Bytes Scanlines(const typN6Picture& picture) {
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(picture.height) * (1 + static_cast<std::size_t>(picture.width) * kBytesPerPixel));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(kFilterNone);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.at(x, y);
            raw.push_back(static_cast<std::uint8_t>(pixel >> 16));
            raw.push_back(static_cast<std::uint8_t>(pixel >> 8));
            raw.push_back(static_cast<std::uint8_t>(pixel));
        }
    }
    return raw;
}

Bytes Compress(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        throw OrvelError("zlib could not compress the picture", kProcedure);
    }
    out.resize(size);
    return out;
}

}  // namespace

Bytes EncodePng(const typN6Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        throw OrvelError("the picture has no pixels or its pixels do not fill it", kProcedure);
    }
    Bytes png(kSignature.begin(), kSignature.end());
    AppendChunk(png, "IHDR", Header(picture));
    AppendChunk(png, "IDAT", Compress(Scanlines(picture)));
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace orvel::exchange
