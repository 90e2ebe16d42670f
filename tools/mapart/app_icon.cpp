// The application icon: a round crest, a gold ring on indigo, holding the
// character 天 in cream. Shapes are measured at 4 × 4 samples a pixel, so the
// edges are smooth and the corners outside the crest transparent.
#include <algorithm>
#include <array>
#include <cmath>

#include "art.h"

namespace orvel::mapart {

namespace {

constexpr int kSize = 64;
constexpr int kSamples = 4;  // per pixel and axis
constexpr double kCentre = kSize / 2.0;
constexpr double kCrestRadius = 31.0;
constexpr double kRingInner = 27.0;
constexpr double kStrokeHalfWidth = 2.9;

struct Colour {
    double red, green, blue;
};

constexpr Colour kIndigo{34, 44, 112};
constexpr Colour kGold{214, 172, 72};
constexpr Colour kCream{246, 238, 204};

struct Segment {
    double x0, y0, x1, y1;
};

// 天: the short top bar, the long middle bar, the left sweep from the top bar
// through the middle one, and the right sweep.
constexpr std::array<Segment, 6> kTen{{
    {22, 19, 42, 19},
    {14, 31, 50, 31},
    {32, 19, 32, 33},
    {32, 33, 27, 42},
    {27, 42, 17, 50},
    {33, 35, 48, 49},
}};

double SegmentDistance(const Segment& s, double x, double y) {
    const double vx = s.x1 - s.x0;
    const double vy = s.y1 - s.y0;
    const double t = std::clamp(((x - s.x0) * vx + (y - s.y0) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    const double ex = x - (s.x0 + t * vx);
    const double ey = y - (s.y0 + t * vy);
    return std::sqrt(ex * ex + ey * ey);
}

// The colour at one sample point, or none outside the crest.
const Colour* SampleColour(double x, double y) {
    const double r = std::sqrt((x - kCentre) * (x - kCentre) + (y - kCentre) * (y - kCentre));
    if (r > kCrestRadius) return nullptr;
    if (r >= kRingInner) return &kGold;
    for (const Segment& s : kTen) {
        if (SegmentDistance(s, x, y) <= kStrokeHalfWidth) return &kCream;
    }
    return &kIndigo;
}

}  // namespace

ArtPicture AppIcon() {
    ArtPicture icon(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double red = 0, green = 0, blue = 0;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Colour* c = SampleColour(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                    if (c == nullptr) continue;
                    red += c->red;
                    green += c->green;
                    blue += c->blue;
                    ++covered;
                }
            }
            if (covered == 0) continue;
            auto channel = [covered](double sum) { return static_cast<std::uint32_t>(sum / covered + 0.5); };
            const std::uint32_t alpha = static_cast<std::uint32_t>(covered * 255 / (kSamples * kSamples));
            icon.at(x, y) = (alpha << 24) | (channel(red) << 16) | (channel(green) << 8) | channel(blue);
        }
    }
    return icon;
}

}  // namespace orvel::mapart
