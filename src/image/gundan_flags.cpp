/*
 * Draws the corps flags pixel by pixel from colour and numeral tables instead of reading them from
 * a file. The flag number, from 0, picks the entry in both tables, so their order must agree. Each
 * pixel takes the first match of frame, numeral and field colour, and the finished pictures are
 * registered in flag order.
 */
#include "image/gundan_flags.h"

#include <array>
#include <string>

#include "archive/error.h"

namespace orvel {

namespace {

constexpr std::uint32_t kFrame = PixelRGB(0, 0, 0);
constexpr std::uint32_t kNumeral = PixelRGB(239, 239, 207);
constexpr std::uint32_t kOrange = PixelRGB(191, 79, 0);
constexpr std::uint32_t kBlue = PixelRGB(31, 79, 159);
constexpr std::uint32_t kGreen = PixelRGB(0, 127, 63);
constexpr std::uint32_t kTan = PixelRGB(207, 143, 79);
constexpr std::uint32_t kLightBlue = PixelRGB(95, 159, 175);

// A field of one colour has both colours equal; 6, 7 and 8 are checkers.
struct FlagField {
    std::uint32_t first;
    std::uint32_t second;
};

// Indexed from 0, so the checkers are entries 5 to 7.
constexpr std::array<FlagField, kGundanFlagCount> kFields{{
    {kOrange, kOrange},
    {kBlue, kBlue},
    {kGreen, kGreen},
    {kTan, kTan},
    {kLightBlue, kLightBlue},
    {kBlue, kOrange},
    {kBlue, kGreen},
    {kTan, kGreen},
}};

constexpr int kFrameWidth = 1;
constexpr int kCheckerSquare = 3;  // the 9 × 9 field as 3 × 3 squares
constexpr int kGlyphSize = 7;
// Counted from the picture's edge, so the numeral covers pixels 2 to 8 both ways, inside the
// field's 1 to 9.
constexpr int kGlyphOrigin = 2;    // one field pixel between frame and numeral

using Glyph = std::array<const char*, kGlyphSize>;

// The numerals 一..八, '#' for a numeral pixel.
constexpr std::array<Glyph, kGundanFlagCount> kNumerals{{
    {".......", ".......", ".......", "#######", ".......", ".......", "......."},
    {".......", ".#####.", ".......", ".......", ".......", "#######", "......."},
    {".#####.", ".......", ".......", "..###..", ".......", ".......", "#######"},
    {"#######", "#.#.#.#", "#.#.#.#", "#.#.#.#", "##...##", "#.....#", "#######"},
    {"#######", "...#...", "...#...", ".#####.", "..#..#.", "..#..#.", "#######"},
    {"...#...", "...#...", "#######", ".......", "..#.#..", ".#...#.", "#.....#"},
    {"..#....", "..#....", "..#.###", "#####..", "..#....", "..#...#", "...###."},
    {"..#.#..", "..#.#..", "..#.#..", "..#..#.", ".#...#.", ".#....#", "#.....#"},
}};

bool IsFrame(int x, int y) {
    return x < kFrameWidth || y < kFrameWidth || x >= kGundanFlagSize - kFrameWidth ||
           y >= kGundanFlagSize - kFrameWidth;
}

bool IsNumeral(const Glyph& glyph, int x, int y) {
    const int gx = x - kGlyphOrigin;
    const int gy = y - kGlyphOrigin;
    // Pixels around the numeral are turned away before the table is indexed. For flag 0, pixel (2,
    // 5) becomes column 0 of row 3, a '#', while (1, 5) gives column -1 and is no numeral.
    if (gx < 0 || gy < 0 || gx >= kGlyphSize || gy >= kGlyphSize) return false;
    return glyph[static_cast<std::size_t>(gy)][gx] == '#';
}

std::uint32_t FieldColour(const FlagField& field, int x, int y) {
    // Squares whose column and row numbers add up to an even sum take the first colour. Pixel (4,
    // 1) lies in square 1 + 0 and gets the second, (4, 4) in 1 + 1 and gets the first. One-colour
    // flags need no special case, as both colours are equal.
    const int square = (x - kFrameWidth) / kCheckerSquare + (y - kFrameWidth) / kCheckerSquare;
    return square % 2 == 0 ? field.first : field.second;
}

}  // namespace

N6Picture GundanFlagPicture(int flag) {
    if (flag < 0 || flag >= kGundanFlagCount) {
        throw OrvelError("軍団旗の番号が範囲外です: " + std::to_string(flag), "GundanFlagPicture");
    }
    const FlagField& field = kFields[static_cast<std::size_t>(flag)];
    const Glyph& glyph = kNumerals[static_cast<std::size_t>(flag)];
    N6Picture picture{kGundanFlagSize, kGundanFlagSize, {}};
    picture.pixels.reserve(kGundanFlagSize * kGundanFlagSize);
    // Rows are the outer loop, so pixel (x, y) ends up at index y * kGundanFlagSize + x.
    for (int y = 0; y < kGundanFlagSize; ++y) {
        for (int x = 0; x < kGundanFlagSize; ++x) {
            // The frame is tested first, so FieldColour is never asked about a pixel outside the
            // field.
            if (IsFrame(x, y)) {
                picture.pixels.push_back(kFrame);
            } else if (IsNumeral(glyph, x, y)) {
                picture.pixels.push_back(kNumeral);
            } else {
                picture.pixels.push_back(FieldColour(field, x, y));
            }
        }
    }
    return picture;
}

void Sub_SetGundanPic(clsN6IMG& flags) {
    for (int flag = 0; flag < kGundanFlagCount; ++flag) {
        const N6Picture picture = GundanFlagPicture(flag);
        // The first refusal ends the loop, with the earlier flags already handed over. This
        // message counts flags from 1, that of GundanFlagPicture from 0.
        if (!flags.SetPicture(picture.width, picture.height, picture.pixels)) {
            throw OrvelError("軍団旗を登録できません: " + std::to_string(flag + 1), "Sub_SetGundanPic");
        }
    }
}

}  // namespace orvel
