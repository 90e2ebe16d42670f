// Where the territory map's own controls sit on its 632 × 217 background
// picture, in pixels of the picture (the design's twips / 15). The picture is
// black behind them, so the window must place its widgets at exactly these
// rectangles; the art generator draws the black band from the same values.
#pragma once

namespace orvel::ui {

struct MapRect {
    int x;
    int y;
    int width;
    int height;

    constexpr int right() const { return x + width; }    // one past the last column
    constexpr int bottom() const { return y + height; }  // one past the last row
    constexpr bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    constexpr bool containsRect(const MapRect& other) const {
        return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
    }
};

inline constexpr int kMapPictureWidth = 632;
inline constexpr int kMapPictureHeight = 217;

// The black strip along the bottom of the picture, under every control below.
// No castle marker reaches it (the lowest ends at row 169).
inline constexpr MapRect kMapControlBand{0, 185, kMapPictureWidth, kMapPictureHeight - 185};

inline constexpr MapRect kMapRefreshButton{284, 188, 64, 24};      // btnMapRefresh "再表示"
inline constexpr MapRect kMapViewAllCheck{468, 188, 28, 24};       // chkViewAll "全", clear of "大名"
inline constexpr MapRect kMapViewDaimyouOption{500, 188, 60, 24};  // optViewMode(0) "大名"
inline constexpr MapRect kMapViewGundanOption{560, 188, 60, 24};   // optViewMode(1) "軍団"
// The hidden picture boxes picGundan(1..8), stacked at one place.
inline constexpr MapRect kMapGundanFlagBoxes{8, 200, 11, 11};

static_assert(kMapControlBand.containsRect(kMapRefreshButton));
static_assert(kMapControlBand.containsRect(kMapViewAllCheck));
static_assert(kMapControlBand.containsRect(kMapViewDaimyouOption));
static_assert(kMapControlBand.containsRect(kMapViewGundanOption));
static_assert(kMapControlBand.containsRect(kMapGundanFlagBoxes));

}  // namespace orvel::ui
