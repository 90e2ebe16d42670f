// The image class: an ordered list of decoded pictures (crests, corps flags),
// each a contiguous grid of 32-bit pixels the window can draw without copying.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "archive/bytes.h"

namespace orvel {

// Pixels are 0x00RRGGBB: in memory the bytes blue, green, red, 0, the layout of
// a 32-bit top-down bitmap (QImage::Format_RGB32 on this byte order).
static_assert(std::endian::native == std::endian::little, "pixel bytes are laid out for little-endian machines");

constexpr std::uint32_t PixelRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | std::uint32_t{blue};
}

// One picture: width × height pixels, row 0 at the top.
struct N6Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // Pixel (x, y); OrvelError for a point outside the picture, rather than
    // the pixel of a neighbouring row.
    std::uint32_t at(int x, int y) const;
    // The pixel bytes, B, G, R, 0 per pixel, width × 4 bytes per row.
    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels.data()); }
};

inline constexpr int kPaletteSize = 8;
using Palette = std::array<std::uint32_t, kPaletteSize>;

// The crest colours by 3-bit colour index.
inline constexpr Palette kKamonPalette{
    PixelRGB(0, 0, 0),       PixelRGB(17, 68, 153),  PixelRGB(187, 68, 0),
    PixelRGB(204, 136, 68),  PixelRGB(0, 119, 51),   PixelRGB(85, 153, 170),
    PixelRGB(255, 187, 85),  PixelRGB(238, 238, 204),
};

// Crest pictures are 16 pixels wide; a big crest 16 rows (96 bytes), a small
// crest 11 rows, stored in the file as 88 bytes of which every 4th is unused.
inline constexpr int kKamonWidth = 16;
inline constexpr int kBigKamonHeight = 16;
inline constexpr int kSmallKamonHeight = 11;
inline constexpr std::size_t kBigKamonBytes = 96;
inline constexpr std::size_t kSmallKamonFileBytes = 88;

class clsN6IMG {
public:
    // One empty entry, the list-empty flag set, the palette filled.
    clsN6IMG();

    // Each adds the decoded picture as the next entry and returns true; on a
    // failure it shows the unexpected-error box naming the procedure, adds
    // nothing and returns false.
    bool SetKamon_Big(const Bytes& bytes);    // 96 bytes, 16 × 16
    bool SetKamon_Small(const Bytes& bytes);  // 88 file bytes, 16 × 11
    // A copy of a captured picture: `pixels` holds width × height values, row
    // 0 first (the window passes what its picture box shows).
    bool SetPicture(int width, int height, std::span<const std::uint32_t> pixels);

    // The picture of entry `index`, or nullptr when there is none.
    const N6Picture* Picture(int index) const;
    // Number of the last entry: 0 while the list holds one picture or none.
    int LastIndex() const { return lastIndex_; }
    // True from creation until the first picture is added.
    bool IsListEmpty() const { return listEmpty_; }
    int Count() const { return listEmpty_ ? 0 : lastIndex_ + 1; }
    const Palette& palette() const { return palette_; }

private:
    void Sub_SetPaletteRGB();
    N6Picture Fnc_ConvertRGB(const Bytes& bytes, int width, int height) const;
    void Sub_AddArray(N6Picture picture);

    std::vector<N6Picture> images_;
    int lastIndex_ = 0;
    bool listEmpty_ = true;
    Palette palette_{};
};

}  // namespace orvel
