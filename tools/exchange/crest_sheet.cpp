/*
 * Draws the crest sheet at its unscaled size and enlarges it as the last step. BuildCrestSheet
 * fills a Canvas, lays the grid lines, and has DrawCell put each crest's pictures and number into
 * its cell. Drawing goes through Canvas::Set, which drops pixels outside the sheet. The overload
 * that takes a folder loads the crests into a temporary session first.
 */
#include "exchange/crest_sheet.h"

#include <array>
#include <string>

#include "archive/files.h"
#include "game/game_session.h"

namespace orvel::exchange::crest_sheet {

namespace {

// With the spacing a digit advances 4 pixels, so a three-digit number is 3 * 3 + 2 * 1 = 11 pixels
// wide.
constexpr int kDigitWidth = 3;
constexpr int kDigitSpacing = 1;
constexpr int kDecimalBase = 10;

// 3 × 5 digits, one row per entry, the leftmost pixel in bit 2.
constexpr std::array<std::array<std::uint8_t, kDigitHeight>, kDecimalBase> kDigitFont{{
    {0b111, 0b101, 0b101, 0b101, 0b111},
    {0b010, 0b110, 0b010, 0b010, 0b111},
    {0b111, 0b001, 0b111, 0b100, 0b111},
    {0b111, 0b001, 0b111, 0b001, 0b111},
    {0b101, 0b101, 0b111, 0b001, 0b001},
    {0b111, 0b100, 0b111, 0b001, 0b111},
    {0b111, 0b100, 0b111, 0b101, 0b111},
    {0b111, 0b001, 0b001, 0b001, 0b001},
    {0b111, 0b101, 0b111, 0b101, 0b111},
    {0b111, 0b101, 0b111, 0b001, 0b111},
}};

// Pixels are stored row by row, (x, y) at y * width_ + x.
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    void Set(int x, int y, std::uint32_t colour) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
    }

    // The picture's left `width` columns at (left, top).
    void Draw(const N6Picture& picture, int left, int top, int width) {
        for (int y = 0; y < picture.height; ++y) {
            // The limit on width keeps a wide picture out of what stands to its right; a narrower
            // one ends at its own edge. Pixels are copied as they are, without transparency.
            for (int x = 0; x < width && x < picture.width; ++x) Set(left + x, top + y, picture.at(x, y));
        }
    }

    void Text(const std::string& digits, int left, int top) {
        for (const char c : digits) {
            // Indexes the font directly, so the text may hold only the characters 0 to 9.
            const auto& glyph = kDigitFont[static_cast<std::size_t>(c - '0')];
            for (int y = 0; y < kDigitHeight; ++y) {
                for (int x = 0; x < kDigitWidth; ++x) {
                    // Column 0 tests bit 2 and column 2 tests bit 0. The top row of "1", 0b010,
                    // inks only the middle pixel; clear bits leave the background.
                    if (glyph[static_cast<std::size_t>(y)] & (1u << (kDigitWidth - 1 - x))) Set(left + x, top + y, kInk);
                }
            }
            left += kDigitWidth + kDigitSpacing;
        }
    }

    // Draws both diagonals of a square: at size 11, row 0 sets columns 0 and 10, and in row 5 they
    // meet in column 5.
    void Cross(int left, int top, int size, std::uint32_t colour) {
        for (int i = 0; i < size; ++i) {
            Set(left + i, top + i, colour);
            Set(left + size - 1 - i, top + i, colour);
        }
    }

    void GridLines(int cellWidth, int cellHeight) {
        // The sheet is one pixel wider than its whole cells, so the last step lands on width_ - 1
        // and draws the closing line. The rows below work the same way.
        for (int x = 0; x < width_; x += cellWidth) {
            for (int y = 0; y < height_; ++y) Set(x, y, kGridLine);
        }
        for (int y = 0; y < height_; y += cellHeight) {
            for (int x = 0; x < width_; ++x) Set(x, y, kGridLine);
        }
    }

    // Every pixel becomes a scale × scale square.
    N6Picture Scaled(int scale) const {
        N6Picture out;
        out.width = width_ * scale;
        out.height = height_ * scale;
        out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                // Integer division picks the source pixel: at scale 3, output columns 0 to 2 read
                // column 0 and 3 to 5 read column 1.
                out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
                    pixels_[static_cast<std::size_t>(y / scale) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x / scale)];
            }
        }
        return out;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

void DrawCell(Canvas& canvas, int crest, const clsN6IMG& big, const clsN6IMG& small) {
    // Crests count from 0: with 16 columns, crest 37 goes to column 5, row 2.
    const int left = (crest % kColumns) * kCellWidth;
    const int top = (crest / kColumns) * kCellHeight;
    if (const N6Picture* picture = big.Picture(crest)) canvas.Draw(*picture, left + kBigX, top + kBigY, kKamonWidth);
    const std::optional<int> smallIndex = SmallKamonIndex(crest);
    // The cross marks a number without a small crest. A number that has one whose picture is null
    // gets neither cross nor picture.
    if (!smallIndex) {
        canvas.Cross(left + kSmallX, top + kSmallY, kSmallBox, kNoSmallCrest);
    } else if (const N6Picture* picture = small.Picture(*smallIndex)) {
        canvas.Draw(*picture, left + kSmallX, top + kSmallY, kSmallBox);
    }
    canvas.Text(std::to_string(crest), left + kDigitsX, top + kDigitsY);
}

}  // namespace

N6Picture BuildCrestSheet(const clsN6IMG& big, const clsN6IMG& small) {
    // kWidth and kHeight include the scale as a factor, so these divisions are exact.
    Canvas canvas(kWidth / kScale, kHeight / kScale, kBackground);
    canvas.GridLines(kCellWidth, kCellHeight);
    for (int crest = 0; crest < kBigKamonCount; ++crest) DrawCell(canvas, crest, big, small);
    return canvas.Scaled(kScale);
}

N6Picture BuildCrestSheet(const std::filesystem::path& folder) {
    GameSession session;
    // LoadKamon receives nothing but the session, so the folder has to be set before the call.
    session.folder = folder;
    LoadKamon(session);
    return BuildCrestSheet(session.gKamonBig, session.gKamonSmall);
}

}  // namespace orvel::exchange::crest_sheet
