// The parts of the packed bytes and words of the records. Bytes are addressed
// by positions 1..8 counted from the most significant bit (as the bit helpers
// do); the unit-aptitude word by bit numbers counted from its least
// significant bit. Records keep these bytes packed: only editors, the search
// and the exchange tools take them apart, so bits nobody shows survive.
#pragma once

#include <cstdint>

#include "archive/bytes.h"

namespace orvel {

struct BitRange {
    int start;   // position 1..8, 1 = 0x80
    int length;
};

inline unsigned GetBits(std::uint8_t byte, BitRange range) {
    return GFnc_GetMidBit(byte, range.start, range.length);
}
inline void SetBits(std::uint8_t& byte, BitRange range, unsigned value) {
    byte = GFnc_SetMidBit(byte, range.start, range.length, value);
}

// A run fixed when compiled is checked then: no compare is left at run time,
// even where instrumentation keeps the checked helpers from inlining.
template <BitRange R>
constexpr unsigned GetBits(std::uint8_t byte) {
    static_assert(IsBitRange(R.start, R.length));
    return MidBits(byte, R.start, R.length);
}
template <BitRange R>
constexpr void SetBits(std::uint8_t& byte, unsigned value) {
    static_assert(IsBitRange(R.start, R.length));
    byte = WithMidBits(byte, R.start, R.length, value);
}

// Bits of a 16-bit word, counted from bit 0 (value 1).
struct WordBitRange {
    int lowBit;
    int length;
};

inline unsigned GetWordBits(std::int32_t word, WordBitRange range) {
    return (static_cast<unsigned>(word) >> range.lowBit) & ((1u << range.length) - 1u);
}
inline void SetWordBits(std::int32_t& word, WordBitRange range, unsigned value) {
    const unsigned mask = ((1u << range.length) - 1u) << range.lowBit;
    word = static_cast<std::int32_t>((static_cast<unsigned>(word) & ~mask) | ((value << range.lowBit) & mask));
}

namespace bso_bits {
// affinityDuty
inline constexpr BitRange kAffinity{1, 4};
inline constexpr BitRange kDuty{5, 4};
// aptitudes (bits 7–6 are kept as read); 0 = C, 1 = B, 2 = A
inline constexpr BitRange kIntellectApt{3, 2};
inline constexpr BitRange kWarApt{5, 2};
inline constexpr BitRange kPoliticsApt{7, 2};
// occupationBits (bits 3–0 kept as read)
inline constexpr BitRange kOccupation{1, 4};
// traits
inline constexpr BitRange kIndependence{1, 2};
inline constexpr BitRange kBravery{3, 3};
inline constexpr BitRange kLifespan{6, 3};
// flags
inline constexpr BitRange kMetFlag{1, 1};
inline constexpr BitRange kGrudgeFlag{2, 1};
inline constexpr BitRange kBetrayFlag{3, 1};
inline constexpr BitRange kActedFlag{4, 1};
inline constexpr BitRange kSpeech{5, 3};
inline constexpr BitRange kFlag0{8, 1};
// rankStatus
inline constexpr BitRange kRank{1, 4};
inline constexpr BitRange kStatus{5, 4};
// skills: skill i (0 挑発 … 7 一喝) is position i + 1
inline constexpr int kSkillCount = 8;
inline constexpr BitRange Skill(int i) { return BitRange{i + 1, 1}; }
// unitApt word; grades 0 = E … 5 = S
inline constexpr WordBitRange kAshigaruApt{0, 3};
inline constexpr WordBitRange kCavalryApt{3, 3};
inline constexpr WordBitRange kGunApt{6, 3};
inline constexpr WordBitRange kNavyApt{9, 3};
inline constexpr WordBitRange kCannon{12, 1};
inline constexpr WordBitRange kCavalryGun{13, 1};
inline constexpr WordBitRange kIronShip{14, 1};
}  // namespace bso_bits

// Status values of a general (low four bits of rankStatus).
enum BushouStatus : unsigned {
    kStatusDaimyou = 0,
    kStatusCorpsLeader = 1,
    kStatusActive = 2,
    kStatusRetired = 3,
    kStatusRonin = 4,
    kStatusPrincess = 5,
    kStatusNotAppeared = 6,
    kStatusDead = 7,
};

namespace sro_bits {
// attributes: bit b is position 8 − b
inline constexpr BitRange kIkkou{1, 1};         // 一向
inline constexpr BitRange kKokusai{2, 1};       // 国際
inline constexpr BitRange kPort{3, 1};          // 港
inline constexpr BitRange kUnknown1{4, 1};      // ？１
inline constexpr BitRange kHorseBreeding{5, 1}; // 馬産
inline constexpr BitRange kSmithy{6, 1};        // 鍛冶
inline constexpr BitRange kMainCastle{7, 1};    // 本城
inline constexpr BitRange kHomeCastle{8, 1};    // 居城
// attributes2
inline constexpr BitRange kUnknown2{1, 1};      // ？２
inline constexpr BitRange kUnknown3{2, 1};      // ？３
inline constexpr BitRange kUprising{3, 1};      // 一揆
inline constexpr BitRange kUnknown4{4, 1};      // ？４
inline constexpr BitRange kUnknown5{5, 1};      // ？５
inline constexpr BitRange kUnknown6{6, 1};      // ？６
inline constexpr BitRange kGoldMine{7, 1};      // 金山
inline constexpr BitRange kSilverMine{8, 1};    // 銀山
// flags (bits 7–4 and 2–1 kept as read)
inline constexpr BitRange kBigCastle{5, 1};     // 巨城
inline constexpr BitRange kNameChanged{8, 1};   // 城名変更
}  // namespace sro_bits

namespace gnd_bits {
// postNumber (byte +20)
inline constexpr BitRange kPost{1, 4};
inline constexpr BitRange kNumber{5, 4};
}  // namespace gnd_bits

namespace dmo_bits {
// flags (byte +14; the other six bits kept as read)
inline constexpr BitRange kCouncilFlag{4, 1};   // 評定
inline constexpr BitRange kMissionFlag{8, 1};   // 布教
}  // namespace dmo_bits

namespace kah_bits {
// flags (bits 0x3F kept as read)
inline constexpr BitRange kLostFlag{1, 1};         // 消失
inline constexpr BitRange kNotAppearedFlag{2, 1};  // 未登場
}  // namespace kah_bits

namespace evt_bits {
// Event k (1..16): flags byte 1 for 1..8, byte 2 for 9..16, position (k − 1) % 8 + 1.
inline constexpr int kEventCount = 16;
inline constexpr BitRange Event(int k) { return BitRange{(k - 1) % 8 + 1, 1}; }
}  // namespace evt_bits

}  // namespace orvel
