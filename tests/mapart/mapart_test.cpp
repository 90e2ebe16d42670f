/*
 * The generated map picture is checked against the positions the program uses for its markers and
 * controls, and the generated files against those in the source tree. One drawn map is shared by
 * the tests that look at single pixels. Land is told from sea by colour and then flood-filled into
 * numbered pieces, which shows whether castles stand on the same island. File checks decode the
 * PNG and compare pixels, and the resource list is compared by name.
 */
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "art.h"
#include "image/territory_map.h"
#include "png_file.h"
#include "support/test_paths.h"
#include "ui/map/map_layout.h"

namespace orvel::mapart {
namespace {

constexpr std::uint32_t kWhite = Opaque(255, 255, 255);
constexpr std::uint32_t kBlack = Opaque(0, 0, 0);

// The map is drawn on the first call and kept for later tests. It is const, so no test can change
// what another one sees.
const ArtPicture& Map() {
    static const ArtPicture map = MapBackground();
    return map;
}

// Pixels in which two pictures differ; -1 when their sizes do.
long DifferingPixels(const ArtPicture& a, const ArtPicture& b) {
    // The sizes are compared first, because the loop below indexes both arrays with one counter.
    // The -1 also fails a check that expects 0.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return -1;
    long count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
}

TEST(MapArtTest, ThePicturesWhiteIsExactlyTheMarkerSquares) {
    const ArtPicture& map = Map();
    ASSERT_EQ(map.width, 632);
    ASSERT_EQ(map.height, 217);
    // A set of points, so a pixel covered by two squares would count once.
    std::set<std::pair<int, int>> squares;
    for (int castle = 1; castle <= kShiroCount; ++castle) {
        const MarkerPosition p = MarkerPixels(castle);
        for (int y = p.top; y < p.top + kMarkerSizePixels; ++y) {
            for (int x = p.left; x < p.left + kMarkerSizePixels; ++x) squares.emplace(x, y);
        }
    }
    int wrong = 0;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const bool white = map.at(x, y) == kWhite;
            // Counts errors in both directions: a marker pixel that is not white, and a white
            // pixel outside the markers. The generator must therefore not use pure white for
            // anything else.
            if (white != (squares.count({x, y}) != 0)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Spot checks against the design's twips: castle 214 at (2745, 2385).
    EXPECT_EQ(map.at(183, 159), kWhite);
    // The square of castle 214 covers 183 to 193 across and 159 to 169 down, 11 pixels each way.
    // The two checks after this one look just outside its left and lower edges.
    EXPECT_EQ(map.at(193, 169), kWhite);
    EXPECT_NE(map.at(182, 159), kWhite);
    EXPECT_NE(map.at(183, 170), kWhite);
}

TEST(MapArtTest, TheControlsSitOnBlackBelowEveryMarker) {
    const ArtPicture& map = Map();
    const ui::MapRect band = ui::kMapControlBand;
    EXPECT_EQ(band.bottom(), map.height);
    EXPECT_EQ(band.right(), map.width);
    for (int y = band.y; y < band.bottom(); ++y) {
        // The assertion stops at the first wrong pixel, since a misplaced band would otherwise
        // report thousands of them.
        for (int x = band.x; x < band.right(); ++x) ASSERT_EQ(map.at(x, y), kBlack) << x << "," << y;
    }
    for (int castle = 1; castle <= kShiroCount; ++castle) {
        // The sum is the first row below the marker. Being strictly less than the top of the band,
        // it leaves at least one free row between them.
        EXPECT_LT(MarkerPixels(castle).top + kMarkerSizePixels, band.y) << "castle " << castle;
    }
    // The window design's twips: btnMapRefresh 4260, 2820, 960, 360.
    EXPECT_EQ(ui::kMapRefreshButton.x * kTwipsPerPixel, 4260);
    // The right edge is the left position plus the width, both given in twips: 8400 + 900.
    EXPECT_EQ(ui::kMapViewGundanOption.right() * kTwipsPerPixel, 8400 + 900);
}

// Land pieces of the map above the band (8-neighbour), numbered from 1.
std::vector<int> LandPieces(const ArtPicture& map, int rows) {
    // Sea is a pixel whose blue exceeds green by more than 40 and red by more than 60. White fails
    // this test, so the marker squares count as land. The channels are held as int so that the
    // sums and comparisons are signed.
    auto sea = [&](int x, int y) {
        const std::uint32_t p = map.at(x, y);
        const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
        return blue > green + 40 && blue > red + 60;
    };
    std::vector<int> piece(static_cast<std::size_t>(map.width * rows), 0);
    int pieces = 0;
    for (int sy = 0; sy < rows; ++sy) {
        for (int sx = 0; sx < map.width; ++sx) {
            // Skips water and land that an earlier fill has already reached, so each remaining
            // start pixel opens a new piece.
            if (sea(sx, sy) || piece[static_cast<std::size_t>(sy * map.width + sx)] != 0) continue;
            ++pieces;
            std::deque<std::pair<int, int>> queue{{sx, sy}};
            // A pixel gets its number when it is queued, not when it is taken out. Otherwise
            // several neighbours could queue it again.
            piece[static_cast<std::size_t>(sy * map.width + sx)] = pieces;
            while (!queue.empty()) {
                const auto [x, y] = queue.front();
                queue.pop_front();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // The bounds are tested before sea is called, because sea reads the map at
                        // that point. Diagonal neighbours count too, so two coasts touching at a
                        // corner form one piece.
                        if (nx < 0 || ny < 0 || nx >= map.width || ny >= rows || sea(nx, ny)) continue;
                        int& cell = piece[static_cast<std::size_t>(ny * map.width + nx)];
                        if (cell == 0) {
                            cell = pieces;
                            queue.emplace_back(nx, ny);
                        }
                    }
                }
            }
        }
    }
    return piece;
}

TEST(MapArtTest, KyushuShikokuAndHonshuAreSeparateIslands) {
    const ArtPicture& map = Map();
    // The row directly above the band is left out. The test of the control band requires each
    // marker to end before that row, so no marker pixel is lost.
    const std::vector<int> piece = LandPieces(map, ui::kMapControlBand.y - 1);
    // Looks up the piece under the top left pixel of the marker. That pixel is white and so land,
    // which keeps the result from being the 0 of water.
    auto pieceOf = [&](int castle) {
        const MarkerPosition p = MarkerPixels(castle);
        return piece[static_cast<std::size_t>(p.top * map.width + p.left)];
    };
    std::set<int> holding;
    for (int castle = 1; castle <= kShiroCount; ++castle) holding.insert(pieceOf(castle));
    // Exactly three pieces hold castles. Land without a castle does not count, so small islets may
    // exist.
    EXPECT_EQ(holding.size(), 3u);
    const int kyushu = pieceOf(206), shikoku = pieceOf(193), honshu = pieceOf(10);
    EXPECT_NE(kyushu, shikoku);
    EXPECT_NE(kyushu, honshu);
    EXPECT_NE(shikoku, honshu);
    EXPECT_EQ(pieceOf(12), kyushu);  // across the narrow strait from castle 23
    EXPECT_EQ(pieceOf(23), honshu);
    EXPECT_EQ(pieceOf(125), shikoku);  // one row of water below castle 101
    EXPECT_EQ(pieceOf(101), honshu);
    // Castle numbers do not follow the islands: 206 is on Kyushu, yet the higher 214 is on Honshu.
    EXPECT_EQ(pieceOf(214), honshu);
}

// Files written into two separate directories must match byte for byte, so nothing that varies
// between runs may enter them. Decoding them must also give back the pixels they were written
// from.
TEST(MapArtTest, WritingTwiceGivesTheSameFiles) {
    test::TempDir first;
    test::TempDir second;
    WriteArtFiles(first.path());
    WriteArtFiles(second.path());
    for (const ArtFile& file : ArtFiles()) {
        const Bytes bytes = test::ReadTestFile(first.path() / file.name);
        EXPECT_FALSE(bytes.empty()) << file.name;
        EXPECT_EQ(bytes, test::ReadTestFile(second.path() / file.name)) << file.name;
        EXPECT_EQ(DifferingPixels(DecodePng(bytes), file.picture), 0) << file.name;
    }
}

// The committed pictures must be what the generator draws now (rebuild the
// target mapart-resources after changing it), and the resource file must list
// exactly them.
TEST(MapArtTest, TheCommittedResourcesAreTheGeneratorsPictures) {
    std::set<std::string> generated;
    for (const ArtFile& file : ArtFiles()) {
        generated.insert(file.name);
        // The name in ArtFiles is also the file name in the resource directory, so renaming a
        // picture means renaming the committed file.
        const Bytes bytes = test::ReadTestFile(test::SourcePath("src/ui/resources/" + file.name));
        EXPECT_EQ(DifferingPixels(DecodePng(bytes), file.picture), 0) << file.name;
    }
    // The names go into a set, so a name used twice would leave fewer than ten.
    EXPECT_EQ(generated.size(), 10u);

    // If the file cannot be opened, the text stays empty and the search for the resource prefix
    // fails.
    std::ifstream in(test::SourcePath("src/ui/resources/resources.qrc"));
    std::stringstream text;
    text << in.rdbuf();
    const std::string qrc = text.str();
    EXPECT_NE(qrc.find("<qresource prefix=\"/orvel\">"), std::string::npos);
    std::set<std::string> listed;
    // Finds entries by the literal tag, so a file element written with attributes would not be
    // seen here.
    for (std::size_t at = qrc.find("<file>"); at != std::string::npos; at = qrc.find("<file>", at + 1)) {
        // Six is the length of the opening tag, which puts start on the first character of the
        // name.
        const std::size_t start = at + 6;
        listed.insert(qrc.substr(start, qrc.find("</file>", start) - start));
    }
    // Equality works both ways: a picture missing from the list fails, and so does a listed file
    // that is not generated.
    EXPECT_EQ(listed, generated);
}

}  // namespace
}  // namespace orvel::mapart
