// The territory map's background. The land is grown from the castle markers
// themselves (every marker lies on land, with a coast a few pixels beyond
// the outer ones), so the picture follows the design's marker layout: Japan
// laid lengthwise, Kyushu at the left edge, the Tohoku at the right. Each
// castle belongs to one of the three main islands; where two islands' markers
// face each other the land stops short of the midline, which opens the
// straits as wide as the markers allow. A few hand-placed strokes add what
// the markers cannot show: small islands, capes and bays.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

#include "art.h"
#include "image/territory_map.h"
#include "ui/map/map_layout.h"

namespace orvel::mapart {

namespace {

constexpr int kWidth = kMapWidthPixels;
constexpr int kHeight = kMapHeightPixels;
static_assert(kWidth == ui::kMapPictureWidth && kHeight == ui::kMapPictureHeight);
constexpr double kFar = std::numeric_limits<double>::infinity();

// The first three hold the castles; the others are islets drawn for the look.
enum Island : int {
    kHonshu,
    kKyushu,
    kShikoku,
    kMainIslands,
    kEzo = kMainIslands,
    kSado,
    kOki,
    kTsushima,
    kIki,
    kAwaji,
    kYakushima,
    kTanegashima,
    kIzuOshima,
    kIslandCount
};

// Castles of Kyushu and of Shikoku; every other castle lies on Honshu.
constexpr std::array kKyushuCastles{1,  11,  12,  22,  32,  33,  34,  43,  55,  56,  72,  73,  80,  81,  92,  93,
                                    99, 114, 115, 122, 134, 135, 144, 153, 154, 164, 175, 176, 183, 192, 200, 206};
constexpr std::array kShikokuCastles{116, 123, 124, 125, 136, 145, 146, 147, 155, 165, 166, 177, 184, 185, 193};

// The points within `radius` of the segment (x0, y0)–(x1, y1).
struct Capsule {
    double x0, y0, x1, y1, radius;
};

struct IslandStroke {
    Capsule shape;
    Island island;
};

// Small islands that hold no castle.
constexpr IslandStroke kIslets[] = {
    {{598, -4, 640, -2, 9}, kEzo},  // the tip of Ezo across the Tsugaru strait
    {{430, 12, 446, 8, 3.5}, kSado},         {{120, 6, 124, 9, 2.5}, kOki},
    {{12, 3, 17, 15, 2.5}, kTsushima},       {{30, 20, 31, 21, 1.8}, kIki},
    {{177, 101, 181, 110, 2.2}, kAwaji},     {{14, 176, 16, 177, 2.6}, kYakushima},
    {{34, 172, 42, 178, 1.8}, kTanegashima}, {{388, 176, 389, 177, 1.8}, kIzuOshima},
};

// Lines that shape the land as a row of castles would: capes and peninsulas
// beyond the outer markers, and land across gaps the strait between two
// islands would otherwise cut into.
constexpr IslandStroke kRidges[] = {
    {{5, 156, 7, 166, 0}, kKyushu},       // Satsuma
    {{40, 152, 37, 163, 0}, kKyushu},     // Osumi
    {{112, 100, 128, 100, 0}, kShikoku},  // the north coast under the Inland Sea
    {{99, 133, 95, 143, 0}, kShikoku},    // Ashizuri
    {{160, 141, 162, 149, 0}, kShikoku},  // Muroto
    {{190, 166, 210, 152, 0}, kHonshu},   // the south of Kii
    {{372, 165, 373, 170, 0}, kHonshu},   // Izu
    {{544, 36, 546, 28, 0}, kHonshu},     // Oga
    {{572, 29, 577, 20, 0}, kHonshu},     // Tsugaru
    {{626, 30, 620, 19, 0}, kHonshu},     // Shimokita
};

// Water cut into the land; it never comes closer than kBayKeep to a marker.
constexpr Capsule kBays[] = {
    {-3, 84, 6, 94, 4},         // Ariake
    {22, 176, 21, 151, 3},      // Kagoshima
    {80, 79, 110, 81, 2.5},     // Iyo-nada
    {114, 158, 115, 139, 4},    // Tosa
    {243, 34, 258, 52, 4},      // Wakasa
    {257, 172, 256, 136, 4.5},  // Ise
    {352, 174, 352, 153, 2.5},  // Suruga
    {390, 176, 390, 150, 3},    // Sagami
    {417, 174, 414, 140, 4},    // Edo
    {378, 16, 378, 42, 5},      // Toyama
    {609, 4, 609, 32, 4.5},     // Mutsu
};

// Inland water, kept when the enclosed gaps between markers are filled.
constexpr Capsule kLakes[] = {
    {252, 82, 256, 74, 2.2},  // Biwa
};

constexpr double kReach = 6.0;        // coast distance beyond the outer markers
constexpr double kCoastWobble = 2.2;  // how far the noise moves the coast
constexpr double kStraitMin = 1.0;    // see IsLand
constexpr double kBayKeep = 2.5;      // land kept around a marker by bays and lakes
constexpr int kClosing = 4;           // inlets narrower than twice this are filled

struct CastleSquare {
    int x, y;  // top-left corner
    Island island;
};

Island IslandOf(int castle) {
    if (std::find(kKyushuCastles.begin(), kKyushuCastles.end(), castle) != kKyushuCastles.end()) return kKyushu;
    if (std::find(kShikokuCastles.begin(), kShikokuCastles.end(), castle) != kShikokuCastles.end()) return kShikoku;
    return kHonshu;
}

std::vector<CastleSquare> CastleSquares() {
    std::vector<CastleSquare> squares;
    for (int castle = 1; castle <= kShiroCount; ++castle) {
        const MarkerPosition p = MarkerPixels(castle);
        squares.push_back({p.left, p.top, IslandOf(castle)});
    }
    return squares;
}

template <class T>
class Grid {
public:
    explicit Grid(T fill) : cells_(static_cast<std::size_t>(kWidth) * kHeight, fill) {}
    T& at(int x, int y) { return cells_[Index(x, y)]; }
    const T& at(int x, int y) const { return cells_[Index(x, y)]; }
    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }

private:
    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * kWidth + x; }
    std::vector<T> cells_;
};

// ---- deterministic noise -------------------------------------------------

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

double Lattice(int x, int y, std::uint32_t seed) {
    return static_cast<double>(Hash(x, y, seed) & 0xFFFF) / 32767.5 - 1.0;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Smoothly interpolated lattice values, −1..1, one lattice point every `cell` pixels.
double ValueNoise(int x, int y, int cell, std::uint32_t seed) {
    const int gx = FloorDiv(x, cell);
    const int gy = FloorDiv(y, cell);
    double fx = static_cast<double>(x - gx * cell) / cell;
    double fy = static_cast<double>(y - gy * cell) / cell;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const double top = Lattice(gx, gy, seed) + (Lattice(gx + 1, gy, seed) - Lattice(gx, gy, seed)) * fx;
    const double bottom = Lattice(gx, gy + 1, seed) + (Lattice(gx + 1, gy + 1, seed) - Lattice(gx, gy + 1, seed)) * fx;
    return top + (bottom - top) * fy;
}

double Fractal(int x, int y, std::uint32_t seed) {
    return 0.55 * ValueNoise(x, y, 16, seed) + 0.3 * ValueNoise(x, y, 8, seed + 1) +
           0.15 * ValueNoise(x, y, 4, seed + 2);
}

// ---- geometry ------------------------------------------------------------

double SquareDistance(const CastleSquare& s, int x, int y) {
    const int dx = std::max({s.x - x, 0, x - (s.x + kMarkerSizePixels - 1)});
    const int dy = std::max({s.y - y, 0, y - (s.y + kMarkerSizePixels - 1)});
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

double CapsuleDistance(const Capsule& s, int x, int y) {
    const double vx = s.x1 - s.x0;
    const double vy = s.y1 - s.y0;
    const double length2 = vx * vx + vy * vy;
    double t = length2 > 0 ? ((x - s.x0) * vx + (y - s.y0) * vy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = x - (s.x0 + t * vx);
    const double ey = y - (s.y0 + t * vy);
    return std::sqrt(ex * ex + ey * ey) - s.radius;
}

// ---- the land ------------------------------------------------------------

struct Terrain {
    Grid<std::uint8_t> land{0};
    Grid<double> markerDistance{kFar};  // to the nearest marker square
    Grid<int> coastDistance{0};         // land: steps to the sea; sea: steps to the land
};

// Per island, the distance from each pixel to its land's skeleton: its
// marker squares, its ridges, and its islets (less their radius).
std::vector<Grid<double>> IslandFields(const std::vector<CastleSquare>& squares, Grid<double>& markerDistance) {
    std::vector<Grid<double>> fields(kIslandCount, Grid<double>(kFar));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (const CastleSquare& s : squares) {
                const double d = SquareDistance(s, x, y);
                double& field = fields[s.island].at(x, y);
                field = std::min(field, d);
                markerDistance.at(x, y) = std::min(markerDistance.at(x, y), d);
            }
            for (const IslandStroke& s : kRidges) {
                double& field = fields[s.island].at(x, y);
                field = std::min(field, CapsuleDistance(s.shape, x, y));
            }
            // An islet's edge is where a marker's coast would be.
            for (const IslandStroke& s : kIslets) {
                double& field = fields[s.island].at(x, y);
                field = std::min(field, CapsuleDistance(s.shape, x, y) + kReach);
            }
        }
    }
    return fields;
}

// Each main island's own land: the markers' reach, with its narrow inlets
// closed (the markers leave gaps that would read as fjords).
Grid<std::uint8_t> ClosedReach(const Grid<double>& field) {
    Grid<std::uint8_t> reach(0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) reach.at(x, y) = field.at(x, y) <= kReach + kCoastWobble * Fractal(x, y, 11);
    }
    std::vector<std::pair<int, int>> disc;
    for (int dy = -kClosing; dy <= kClosing; ++dy) {
        for (int dx = -kClosing; dx <= kClosing; ++dx) {
            if (dx * dx + dy * dy <= kClosing * kClosing) disc.emplace_back(dx, dy);
        }
    }
    // Outside the picture counts as land for the erosion, so the coast along
    // the picture's edges stays where it is.
    auto sample = [](const Grid<std::uint8_t>& grid, int x, int y, std::uint8_t outside) {
        return Grid<std::uint8_t>::Inside(x, y) ? grid.at(x, y) : outside;
    };
    Grid<std::uint8_t> grown(0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (const auto& [dx, dy] : disc) {
                if (sample(reach, x + dx, y + dy, 0)) {
                    grown.at(x, y) = 1;
                    break;
                }
            }
        }
    }
    Grid<std::uint8_t> closed(0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool all = true;
            for (const auto& [dx, dy] : disc) {
                if (!sample(grown, x + dx, y + dy, 1)) {
                    all = false;
                    break;
                }
            }
            closed.at(x, y) = all || reach.at(x, y);
        }
    }
    return closed;
}

bool IsLand(const std::vector<Grid<double>>& fields, const std::vector<Grid<std::uint8_t>>& mainLand,
            double markerDistance, int x, int y) {
    if (markerDistance == 0) return true;
    int island = kIslandCount;
    double nearest = kFar;
    double second = kFar;
    for (int i = 0; i < kIslandCount; ++i) {
        const double d = fields[static_cast<std::size_t>(i)].at(x, y);
        if (d < nearest) {
            second = nearest;
            nearest = d;
            island = i;
        } else if (d < second) {
            second = d;
        }
    }
    if (island < kMainIslands) {
        if (!mainLand[static_cast<std::size_t>(island)].at(x, y)) return false;
    } else if (nearest > kReach + kCoastWobble * Fractal(x, y, 11)) {
        return false;
    }
    // Between two islands a pixel is land only while the other island is more
    // than twice as far: the strait takes about a third of the gap between
    // their markers, and a gap of one pixel is all water.
    if (second != kFar && 2 * nearest + kStraitMin > second) return false;
    for (const Capsule& bay : kBays) {
        if (markerDistance >= kBayKeep && CapsuleDistance(bay, x, y) <= Fractal(x, y, 23)) return false;
    }
    return true;
}

// Water that does not reach the open sea becomes land (the markers leave
// small gaps inland), and land without a castle or an islet of its own goes.
void Tidy(Grid<std::uint8_t>& land, const Grid<double>& markerDistance) {
    Grid<std::uint8_t> open(0);
    std::deque<std::pair<int, int>> queue;
    for (int x = 0; x < kWidth; ++x) {
        queue.emplace_back(x, 0);
        queue.emplace_back(x, kHeight - 1);
    }
    for (int y = 0; y < kHeight; ++y) {
        queue.emplace_back(0, y);
        queue.emplace_back(kWidth - 1, y);
    }
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        if (!Grid<std::uint8_t>::Inside(x, y) || land.at(x, y) || open.at(x, y)) continue;
        open.at(x, y) = 1;
        queue.emplace_back(x + 1, y);
        queue.emplace_back(x - 1, y);
        queue.emplace_back(x, y + 1);
        queue.emplace_back(x, y - 1);
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!open.at(x, y)) land.at(x, y) = 1;
        }
    }
    // Land pieces: keep those holding a marker or the core of an islet.
    Grid<int> piece(0);
    int pieces = 0;
    for (int sy = 0; sy < kHeight; ++sy) {
        for (int sx = 0; sx < kWidth; ++sx) {
            if (!land.at(sx, sy) || piece.at(sx, sy) != 0) continue;
            ++pieces;
            std::vector<std::pair<int, int>> cells;
            bool anchored = false;
            queue.emplace_back(sx, sy);
            piece.at(sx, sy) = pieces;
            while (!queue.empty()) {
                const auto [x, y] = queue.front();
                queue.pop_front();
                cells.emplace_back(x, y);
                if (markerDistance.at(x, y) == 0) anchored = true;
                for (const IslandStroke& s : kIslets) {
                    if (CapsuleDistance(s.shape, x, y) <= -s.shape.radius / 2) anchored = true;
                }
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (Grid<std::uint8_t>::Inside(nx, ny) && land.at(nx, ny) && piece.at(nx, ny) == 0) {
                            piece.at(nx, ny) = pieces;
                            queue.emplace_back(nx, ny);
                        }
                    }
                }
            }
            if (!anchored) {
                for (const auto& [x, y] : cells) land.at(x, y) = 0;
            }
        }
    }
}

constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Steps (4-neighbour) from each pixel to the nearest pixel of the other kind.
Grid<int> CoastDistance(const Grid<std::uint8_t>& land) {
    Grid<int> distance(-1);
    std::deque<std::pair<int, int>> queue;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (const auto& step : kSteps) {
                const int nx = x + step[0];
                const int ny = y + step[1];
                if (Grid<std::uint8_t>::Inside(nx, ny) && land.at(nx, ny) != land.at(x, y)) {
                    distance.at(x, y) = 1;
                    queue.emplace_back(x, y);
                    break;
                }
            }
        }
    }
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (const auto& step : kSteps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (Grid<std::uint8_t>::Inside(nx, ny) && distance.at(nx, ny) < 0 && land.at(nx, ny) == land.at(x, y)) {
                distance.at(nx, ny) = distance.at(x, y) + 1;
                queue.emplace_back(nx, ny);
            }
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (distance.at(x, y) < 0) distance.at(x, y) = kWidth;
        }
    }
    return distance;
}

Terrain MakeTerrain(const std::vector<CastleSquare>& squares) {
    Terrain terrain;
    const auto fields = IslandFields(squares, terrain.markerDistance);
    std::vector<Grid<std::uint8_t>> mainLand;
    for (int island = 0; island < kMainIslands; ++island) mainLand.push_back(ClosedReach(fields[island]));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            terrain.land.at(x, y) = IsLand(fields, mainLand, terrain.markerDistance.at(x, y), x, y);
        }
    }
    Tidy(terrain.land, terrain.markerDistance);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (const Capsule& lake : kLakes) {
                if (terrain.markerDistance.at(x, y) >= kBayKeep && CapsuleDistance(lake, x, y) <= 0)
                    terrain.land.at(x, y) = 0;
            }
        }
    }
    terrain.coastDistance = CoastDistance(terrain.land);
    return terrain;
}

// ---- painting ------------------------------------------------------------

constexpr std::uint32_t kDeepSea = Opaque(28, 68, 148);
constexpr std::uint32_t kWave = Opaque(70, 118, 194);
constexpr std::uint32_t kShallowSea = Opaque(66, 124, 198);
constexpr std::uint32_t kCoast = Opaque(46, 84, 40);
constexpr std::array<std::uint32_t, 4> kLandTints{Opaque(96, 158, 74), Opaque(142, 168, 86), Opaque(190, 166, 98),
                                                  Opaque(164, 124, 74)};
constexpr std::uint32_t kRoad = Opaque(238, 224, 170);
constexpr std::uint32_t kMarkerSquare = Opaque(255, 255, 255);
constexpr std::uint32_t kBand = Opaque(0, 0, 0);
constexpr std::uint32_t kBandEdge = Opaque(118, 100, 62);  // a rule between the sea and the band

// 4 × 4 ordered-dither thresholds, 0..15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

double Threshold(int x, int y) { return (kBayer[y & 3][x & 3] + 0.5) / 16.0; }

std::uint32_t SeaColour(const Terrain& terrain, int x, int y) {
    const int fromLand = terrain.coastDistance.at(x, y);
    if (fromLand <= 1) return kShallowSea;
    if (fromLand == 2) return ((x + y) & 1) == 0 ? kShallowSea : kDeepSea;
    // Small wave crests on a staggered lattice, 12 × 5 pixels a cell.
    const int row = FloorDiv(y, 5);
    const int cx = ((x + (row & 1) * 6) % 12 + 12) % 12;
    const int cy = y - row * 5;
    const bool crest = (cy == 1 && cx >= 1 && cx <= 3) || (cy == 2 && (cx == 0 || cx == 4));
    return crest && fromLand >= 4 ? kWave : kDeepSea;
}

std::uint32_t LandColour(const Terrain& terrain, int x, int y) {
    if (terrain.coastDistance.at(x, y) <= 1) return kCoast;
    // Castles stand in the plains: the farther from them, the higher the land.
    const double inland = std::min(terrain.coastDistance.at(x, y), 10) * 0.05;
    const double height =
        inland + std::min(terrain.markerDistance.at(x, y), 12.0) * 0.3 + 0.6 * Fractal(x, y, 37) - 0.3;
    const int tint = std::clamp(static_cast<int>(height + Threshold(x, y) - 0.2), 0, 3);
    return kLandTints[static_cast<std::size_t>(tint)];
}

struct Point {
    int x, y;
};

// The pixels of the straight line from a to b (Bresenham), both ends included.
std::vector<Point> LinePixels(Point a, Point b) {
    std::vector<Point> pixels;
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (Point p = a;;) {
        pixels.push_back(p);
        if (p.x == b.x && p.y == b.y) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
    return pixels;
}

constexpr int kRoadsPerCastle = 2;
constexpr int kRoadReach = 30;  // longest road, centre to centre

// Each castle's road to its two nearest neighbours on the same island, where
// the straight way stays on land.
Grid<std::uint8_t> Roads(const std::vector<CastleSquare>& squares, const Terrain& terrain) {
    Grid<std::uint8_t> roads(0);
    const int half = kMarkerSizePixels / 2;
    for (std::size_t k = 0; k < squares.size(); ++k) {
        const Point from{squares[k].x + half, squares[k].y + half};
        std::vector<std::pair<int, std::size_t>> near;  // squared distance, castle index
        for (std::size_t j = 0; j < squares.size(); ++j) {
            if (j == k || squares[j].island != squares[k].island) continue;
            const int dx = squares[j].x - squares[k].x;
            const int dy = squares[j].y - squares[k].y;
            if (dx * dx + dy * dy <= kRoadReach * kRoadReach) near.emplace_back(dx * dx + dy * dy, j);
        }
        std::sort(near.begin(), near.end());
        int built = 0;
        for (const auto& [distance, j] : near) {
            if (built == kRoadsPerCastle) break;
            const std::vector<Point> line = LinePixels(from, {squares[j].x + half, squares[j].y + half});
            const bool dry =
                std::all_of(line.begin(), line.end(), [&](Point p) { return terrain.land.at(p.x, p.y) != 0; });
            if (!dry) continue;
            for (Point p : line) roads.at(p.x, p.y) = 1;
            ++built;
        }
    }
    return roads;
}

// A mountain: outline, lit face and shaded face; '.' leaves the land.
constexpr int kPeakWidth = 7;
constexpr int kPeakHeight = 4;
constexpr std::array<const char*, kPeakHeight> kPeak{"...o...", "..oLo..", ".oLLso.", "oLLLsso"};
constexpr std::uint32_t kPeakOutline = Opaque(96, 66, 40);
constexpr std::uint32_t kPeakLit = Opaque(218, 190, 132);
constexpr std::uint32_t kPeakShade = Opaque(152, 112, 66);
constexpr std::uint32_t kSnow = Opaque(244, 244, 236);
constexpr double kPeakRoom = 5.5;   // least distance from any marker
constexpr double kSnowRoom = 10.0;  // the highest ground gets a white top
constexpr int kPeakSpacingX = 9;
constexpr int kPeakSpacingY = 6;

// Mountains go where the castles leave the most room, farthest first.
void DrawMountains(ArtPicture& picture, const Terrain& terrain, const Grid<std::uint8_t>& roads) {
    struct Site {
        double room;
        int x, y;  // top-left of the glyph
    };
    std::vector<Site> sites;
    for (int y = 0; y + kPeakHeight <= kHeight; ++y) {
        for (int x = 0; x + kPeakWidth <= kWidth; ++x) {
            const double room = terrain.markerDistance.at(x + kPeakWidth / 2, y + kPeakHeight / 2);
            if (room >= kPeakRoom) sites.push_back({room, x, y});
        }
    }
    std::stable_sort(sites.begin(), sites.end(), [](const Site& a, const Site& b) { return a.room > b.room; });
    std::vector<Site> placed;
    for (const Site& site : sites) {
        bool free = true;
        for (int y = site.y - 1; y <= site.y + kPeakHeight && free; ++y) {
            for (int x = site.x - 1; x <= site.x + kPeakWidth && free; ++x) {
                free = Grid<std::uint8_t>::Inside(x, y) && terrain.land.at(x, y) &&
                       terrain.coastDistance.at(x, y) >= 2 && terrain.markerDistance.at(x, y) > 0 && !roads.at(x, y);
            }
        }
        for (const Site& other : placed) {
            if (std::abs(other.x - site.x) < kPeakSpacingX && std::abs(other.y - site.y) < kPeakSpacingY) free = false;
        }
        if (!free) continue;
        placed.push_back(site);
        for (int row = 0; row < kPeakHeight; ++row) {
            for (int column = 0; column < kPeakWidth; ++column) {
                const char c = kPeak[static_cast<std::size_t>(row)][column];
                if (c == '.') continue;
                std::uint32_t colour = c == 'o' ? kPeakOutline : c == 'L' ? kPeakLit : kPeakShade;
                if (row == 1 && c == 'L' && site.room >= kSnowRoom) colour = kSnow;
                picture.at(site.x + column, site.y + row) = colour;
            }
        }
    }
}

}  // namespace

ArtPicture MapBackground() {
    const std::vector<CastleSquare> squares = CastleSquares();
    const Terrain terrain = MakeTerrain(squares);
    ArtPicture picture(kWidth, kHeight, kDeepSea);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            picture.at(x, y) = terrain.land.at(x, y) ? LandColour(terrain, x, y) : SeaColour(terrain, x, y);
        }
    }
    const Grid<std::uint8_t> roads = Roads(squares, terrain);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (roads.at(x, y)) picture.at(x, y) = kRoad;
        }
    }
    DrawMountains(picture, terrain, roads);
    for (const CastleSquare& s : squares) {
        for (int y = s.y; y < s.y + kMarkerSizePixels; ++y) {
            for (int x = s.x; x < s.x + kMarkerSizePixels; ++x) picture.at(x, y) = kMarkerSquare;
        }
    }
    const ui::MapRect band = ui::kMapControlBand;
    for (int x = band.x; x < band.right(); ++x) picture.at(x, band.y - 1) = kBandEdge;
    for (int y = band.y; y < band.bottom(); ++y) {
        for (int x = band.x; x < band.right(); ++x) picture.at(x, y) = kBand;
    }
    return picture;
}

}  // namespace orvel::mapart
