#include <gtest/gtest.h>
#include <png.h>

#include "exchange/crest_sheet.h"
#include "exchange_fixture.h"
#include "support/test_paths.h"

namespace orvel::test {
namespace {

namespace fs = std::filesystem;
namespace sheet = exchange::crest_sheet;

constexpr int kPlanes = 3;
constexpr std::size_t kPngSignatureSize = 8;

// Three plane bytes giving every pixel of a group the colour `index`.
void AppendGroup(Bytes& out, int index) {
    for (int plane = 0; plane < kPlanes; ++plane) out.push_back((index >> plane) & 1 ? 0xFF : 0x00);
}

// kamon2.n6p whose big crest n is all colour n % 8 and whose small crest m
// is all colour (m + 3) % 8.
Bytes KamonFile() {
    Bytes file;
    const auto big = [&](int n) {
        for (int group = 0; group < kBigKamonHeight * 2; ++group) AppendGroup(file, n % kPaletteSize);
    };
    const auto small = [&](int m) {
        for (int group = 0; group < kSmallKamonHeight * 2; ++group) {
            AppendGroup(file, (m + 3) % kPaletteSize);
            file.push_back(0);
        }
    };
    for (int n = 0; n < 160; ++n) big(n);
    for (int m = 0; m < 160; ++m) small(m);
    for (int n = 160; n < kBigKamonCount; ++n) big(n);
    for (int m = 160; m < kSmallKamonCount; ++m) small(m);
    return file;
}

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::uint32_t Pixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return PixelRGB(rgb.at(at), rgb.at(at + 1), rgb.at(at + 2));
    }
};

// Read back with libpng, which checks every chunk; the file must be plain RGB.
DecodedPng DecodePng(const std::string& png) {
    DecodedPng decoded;
    EXPECT_EQ(png.substr(0, kPngSignatureSize), std::string("\x89PNG\r\n\x1A\n", kPngSignatureSize));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB)) << "8-bit RGB without alpha or palette";
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) << image.message;
    png_image_free(&image);
    return decoded;
}

// A pixel inside crest `crest`'s cell, (x, y) unscaled from the cell's corner.
std::uint32_t CellPixel(const DecodedPng& png, int crest, int x, int y) {
    const int left = (crest % sheet::kColumns) * sheet::kCellWidth + x;
    const int top = (crest / sheet::kColumns) * sheet::kCellHeight + y;
    return png.Pixel(left * sheet::kScale + 1, top * sheet::kScale + 1);
}

TEST(ExchangeCrestSheet, DrawsEveryCrestWithItsSmallCrestIntoAPng) {
    TempDir dir;
    WriteGameFolder(BuildExchangeGame(1, 1), dir.path());
    const Bytes kamon = KamonFile();
    ASSERT_EQ(kamon.size(), kKamonFileUsedSize);
    GSub_SaveFile(kamon, dir.path() / kKamonFile);

    const fs::path out = dir.path() / "crests.png";
    const ToolRun run = RunOrvelTool({"crest-sheet", dir.path().string(), out.string()});
    ASSERT_EQ(run.status, tool::kExitOk) << run.err;
    const DecodedPng png = DecodePng(ReadText(out));

    // 16 cells a row, 13 rows for 194 crests, three times enlarged.
    EXPECT_EQ(png.width, sheet::kWidth);
    EXPECT_EQ(png.height, sheet::kHeight);
    EXPECT_EQ(sheet::kRows, 13);
    EXPECT_EQ(png.width, (16 * sheet::kCellWidth + 1) * 3);

    for (const int crest : {0, 37, 159, 160, 177, 178, 193}) {
        SCOPED_TRACE(crest);
        EXPECT_EQ(CellPixel(png, crest, sheet::kBigX + 5, sheet::kBigY + 9), kKamonPalette[crest % kPaletteSize]);
    }
    // Small crests by the map's rule: 0..159 the same entry, 178..193 the entry 18 lower.
    EXPECT_EQ(CellPixel(png, 37, sheet::kSmallX + 5, sheet::kSmallY + 1), kKamonPalette[(37 + 3) % kPaletteSize]);
    EXPECT_EQ(CellPixel(png, 178, sheet::kSmallX + 5, sheet::kSmallY + 1), kKamonPalette[(160 + 3) % kPaletteSize]);
    EXPECT_EQ(CellPixel(png, 193, sheet::kSmallX + 5, sheet::kSmallY + 1), kKamonPalette[(175 + 3) % kPaletteSize]);
    // 160..177 have none: a cross on the background.
    for (const int crest : {160, 177}) {
        EXPECT_EQ(CellPixel(png, crest, sheet::kSmallX + 4, sheet::kSmallY + 4), sheet::kNoSmallCrest);
        EXPECT_EQ(CellPixel(png, crest, sheet::kSmallX + 5, sheet::kSmallY + 1), sheet::kBackground);
    }
    // The number below: the first digit of "37" is a 3, whose top row is full.
    EXPECT_EQ(CellPixel(png, 37, sheet::kDigitsX + 1, sheet::kDigitsY), sheet::kInk);
    EXPECT_EQ(CellPixel(png, 37, sheet::kDigitsX, sheet::kDigitsY + 1), sheet::kBackground);
}

TEST(ExchangeCrestSheet, AShortCrestFileIsRefused) {
    TempDir dir;
    GSub_SaveFile(Bytes(kKamonFileUsedSize - 1, 0), dir.path() / kKamonFile);
    const fs::path out = dir.path() / "crests.png";
    const ToolRun run = RunOrvelTool({"crest-sheet", dir.path().string(), out.string()});
    EXPECT_EQ(run.status, tool::kExitFailure);
    EXPECT_NE(run.err.find((dir.path() / kKamonFile).string()), std::string::npos) << "names the file: " << run.err;
    EXPECT_EQ(run.err.find("Sub_ReadKamon"), std::string::npos) << "no procedure names: " << run.err;
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace orvel::test
