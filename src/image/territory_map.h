// The territory map's data: where each castle's marker lies, what it shows in
// the crest and flag views, which markers a sub-tab's selection shows, and
// what a click on a marker selects. The window only binds these to its
// picture boxes and lists.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "image/n6img.h"
#include "scenario/list_item.h"
#include "scenario/types.h"

namespace orvel {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kMapWidthPixels = 632;   // the background picture
inline constexpr int kMapHeightPixels = 217;
inline constexpr int kMarkerSizeTwips = 165;
inline constexpr int kMarkerSizePixels = kMarkerSizeTwips / kTwipsPerPixel;
// A marker with nothing drawn in it shows this colour.
inline constexpr std::uint32_t kMarkerBackground = PixelRGB(0, 0, 255);

struct MarkerPosition {
    int left;
    int top;
    bool operator==(const MarkerPosition&) const = default;
};

// Top-left corner of castle k's marker (1..214) in twips, as the window design
// places it, and in pixels (twips / 15, rounded down).
MarkerPosition MarkerTwips(int castle);
MarkerPosition MarkerPixels(int castle);

// Ownership: castle → its corps (1..214) → the corps' daimyo (1..72); none
// when a reference is outside those ranges.
std::optional<int> ShiroGundan(const typSCN& scn, int castle);
std::optional<int> ShiroDaimyou(const typSCN& scn, int castle);

// Per marker: the picture to draw, or none (the marker stays its background).
using MarkerPictures = RecordList<std::optional<int>, kShiroCount>;
// Per marker: shown or hidden.
using MarkerSet = RecordList<bool, kShiroCount>;

// optViewMode: 0 "大名" (crests), 1 "軍団" (flags).
enum MapViewMode : int { kViewDaimyou = 0, kViewGundan = 1 };

// Crest view: the small-crest index (gKamonSmall entry) of the owner's crest.
MarkerPictures OutImageMap_DMO(const typSCN& scn);
// Flag view: the flag index (corps number − 1, numbers 1..8) of the castle's
// corps; only castles that belong to a daimyo show a flag.
MarkerPictures OutImageMap_GND(const typSCN& scn);
MarkerPictures OutImageMap(const typSCN& scn, MapViewMode mode);

// Sub-tabs of tabDetail.
enum DetailTab : int { kTabDaimyou = 1, kTabGundan = 2, kTabShiro = 3, kTabKuni = 4, kTabGaikou = 5 };

// Marker visibility. The selection routines take the selected record numbers
// (1-based) of their list; numbers that name no record show nothing.
MarkerSet AllMarkers();
MarkerSet GSub_SelectDaimyou(const typSCN& scn, const std::vector<int>& daimyou);
MarkerSet GSub_SelectGundan(const typSCN& scn, const std::vector<int>& gundan);
MarkerSet GSub_SelectShiro(const std::vector<int>& shiro);
MarkerSet GSub_SelectKuni(const typSCN& scn, const std::vector<int>& kuni);
MarkerSet GSub_SelectGaikou(const typSCN& scn, const std::vector<int>& first, const std::vector<int>& second);

// The selected record numbers of lstName(0..5).
using MapSelection = std::array<std::vector<int>, kMapListCount>;

// What the map shows: every marker with "全" checked, otherwise the
// selection routine of sub-tab `tab`. OrvelError for a tab outside 1..5.
MarkerSet MarkerVisibility(const typSCN& scn, bool viewAll, DetailTab tab, const MapSelection& selection);

// What a click on a marker does to the lists: in sub-tab `tab`, deselect all
// of `list` first when `clearFirst`, then select `select` (a record number)
// unless it is none.
struct MapClick {
    DetailTab tab;
    NameList list;
    bool clearFirst;
    std::optional<int> select;
    bool operator==(const MapClick&) const = default;
};

// A click on castle k's marker in the current sub-tab, with the state of
// Shift and Ctrl at the click. OrvelError for a tab outside 1..5 or a castle
// outside 1..214.
MapClick PicShiroClick(const typSCN& scn, DetailTab tab, int castle, bool shift, bool ctrl);
// A double click: switch to the castle sub-tab and select castle k alone.
MapClick PicShiroDblClick(int castle);

}  // namespace orvel
