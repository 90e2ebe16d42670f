/*
 * Draws each sample crest from its number alone and packs the pictures into the bytes of the crest
 * file. BuildSampleKamon walks the crests in file order, DrawSampleCrest chooses one design per
 * picture and asks ColourAt for each pixel, and EncodeCrest turns the palette indices into bit
 * planes. The shape tests take a Point scaled to the picture's side, so one set of sizes serves
 * both the 16 and the 11 pixel version. No state is kept between calls, so a crest's design does
 * not depend on what was drawn before it.
 */
#include "sample/sample_crests.h"

#include <array>
#include <cstdlib>

#include "archive/error.h"
#include "sample/sample_random.h"

namespace orvel::sample {

namespace {

constexpr int kGroupPixels = 8;
constexpr int kPlanes = 3;
constexpr int kFirstCrestWithoutSmall = 160;
constexpr int kCrestsWithoutSmall = 18;

// File layout: big 0–159, small 0–159, big 160–193, small 160–175.
constexpr int kFirstBigRun = 160;
constexpr int kFirstSmallRun = 160;

// Shapes are tested in whole numbers: a pixel centre is (u, v) / half with
// u, v odd in -(half - 1) .. half - 1, and every size is in hundredths of the
// crest's half width, so no rounding can differ between platforms.
struct Point {
    long u;
    long v;
    long half;
};

constexpr long kHundred = 100;

long Sq(long x) { return x * x; }

// Both sides of the comparison are multiplied by 100 and by half, so nothing is divided. The test
// is strict: a pixel centre exactly on the edge lies outside, which also means InRing includes its
// inner edge and excludes its outer one.
bool InDisc(const Point& p, long cx, long cy, long r) {
    return Sq(kHundred * p.u - cx * p.half) + Sq(kHundred * p.v - cy * p.half) < Sq(r * p.half);
}
bool InRing(const Point& p, long inner, long outer) { return InDisc(p, 0, 0, outer) && !InDisc(p, 0, 0, inner); }
bool InDiamond(const Point& p, long cx, long cy, long d) {
    return std::labs(kHundred * p.u - cx * p.half) + std::labs(kHundred * p.v - cy * p.half) < d * p.half;
}
bool InSquare(const Point& p, long cx, long cy, long m) {
    return std::labs(kHundred * p.u - cx * p.half) < m * p.half && std::labs(kHundred * p.v - cy * p.half) < m * p.half;
}
// Callers pass u - v or u + v for diagonal strokes. Those values grow √2 times as fast as the true
// distance, so diagonals need a larger width for an equal stroke: 24 looks like 17 on an axis, and
// 13 like 9.
bool InBand(long coordinate, long half, long centre, long width) {
    return std::labs(kHundred * coordinate - centre * half) < width * half;
}

enum Frame { kNoFrame, kRingFrame, kDoubleRing, kSquareFrame, kDiamondFrame, kFrameKinds };
enum Figure {
    kDisc, kDiamond, kCross, kWheel, kTwoBars, kFourDiamonds, kNineStars, kSaltire,
    kThreeBars, kSquare, kThreeDiscs, kFourSquares, kFigureKinds,
};

bool InFrame(Frame frame, const Point& p) {
    switch (frame) {
    case kRingFrame: return InRing(p, 78, 98);
    case kDoubleRing: return InRing(p, 86, 98) || InRing(p, 66, 76);
    case kSquareFrame: return InSquare(p, 0, 0, 96) && !InSquare(p, 0, 0, 78);
    // The outer size exceeds 100 so that the tips reach the border. At side 16, 104 × 16 = 1664
    // admits |u| + |v| = 16, the edge pixel (15, 1); 100 × 16 = 1600 would refuse it under the
    // strict test.
    case kDiamondFrame: return InDiamond(p, 0, 0, 104) && !InDiamond(p, 0, 0, 84);
    default: return false;
    }
}

bool InFigure(Figure figure, const Point& p) {
    // Bands run on without end, so the cross, bars and saltire are cut to this disc to stay clear
    // of the border.
    const bool inside = InDisc(p, 0, 0, 70);
    switch (figure) {
    case kDisc: return InDisc(p, 0, 0, 50);
    case kDiamond: return InDiamond(p, 0, 0, 62);
    case kCross: return inside && (InBand(p.u, p.half, 0, 17) || InBand(p.v, p.half, 0, 17));
    case kWheel:
        return InRing(p, 46, 62) || InDisc(p, 0, 0, 18) ||
               (InDisc(p, 0, 0, 50) && (InBand(p.u, p.half, 0, 9) || InBand(p.v, p.half, 0, 9) ||
                                        InBand(p.u - p.v, p.half, 0, 13) || InBand(p.u + p.v, p.half, 0, 13)));
    case kTwoBars: return inside && (InBand(p.v, p.half, -24, 13) || InBand(p.v, p.half, 24, 13));
    case kFourDiamonds:
        return InDiamond(p, 0, -33, 30) || InDiamond(p, 0, 33, 30) || InDiamond(p, -33, 0, 30) || InDiamond(p, 33, 0, 30);
    case kNineStars: {
        if (InDisc(p, 0, 0, 24)) return true;
        constexpr long kStar[8][2] = {{0, -56}, {40, -40}, {56, 0}, {40, 40}, {0, 56}, {-40, 40}, {-56, 0}, {-40, -40}};
        for (const auto& star : kStar) {
            if (InDisc(p, star[0], star[1], 15)) return true;
        }
        return false;
    }
    case kSaltire: return inside && (InBand(p.u - p.v, p.half, 0, 24) || InBand(p.u + p.v, p.half, 0, 24));
    case kThreeBars:
        return inside && (InBand(p.u, p.half, -36, 11) || InBand(p.u, p.half, 0, 11) || InBand(p.u, p.half, 36, 11));
    case kSquare: return InSquare(p, 0, 0, 44);
    case kThreeDiscs: return InDisc(p, 0, -34, 27) || InDisc(p, -32, 24, 27) || InDisc(p, 32, 24, 27);
    case kFourSquares:
        return (InSquare(p, -28, -28, 20) || InSquare(p, 28, -28, 20) || InSquare(p, -28, 28, 20) ||
                InSquare(p, 28, 28, 20)) &&
               !(InSquare(p, -28, -28, 8) || InSquare(p, 28, -28, 8) || InSquare(p, -28, 28, 8) || InSquare(p, 28, 28, 8));
    default: return false;
    }
}

struct Design {
    Frame frame;
    Figure figure;
    std::uint8_t background;
    std::uint8_t frameColour;
    std::uint8_t figureColour;
};

// Shape from the crest number; colours from its own stream, always three
// different ones or two when the figure repeats the frame's colour.
Design DesignOf(int crest) {
    SampleRandom random(kStreamCrest, static_cast<std::uint64_t>(crest));
    // The frame changes with every crest and the figure with every fifth: crest 37 gets 37 % 5 =
    // 2, the double ring, and 37 / 5 % 12 = 7, the saltire. The pair repeats after 60 crests,
    // where only the colours can differ. The crest number must not be negative, or both remainders
    // could be too.
    Design design{static_cast<Frame>(crest % kFrameKinds), static_cast<Figure>(crest / kFrameKinds % kFigureKinds), 0, 0, 0};
    design.background = static_cast<std::uint8_t>(random.Range(0, kPaletteSize - 1));
    // An offset of 1..7 modulo 8 can never land on the background again: background 6 with offset
    // 5 gives 11 % 8 = 3. The figure's colour uses the same trick, so neither shape vanishes into
    // the background.
    design.frameColour = static_cast<std::uint8_t>((design.background + random.Range(1, kPaletteSize - 1)) % kPaletteSize);
    design.figureColour = random.Chance(50) ? design.frameColour
                                            : static_cast<std::uint8_t>((design.background + random.Range(1, kPaletteSize - 1)) % kPaletteSize);
    return design;
}

std::uint8_t ColourAt(const Design& design, const Point& p) {
    // The frame is tested first and therefore covers the figure where the two overlap.
    if (InFrame(design.frame, p)) return design.frameColour;
    if (InFigure(design.figure, p)) return design.figureColour;
    return design.background;
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

}  // namespace

CrestPixels DrawSampleCrest(int crestNumber, int rows) {
    if (rows != kBigCrestRows && rows != kSmallCrestRows) throw OrvelError("紋の大きさが不正です", "DrawSampleCrest");
    const Design design = DesignOf(crestNumber);
    const int side = rows == kBigCrestRows ? kCrestWidth : kSmallCrestSide;
    // Rows are 16 pixels wide in both sizes. For a small crest, side is 11 and columns 11..15 keep
    // the 0 set here, whatever the background colour is.
    CrestPixels pixels(static_cast<std::size_t>(kCrestWidth * rows), 0);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < side; ++x) {
            // Doubling puts pixel centres on whole numbers: side 16 gives -15, -13 .. 15, with no
            // pixel on the axis, and side 11 gives -10, -8 .. 10, with column 5 exactly at 0.
            const Point p{2L * x + 1 - side, 2L * y + 1 - side, side};
            pixels[y * kCrestWidth + x] = ColourAt(design, p);
        }
    }
    return pixels;
}

// Entry 159 shows crest 159, but entry 160 shows crest 178, because crests 160..177 have no small
// picture.
int SmallEntryCrest(int entry) { return entry < kFirstCrestWithoutSmall ? entry : entry + kCrestsWithoutSmall; }

Bytes EncodeCrest(const CrestPixels& pixels, bool padGroups) {
    Bytes out;
    // A row holds two whole groups, so no group spans two rows. Pixels left over after the last
    // full group would be dropped.
    for (std::size_t start = 0; start + kGroupPixels <= pixels.size(); start += kGroupPixels) {
        std::array<std::uint8_t, kPlanes> planes{};
        for (int i = 0; i < kGroupPixels; ++i) {
            const std::uint8_t colour = pixels[start + static_cast<std::size_t>(i)];
            for (int plane = 0; plane < kPlanes; ++plane) {
                // Colour 5 is binary 101, so as the leftmost pixel it sets 0x80 in planes 0 and 2.
                if (colour >> plane & 1) planes[plane] |= static_cast<std::uint8_t>(0x80 >> i);
            }
        }
        out.insert(out.end(), planes.begin(), planes.end());
        if (padGroups) out.push_back(0);
    }
    return out;
}

// A big crest takes 32 groups × 3 = 96 bytes and a small one 22 groups × 4 = 88, so 194 × 96 + 176
// × 88 = 34112. The bounds given to big and small are half open.
Bytes BuildSampleKamon() {
    Bytes file;
    file.reserve(kKamonFileSize);
    auto big = [&](int from, int to) {
        for (int crest = from; crest < to; ++crest) Append(file, EncodeCrest(DrawSampleCrest(crest, kBigCrestRows), false));
    };
    auto small = [&](int from, int to) {
        for (int entry = from; entry < to; ++entry) {
            Append(file, EncodeCrest(DrawSampleCrest(SmallEntryCrest(entry), kSmallCrestRows), true));
        }
    };
    big(0, kFirstBigRun);
    small(0, kFirstSmallRun);
    big(kFirstBigRun, kBigCrestCount);
    small(kFirstSmallRun, kSmallCrestCount);
    // Catches a change to a count, a picture size or the padding that was not carried over to
    // kKamonFileSize.
    if (file.size() != kKamonFileSize) throw OrvelError("紋ファイルの大きさが不正です", "BuildSampleKamon");
    return file;
}

}  // namespace orvel::sample
