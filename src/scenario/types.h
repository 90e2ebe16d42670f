// The in-memory model of one scenario and of one appearance block. Field names
// and types follow the stored records: 16-bit fields and character codes are
// int32_t holding 0..65535, single bytes and packed bit sets are uint8_t (bit
// sets stay packed; see bit_fields.h for their parts).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/error.h"
#include "scenario/record_list.h"

namespace orvel {

// Record counts of a scenario block.
inline constexpr int kBushouCount = 532;
inline constexpr int kShiroCount = 214;
inline constexpr int kGundanCount = 214;
inline constexpr int kDaimyouCount = 72;
inline constexpr int kKuniCount = 74;
inline constexpr int kKahouCount = 120;
inline constexpr int kKanniCount = 250;
inline constexpr int kGaikouRows = 72;

// "None" in 16-bit and one-byte references.
inline constexpr std::int32_t kNone16 = 0xFFFF;
inline constexpr std::uint8_t kNone8 = 0xFF;

// Stored years are year − 1454.
inline constexpr int kYearBase = 1454;

inline constexpr int kHeadBytesSize = 183;
inline constexpr int kEventBytesSize = 4;
inline constexpr int kBushouNameChars = 3;
inline constexpr int kShiroNameChars = 4;
inline constexpr int kKuniNameChars = 3;
inline constexpr int kItemNameChars = 6;  // treasures and court ranks
inline constexpr int kKuniSlots = 8;

struct typHED {
    std::array<std::uint8_t, kHeadBytesSize> headBytes{};
    std::int32_t startYear = 0;
    std::uint8_t season = 0;
    bool operator==(const typHED&) const = default;
};

// One row of the 72 × 72 diplomacy matrix; cells(c) is column c, 0..15.
struct typGKO {
    RecordList<std::uint8_t, kDaimyouCount> cells;
    bool operator==(const typGKO&) const = default;
};

struct typEVT {
    std::uint8_t eventFlags1 = 0;
    std::uint8_t eventFlags2 = 0;
    std::array<std::uint8_t, kEventBytesSize> eventBytes{};
    std::int32_t tbushouCount = 0;
    bool operator==(const typEVT&) const = default;
};

// A general: the 47-byte main record followed by the 18-byte name record.
struct typBSO {
    std::int32_t prevGeneral = 0;
    std::int32_t nextGeneral = 0;
    std::int32_t extra4 = 0;
    std::uint8_t politicsTalent = 0;
    std::uint8_t warTalent = 0;
    std::uint8_t intellectTalent = 0;
    std::int32_t politicsExp = 0;
    std::int32_t warExp = 0;
    std::int32_t intellectExp = 0;
    std::uint8_t charisma = 0;
    std::uint8_t ambition = 0;
    std::uint8_t loyalty = 0;
    std::int32_t merit = 0;
    std::uint8_t lineage = 0;
    std::int32_t daimyou = 0;
    std::int32_t gundan = 0;
    std::int32_t shiro = 0;
    std::int32_t betrayDaimyou = 0;
    std::uint8_t soldiers = 0;
    std::uint8_t training = 0;
    std::uint8_t troopLoyalty = 0;
    std::uint8_t troopType = 0;
    std::uint8_t serviceYears = 0;
    std::uint8_t wife = 0;
    std::uint8_t birthYear = 0;
    std::int32_t parentFace = 0;
    std::uint8_t thinking = 0;
    std::uint8_t affinityDuty = 0;
    std::uint8_t aptitudes = 0;
    std::uint8_t skills = 0;
    std::uint8_t occupationBits = 0;
    std::int32_t unitApt = 0;
    std::uint8_t traits = 0;
    std::uint8_t flags = 0;
    // name record
    std::array<std::int32_t, kBushouNameChars> familyName{};
    std::uint8_t extra6 = 0;
    std::array<std::int32_t, kBushouNameChars> givenName{};
    std::uint8_t extra13 = 0;
    std::int32_t faceNo = 0;
    std::uint8_t rankStatus = 0;
    std::uint8_t sex = 0;
    bool operator==(const typBSO&) const = default;
};

// A castle: the 33-byte main part followed by the 8-byte province part.
struct typSRO {
    std::int32_t prevShiro = 0;
    std::int32_t nextShiro = 0;
    std::int32_t lord = 0;
    std::int32_t ronin = 0;
    std::array<std::int32_t, kShiroNameChars> name{};
    std::uint8_t hidden16 = 0;
    std::int32_t gundan = 0;
    std::uint8_t defense = 0;
    std::int32_t kokudaka = 0;
    std::uint8_t commerce = 0;
    std::int32_t population = 0;
    std::uint8_t peopleLoyalty = 0;
    std::int32_t conscription = 0;
    std::uint8_t troopQuality = 0;
    std::uint8_t attributes = 0;
    std::uint8_t attributes2 = 0;
    std::uint8_t title = 0;
    std::uint8_t flags = 0;
    // province part
    std::uint8_t kuni = 0;
    std::uint8_t extra1 = 0;
    std::uint8_t maxKokudaka = 0;
    std::uint8_t maxCommerce = 0;
    std::int32_t extra2 = 0;
    std::uint8_t extra3 = 0;
    std::uint8_t extra4 = 0;
    bool operator==(const typSRO&) const = default;
};

struct typGND {
    std::int32_t prevGundan = 0;
    std::int32_t nextGundan = 0;
    std::int32_t shiro = 0;
    std::int32_t leader = 0;
    std::int32_t daimyou = 0;
    std::uint8_t actionPoints = 0;
    std::int32_t gold = 0;
    std::int32_t rice = 0;
    std::int32_t horses = 0;
    std::int32_t guns = 0;
    std::uint8_t extra = 0;
    // byte +20: `post` in bits 7–4, `number` in bits 3–0
    std::uint8_t postNumber = 0;
    bool operator==(const typGND&) const = default;
};

struct typDMO {
    std::int32_t daimyouBushou = 0;
    std::int32_t gundan = 0;
    std::int32_t shiro = 0;
    std::int32_t retiredBushou = 0;
    std::uint8_t kamon = 0;
    std::uint8_t court = 0;
    std::uint8_t hostileDaimyou = 0;
    std::uint8_t friendlyDaimyou = 0;
    std::uint8_t merchant2 = 0;
    std::uint8_t merchant = 0;
    // byte +14: `councilFlag` bit 4, `missionFlag` bit 0, six bits carried through
    std::uint8_t flags = 0;
    std::uint8_t post = 0;
    std::int32_t extra2 = 0;
    std::int32_t extra3 = 0;
    std::int32_t extra4 = 0;
    bool operator==(const typDMO&) const = default;
};

struct typKUN {
    std::array<std::int32_t, kKuniNameChars> name{};
    std::uint8_t hidden6 = 0;
    // shiro[k - 1] is `shiro`k (castle of slot k, 255 none), extra[k - 1] is `extra`k
    std::array<std::uint8_t, kKuniSlots> shiro{};
    std::array<std::uint8_t, kKuniSlots> extra{};
    std::uint8_t extra9 = 0;
    std::uint8_t extra10 = 0;
    bool operator==(const typKUN&) const = default;
};

struct typKAH {
    std::array<std::int32_t, kItemNameChars> name{};
    std::uint8_t extra12 = 0;
    std::uint8_t category = 0;
    std::uint8_t picture = 0;
    std::int32_t holder = 0;
    std::uint8_t increase = 0;
    std::uint8_t flags = 0;
    bool operator==(const typKAH&) const = default;
};

struct typKNI {
    std::array<std::int32_t, kItemNameChars> name{};
    std::uint8_t extra12 = 0;
    std::uint8_t grade = 0;
    std::int32_t holder = 0;
    std::uint8_t increase = 0;
    std::uint8_t extra17 = 0;
    bool operator==(const typKNI&) const = default;
};

struct typSCN {
    typHED hed;
    RecordList<typGKO, kGaikouRows> gko;
    typEVT evt;
    RecordList<typBSO, kBushouCount> bso;
    RecordList<typSRO, kShiroCount> sro;
    RecordList<typGND, kGundanCount> gnd;
    RecordList<typDMO, kDaimyouCount> dmo;
    RecordList<typKUN, kKuniCount> kun;
    RecordList<typKAH, kKahouCount> kah;
    RecordList<typKNI, kKanniCount> kni;
    bool operator==(const typSCN&) const = default;
};

// One not-yet-appeared general.
struct typTBS {
    std::uint8_t appearanceYear = 0;
    std::int32_t appearanceShiro = 0;
    std::int32_t appearanceDaimyou = 0;
    typBSO general;
    bool operator==(const typTBS&) const = default;
};

// One appearance block: entries numbered 1..count().
class typTIK {
public:
    typTBS& operator()(int k) { return entries[Index(k)]; }
    const typTBS& operator()(int k) const { return entries[Index(k)]; }
    int count() const { return static_cast<int>(entries.size()); }
    bool Contains(int k) const { return k >= 1 && k <= count(); }
    bool operator==(const typTIK&) const = default;

    std::vector<typTBS> entries;

private:
    std::size_t Index(int k) const {
        if (!Contains(k)) throw OrvelError("登場データの番号が範囲外です: " + std::to_string(k), "typTIK");
        return static_cast<std::size_t>(k - 1);
    }
};

}  // namespace orvel
