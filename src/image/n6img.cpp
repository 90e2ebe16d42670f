/*
 * Turns packed crest bytes or captured pixels into pictures and appends them to a list. The adders
 * do all their work inside one guard, with the append as the last step, so rejected input leaves
 * the list as it was. Crest bytes pass through plane decoding and the palette filled by the
 * constructor; captured pixels are only masked. The list starts with one placeholder entry, so the
 * empty flag, the last index and the vector have to change together.
 */
#include "image/n6img.h"

#include <algorithm>
#include <exception>
#include <string>

#include "archive/error.h"
#include "archive/messages.h"

namespace orvel {

namespace {

constexpr int kGroupPixels = 8;
constexpr std::size_t kGroupBytes = 3;        // bit planes 0, 1, 2
constexpr std::size_t kSmallFileGroupBytes = 4;  // the planes and one unused byte
constexpr std::uint32_t kColourMask = 0x00FFFFFF;

// Runs `add`; any failure is shown as the unexpected-error box naming
// `procedure` and turned into false.
template <class Add>
bool Guarded(const char* procedure, Add add) {
    try {
        add();
        return true;
    } catch (const OrvelError& error) {
        // The error is rebuilt so that the box names the adder, even when the failure arose
        // deeper, as in Fnc_ConvertRGB.
        ShowUnexpectedError(OrvelError(error.description(), procedure));
    } catch (const std::exception& error) {
        ShowUnexpectedError(OrvelError(error.what(), procedure));
    }
    return false;
}

}  // namespace

std::uint32_t N6Picture::at(int x, int y) const {
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    // x needs its own test: in a picture 16 wide, (16, 0) would give index 16, which is pixel (0,
    // 1). The size test covers a pixel vector shorter than the dimensions claim.
    if (x < 0 || x >= width || y < 0 || y >= height || index >= pixels.size()) {
        throw OrvelError("画素の位置が画像の外です: (" + std::to_string(x) + ", " + std::to_string(y) + ") / " +
                             std::to_string(width) + "×" + std::to_string(height),
                         "N6Picture");
    }
    return pixels[index];
}

clsN6IMG::clsN6IMG() : images_(1) { Sub_SetPaletteRGB(); }

void clsN6IMG::Sub_SetPaletteRGB() { palette_ = kKamonPalette; }

// Pixels run in rows from the top; every 8 consecutive pixels are one group
// of three bit planes, the leftmost pixel in the most significant bit.
N6Picture clsN6IMG::Fnc_ConvertRGB(const Bytes& bytes, int width, int height) const {
    static constexpr char kProcedure[] = "Fnc_ConvertRGB";
    const ByteReader reader(bytes, kProcedure);
    N6Picture picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    const std::size_t count = picture.pixels.size();
    // A group's three bytes are read once for its eight pixels.
    for (std::size_t first = 0, group = 0; first < count; first += kGroupPixels, group += kGroupBytes) {
        const unsigned bits0 = reader.u8(group);
        const unsigned bits1 = reader.u8(group + 1);
        const unsigned bits2 = reader.u8(group + 2);
        const std::size_t end = std::min<std::size_t>(first + kGroupPixels, count);
        for (std::size_t i = first; i < end; ++i) {
            const int shift = kGroupPixels - 1 - static_cast<int>(i - first);
            const unsigned plane0 = (bits0 >> shift) & 1u;
            const unsigned plane1 = (bits1 >> shift) & 1u;
            const unsigned plane2 = (bits2 >> shift) & 1u;
            // Plane 2 is the high bit of the colour index: the group 0x80, 0x00, 0x80 gives its
            // leftmost pixel 4 + 0 + 1 = 5 and the other seven 0.
            picture.pixels[i] = palette_[plane2 * 4 + plane1 * 2 + plane0];
        }
    }
    return picture;
}

void clsN6IMG::Sub_AddArray(N6Picture picture) {
    if (listEmpty_) {
        listEmpty_ = false;  // the list was created with one empty entry
    } else {
        // The vector grows before the index does, so a failed allocation leaves lastIndex_ on an
        // existing entry.
        images_.emplace_back();
        ++lastIndex_;
    }
    images_[static_cast<std::size_t>(lastIndex_)] = std::move(picture);
}

bool clsN6IMG::SetKamon_Big(const Bytes& bytes) {
    return Guarded("SetKamon_Big", [&] {
        ByteReader(bytes, "SetKamon_Big").require(0, kBigKamonBytes);
        Sub_AddArray(Fnc_ConvertRGB(bytes, kKamonWidth, kBigKamonHeight));
    });
}

bool clsN6IMG::SetKamon_Small(const Bytes& bytes) {
    return Guarded("SetKamon_Small", [&] {
        const ByteReader reader(bytes, "SetKamon_Small");
        reader.require(0, kSmallKamonFileBytes);
        Bytes planes;
        planes.reserve(kSmallKamonFileBytes / kSmallFileGroupBytes * kGroupBytes);
        // Packs the file's 4-byte groups into the 3-byte groups the decoder reads: 22 groups, 88
        // bytes in and 66 out, for 176 pixels.
        for (std::size_t group = 0; group < kSmallKamonFileBytes; group += kSmallFileGroupBytes) {
            for (std::size_t plane = 0; plane < kGroupBytes; ++plane) planes.push_back(reader.u8(group + plane));
        }
        Sub_AddArray(Fnc_ConvertRGB(planes, kKamonWidth, kSmallKamonHeight));
    });
}

bool clsN6IMG::SetPicture(int width, int height, std::span<const std::uint32_t> pixels) {
    return Guarded("SetBitmap_Pal", [&] {
        // The signs are tested before the product, because two negative sizes can wrap to a
        // matching count: -2 × -3 gives 6.
        if (width <= 0 || height <= 0 ||
            pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
            throw OrvelError("画像の大きさが不正です: " + std::to_string(width) + "×" + std::to_string(height),
                             "SetBitmap_Pal");
        }
        N6Picture picture{width, height, {}};
        picture.pixels.reserve(pixels.size());
        // The fourth byte of a captured pixel is not colour; it is kept 0.
        for (std::uint32_t pixel : pixels) picture.pixels.push_back(pixel & kColourMask);
        Sub_AddArray(std::move(picture));
    });
}

const N6Picture* clsN6IMG::Picture(int index) const {
    // The flag is needed for index 0, where the placeholder exists before any picture was added.
    // The returned pointer refers into the vector, so a later addition may invalidate it.
    if (listEmpty_ || index < 0 || index > lastIndex_) return nullptr;
    return &images_[static_cast<std::size_t>(index)];
}

}  // namespace orvel
