/*
 * Answers the map's questions from a scenario: where a marker lies, what it draws, whether it
 * shows, and what a click selects. Drawing, visibility and clicks share the lookups ShiroGundan
 * and ShiroDaimyou, so a castle with a broken reference counts as unowned in all of them. The
 * visibility routines differ only in the test they pass to MarkersWhere. Nothing is stored between
 * calls; each result is built anew from the arguments, so it has to be requested again after the
 * scenario or a selection changes.
 */
#include "image/territory_map.h"

#include <string>

#include "archive/error.h"
#include "image/kamon.h"
#include "scenario/bit_fields.h"

namespace orvel {

namespace {

// Marker corners in twips, castle 1 first.
constexpr std::array<MarkerPosition, kShiroCount> kMarkerTwips{{
    {645, 345}, {5205, 345}, {1305, 405}, {1635, 345}, {2085, 405}, {2325, 405}, {4950, 360}, {8505, 405},  // 1..8
    {8805, 405}, {9315, 405}, {0, 525}, {885, 525}, {1545, 525}, {1905, 525}, {2205, 585}, {4540, 525},  // 9..16
    {4785, 525}, {5925, 525}, {7485, 525}, {8085, 525}, {9045, 525}, {645, 585}, {1125, 585}, {2415, 585},  // 17..24
    {2625, 585}, {5085, 585}, {7185, 585}, {7785, 585}, {8325, 585}, {8625, 585}, {9225, 585}, {285, 705},  // 25..32
    {465, 705}, {825, 705}, {1425, 705}, {2025, 705}, {2805, 705}, {3045, 705}, {4305, 705}, {4545, 705},  // 33..40
    {5265, 705}, {6405, 705}, {105, 765}, {1245, 765}, {1785, 765}, {2520, 765}, {3525, 765}, {5445, 765},  // 41..48
    {5985, 765}, {7005, 765}, {7785, 765}, {8205, 765}, {8805, 705}, {9105, 765}, {285, 885}, {585, 885},  // 49..56
    {1965, 885}, {2745, 885}, {3045, 885}, {3285, 885}, {3705, 885}, {3945, 885}, {4185, 885}, {5745, 885},  // 57..64
    {6645, 885}, {7185, 885}, {7425, 885}, {8025, 885}, {8505, 885}, {8685, 885}, {8925, 885}, {0, 930},  // 65..72
    {885, 945}, {1305, 945}, {1605, 945}, {2325, 945}, {5085, 945}, {6345, 945}, {7725, 945}, {105, 1065},  // 73..80
    {705, 1065}, {1845, 1065}, {2745, 1065}, {2925, 1065}, {3285, 1065}, {3525, 1065}, {3945, 1065}, {4305, 1065},  // 81..88
    {4845, 1065}, {5745, 1065}, {7545, 1065}, {405, 1125}, {1005, 1125}, {2025, 1125}, {2385, 1125}, {6345, 1125},  // 89..96
    {7785, 1125}, {8025, 1125}, {585, 1245}, {1725, 1245}, {2205, 1245}, {2535, 1275}, {2745, 1245}, {3405, 1245},  // 97..104
    {4305, 1245}, {4485, 1245}, {4725, 1245}, {5385, 1245}, {5745, 1245}, {5985, 1245}, {7005, 1245}, {7245, 1245},  // 105..112
    {7425, 1245}, {225, 1260}, {945, 1305}, {1305, 1305}, {2925, 1245}, {3825, 1305}, {6285, 1305}, {6705, 1305},  // 113..120
    {7785, 1305}, {105, 1425}, {1545, 1425}, {1905, 1425}, {2205, 1425}, {3045, 1425}, {3405, 1425}, {3585, 1425},  // 121..128
    {4305, 1425}, {4605, 1425}, {5505, 1425}, {6105, 1425}, {6885, 1425}, {405, 1485}, {705, 1485}, {1125, 1485},  // 129..136
    {4005, 1485}, {4905, 1485}, {5145, 1485}, {6285, 1485}, {6585, 1485}, {7170, 1455}, {7605, 1485}, {0, 1605},  // 137..144
    {1905, 1605}, {2085, 1605}, {2325, 1605}, {3105, 1605}, {3405, 1605}, {4545, 1605}, {5385, 1605}, {7005, 1605},  // 145..152
    {405, 1665}, {705, 1665}, {1305, 1665}, {3585, 1665}, {3945, 1665}, {4305, 1665}, {5745, 1665}, {6345, 1665},  // 153..160
    {6585, 1665}, {7245, 1665}, {7485, 1665}, {0, 1785}, {1785, 1785}, {2325, 1785}, {2685, 1785}, {3045, 1785},  // 161..168
    {3285, 1785}, {3630, 1845}, {4545, 1785}, {5385, 1785}, {5925, 1785}, {6825, 1785}, {345, 1845}, {645, 1845},  // 169..176
    {1425, 1845}, {3945, 1845}, {4185, 1845}, {6225, 1845}, {6585, 1845}, {7110, 1875}, {45, 1965}, {1905, 1965},  // 177..184
    {2325, 1965}, {2925, 1965}, {3285, 1965}, {3585, 2025}, {4725, 1965}, {5205, 1965}, {6405, 1965}, {360, 2025},  // 185..192
    {2085, 2025}, {2745, 2025}, {4185, 2025}, {5445, 2025}, {5805, 1980}, {6105, 2025}, {6825, 2025}, {525, 2145},  // 193..200
    {3105, 2145}, {3405, 2145}, {4365, 2145}, {4905, 2145}, {5925, 2160}, {0, 2205}, {2745, 2205}, {5085, 2205},  // 201..208
    {5325, 2205}, {5625, 2145}, {6405, 2205}, {6645, 2205}, {5505, 2325}, {2745, 2385},  // 209..214
}};

constexpr int kFirstFlagNumber = 1;
constexpr int kLastFlagNumber = 8;

// The caller's name is passed in so that the error names the entry point and not this shared
// check.
void RequireCastle(int castle, const char* procedure) {
    if (!MarkerSet::Contains(castle)) {
        throw OrvelError("城番号が範囲外です: " + std::to_string(castle), procedure);
    }
}

[[noreturn]] void BadTab(DetailTab tab, const char* procedure) {
    throw OrvelError("タブ番号が範囲外です: " + std::to_string(static_cast<int>(tab)), procedure);
}

// Every castle for which `shows` holds.
template <class Shows>
MarkerSet MarkersWhere(Shows shows) {
    MarkerSet markers;
    // Castle numbers start at 1, so the tests receive the number used in the records. Each entry
    // is written, hidden ones included.
    for (int k = 1; k <= kShiroCount; ++k) markers(k) = shows(k);
    return markers;
}

bool Contains(const std::vector<int>& numbers, int n) {
    // A linear search, so the selection may be unsorted or hold duplicates.
    for (int number : numbers) {
        if (number == n) return true;
    }
    return false;
}

bool OwnedByAny(const typSCN& scn, int castle, const std::vector<int>& daimyou) {
    // The owner is validated before the comparison: a castle whose daimyo reference is 0 stays
    // hidden even if the list contains 0.
    const std::optional<int> owner = ShiroDaimyou(scn, castle);
    return owner && Contains(daimyou, *owner);
}

}  // namespace

MarkerPosition MarkerTwips(int castle) {
    RequireCastle(castle, "MarkerTwips");
    // The table starts at 0 and castles at 1, hence the − 1.
    return kMarkerTwips[static_cast<std::size_t>(castle - 1)];
}

MarkerPosition MarkerPixels(int castle) {
    const MarkerPosition twips = MarkerTwips(castle);
    // Integer division drops the fraction: castle 16 at (4540, 525) twips lies at pixel (302, 35).
    return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel};
}

std::optional<int> ShiroGundan(const typSCN& scn, int castle) {
    // The castle number itself is not checked here; callers pass 1..214. Only the reference read
    // from the record is treated as doubtful data.
    const std::int32_t gundan = scn.sro(castle).gundan;
    if (!RecordList<typGND, kGundanCount>::Contains(gundan)) return std::nullopt;
    return gundan;
}

std::optional<int> ShiroDaimyou(const typSCN& scn, int castle) {
    // Stops at the first link outside its range. A returned daimyo therefore also proves that the
    // castle's corps is valid, which OutImageMap_GND relies on.
    const std::optional<int> gundan = ShiroGundan(scn, castle);
    if (!gundan) return std::nullopt;
    const std::int32_t daimyou = scn.gnd(*gundan).daimyou;
    if (!RecordList<typDMO, kDaimyouCount>::Contains(daimyou)) return std::nullopt;
    return daimyou;
}

MarkerPictures OutImageMap_DMO(const typSCN& scn) {
    MarkerPictures pictures;
    for (int k = 1; k <= kShiroCount; ++k) {
        if (const std::optional<int> owner = ShiroDaimyou(scn, k)) {
            // SmallKamonIndex may itself return none, so an owned castle whose crest is, say, 165
            // stays without a picture just like an unowned one.
            pictures(k) = SmallKamonIndex(scn.dmo(*owner).kamon);
        }
    }
    return pictures;
}

MarkerPictures OutImageMap_GND(const typSCN& scn) {
    MarkerPictures pictures;
    for (int k = 1; k <= kShiroCount; ++k) {
        // As in the crest view, a castle of nobody shows nothing.
        if (!ShiroDaimyou(scn, k)) continue;
        // ShiroDaimyou has just succeeded, so ShiroGundan holds a value and can be dereferenced
        // without a test.
        const typGND& corps = scn.gnd(*ShiroGundan(scn, k));
        // The flag follows the number stored in the corps record, not the index of the record:
        // number 3 draws flag 2, while 0 or 9 draws none.
        const int number = static_cast<int>(GetBits(corps.postNumber, gnd_bits::kNumber));
        if (number >= kFirstFlagNumber && number <= kLastFlagNumber) pictures(k) = number - kFirstFlagNumber;
    }
    return pictures;
}

MarkerPictures OutImageMap(const typSCN& scn, MapViewMode mode) {
    // Any mode other than kViewGundan gives the crest view; unlike an unknown tab, an unknown mode
    // is not an error.
    return mode == kViewGundan ? OutImageMap_GND(scn) : OutImageMap_DMO(scn);
}

MarkerSet AllMarkers() {
    return MarkersWhere([](int) { return true; });
}

MarkerSet GSub_SelectDaimyou(const typSCN& scn, const std::vector<int>& daimyou) {
    return MarkersWhere([&](int k) { return OwnedByAny(scn, k, daimyou); });
}

MarkerSet GSub_SelectGundan(const typSCN& scn, const std::vector<int>& gundan) {
    return MarkersWhere([&](int k) {
        // Only the corps link is needed here, so a castle can match although its corps has no
        // valid daimyo; the flag view would leave that marker without a picture.
        const std::optional<int> corps = ShiroGundan(scn, k);
        return corps && Contains(gundan, *corps);
    });
}

MarkerSet GSub_SelectShiro(const std::vector<int>& shiro) {
    // Needs no scenario, because the list numbers are the castle numbers. A number outside 1..214
    // is never reached by the loop and has no effect.
    return MarkersWhere([&](int k) { return Contains(shiro, k); });
}

MarkerSet GSub_SelectKuni(const typSCN& scn, const std::vector<int>& kuni) {
    return MarkersWhere([&](int k) {
        const int province = scn.sro(k).kuni;
        return RecordList<typKUN, kKuniCount>::Contains(province) && Contains(kuni, province);
    });
}

MarkerSet GSub_SelectGaikou(const typSCN& scn, const std::vector<int>& first, const std::vector<int>& second) {
    // The union of both lists: a castle matching either one is shown, an empty list adds nothing,
    // and two empty lists hide every marker.
    return MarkersWhere([&](int k) { return OwnedByAny(scn, k, first) || OwnedByAny(scn, k, second); });
}

MarkerSet MarkerVisibility(const typSCN& scn, bool viewAll, DetailTab tab, const MapSelection& selection) {
    // Returns before the tab is looked at, so a bad tab is an error only when the view is limited
    // to a selection.
    if (viewAll) return AllMarkers();
    switch (tab) {
        case kTabDaimyou: return GSub_SelectDaimyou(scn, selection[ListIndex(NameList::kDaimyou)]);
        case kTabGundan: return GSub_SelectGundan(scn, selection[ListIndex(NameList::kGundan)]);
        case kTabShiro: return GSub_SelectShiro(selection[ListIndex(NameList::kShiro)]);
        case kTabKuni: return GSub_SelectKuni(scn, selection[ListIndex(NameList::kKuni)]);
        case kTabGaikou: return GSub_SelectGaikou(scn, selection[ListIndex(NameList::kGaikouFirst)], selection[ListIndex(NameList::kGaikouSecond)]);
    }
    // The switch has no default, so a value cast from outside the enum ends up here. BadTab does
    // not return, which is why no result follows.
    BadTab(tab, "MarkerVisibility");
}

MapClick PicShiroClick(const typSCN& scn, DetailTab tab, int castle, bool shift, bool ctrl) {
    // Checked before the tab, because ShiroGundan does not check the castle itself.
    RequireCastle(castle, "picShiro_Click");
    switch (tab) {
        // Clearing does not depend on finding an owner: a plain click on an unowned castle empties
        // the selection, while a Ctrl click on it changes nothing.
        case kTabDaimyou: return {tab, NameList::kDaimyou, !ctrl, ShiroDaimyou(scn, castle)};
        case kTabGundan: return {tab, NameList::kGundan, !ctrl, ShiroGundan(scn, castle)};
        case kTabShiro: return {tab, NameList::kShiro, !ctrl, castle};
        case kTabKuni: {
            // The province list holds one selection, so Ctrl cannot add to it.
            const int province = scn.sro(castle).kuni;
            // A province number outside the records selects nothing, but the list is still
            // cleared.
            const bool named = RecordList<typKUN, kKuniCount>::Contains(province);
            return {tab, NameList::kKuni, true, named ? std::optional<int>(province) : std::nullopt};
        }
        case kTabGaikou:
            // Shift chooses the list and Ctrl whether to keep its selection, so both together add
            // to the second list. Shift has no effect in the other tabs.
            return {tab, shift ? NameList::kGaikouSecond : NameList::kGaikouFirst, !ctrl, ShiroDaimyou(scn, castle)};
    }
    BadTab(tab, "picShiro_Click");
}

MapClick PicShiroDblClick(int castle) {
    RequireCastle(castle, "picShiro_DblClick");
    // Independent of the current tab and of Shift and Ctrl: the list is cleared, then the castle
    // is selected.
    return {kTabShiro, NameList::kShiro, true, castle};
}

}  // namespace orvel
