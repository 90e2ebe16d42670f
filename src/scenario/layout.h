// Where everything lies in a decoded 60848-byte scenario block and in an
// appearance block: section starts, record sizes and the offset of every
// field inside its record. Record counts are in types.h.
#pragma once

#include <cstddef>
#include <string>

#include "archive/error.h"
#include "scenario/appearance_codec.h"
#include "scenario/bit_fields.h"
#include "scenario/scenario_codec.h"
#include "scenario/types.h"

namespace orvel {

// Section map of the scenario block: the sections lie back to back.
inline constexpr std::size_t kHedStart = 0;
inline constexpr std::size_t kHedSize = 186;
inline constexpr std::size_t kGkoStart = 186;
inline constexpr std::size_t kGkoRowSize = 36;
inline constexpr std::size_t kEvtStart = 2778;
inline constexpr std::size_t kEvtSize = 8;
inline constexpr std::size_t kBsoStart = 2786;
inline constexpr std::size_t kBsoSize = 47;
inline constexpr std::size_t kBsoNameStart = 27790;
inline constexpr std::size_t kBsoNameSize = 18;
inline constexpr std::size_t kSroStart = 37366;
inline constexpr std::size_t kSroSize = 33;
inline constexpr std::size_t kSroKuniStart = 44428;
inline constexpr std::size_t kSroKuniSize = 8;
inline constexpr std::size_t kGndStart = 46140;
inline constexpr std::size_t kGndSize = 21;
inline constexpr std::size_t kDmoStart = 50634;
inline constexpr std::size_t kDmoSize = 22;
inline constexpr std::size_t kKunStart = 52218;
inline constexpr std::size_t kKunSize = 25;
inline constexpr std::size_t kKahStart = 54068;
inline constexpr std::size_t kKahSize = 19;
inline constexpr std::size_t kKniStart = 56348;
inline constexpr std::size_t kKniSize = 18;

// Each section ends where the next begins, and the last ends with the block.
static_assert(kHedStart + kHedSize == kGkoStart);
static_assert(kGkoStart + kGkoRowSize * kGaikouRows == kEvtStart);
static_assert(kEvtStart + kEvtSize == kBsoStart);
static_assert(kBsoStart + kBsoSize * kBushouCount == kBsoNameStart);
static_assert(kBsoNameStart + kBsoNameSize * kBushouCount == kSroStart);
static_assert(kSroStart + kSroSize * kShiroCount == kSroKuniStart);
static_assert(kSroKuniStart + kSroKuniSize * kShiroCount == kGndStart);
static_assert(kGndStart + kGndSize * kGundanCount == kDmoStart);
static_assert(kDmoStart + kDmoSize * kDaimyouCount == kKunStart);
static_assert(kKunStart + kKunSize * kKuniCount == kKahStart);
static_assert(kKahStart + kKahSize * kKahouCount == kKniStart);
static_assert(kKniStart + kKniSize * kKanniCount == kScenarioBlockSize);

// Header.
inline constexpr std::size_t kHedHeadBytes = 0;
inline constexpr std::size_t kHedStartYear = 183;
inline constexpr std::size_t kHedSeason = 185;
static_assert(kHedHeadBytes + kHeadBytesSize == kHedStartYear);

// Diplomacy row: byte k holds cell 2k + 1 in its high nibble and 2k + 2 in its low one.
inline constexpr int kGkoCellsPerByte = 2;
inline constexpr unsigned kGkoCellMax = 15;
inline constexpr BitRange kGkoHighCell{1, 4};
inline constexpr BitRange kGkoLowCell{5, 4};
static_assert(kGkoRowSize * kGkoCellsPerByte == kDaimyouCount);

// Events.
inline constexpr std::size_t kEvtFlags1 = 0;
inline constexpr std::size_t kEvtFlags2 = 1;
inline constexpr std::size_t kEvtEventBytes = 2;
inline constexpr std::size_t kEvtTbushouCount = 6;
static_assert(kEvtEventBytes + kEventBytesSize == kEvtTbushouCount);

// General, main record.
inline constexpr std::size_t kBsoPrevGeneral = 0;
inline constexpr std::size_t kBsoNextGeneral = 2;
inline constexpr std::size_t kBsoExtra4 = 4;
inline constexpr std::size_t kBsoPoliticsTalent = 6;
inline constexpr std::size_t kBsoWarTalent = 7;
inline constexpr std::size_t kBsoIntellectTalent = 8;
inline constexpr std::size_t kBsoPoliticsExp = 9;
inline constexpr std::size_t kBsoWarExp = 11;
inline constexpr std::size_t kBsoIntellectExp = 13;
inline constexpr std::size_t kBsoCharisma = 15;
inline constexpr std::size_t kBsoAmbition = 16;
inline constexpr std::size_t kBsoLoyalty = 17;
inline constexpr std::size_t kBsoMerit = 18;
inline constexpr std::size_t kBsoLineage = 20;
inline constexpr std::size_t kBsoDaimyou = 21;
inline constexpr std::size_t kBsoGundan = 23;
inline constexpr std::size_t kBsoShiro = 25;
inline constexpr std::size_t kBsoBetrayDaimyou = 27;
inline constexpr std::size_t kBsoSoldiers = 29;
inline constexpr std::size_t kBsoTraining = 30;
inline constexpr std::size_t kBsoTroopLoyalty = 31;
inline constexpr std::size_t kBsoTroopType = 32;
inline constexpr std::size_t kBsoServiceYears = 33;
inline constexpr std::size_t kBsoWife = 34;
inline constexpr std::size_t kBsoBirthYear = 35;
inline constexpr std::size_t kBsoParentFace = 36;
inline constexpr std::size_t kBsoThinking = 38;
inline constexpr std::size_t kBsoAffinityDuty = 39;
inline constexpr std::size_t kBsoAptitudes = 40;
inline constexpr std::size_t kBsoSkills = 41;
inline constexpr std::size_t kBsoOccupationBits = 42;
inline constexpr std::size_t kBsoUnitApt = 43;
inline constexpr std::size_t kBsoTraits = 45;
inline constexpr std::size_t kBsoFlags = 46;

// General, name record.
inline constexpr std::size_t kBsoNameFamilyName = 0;
inline constexpr std::size_t kBsoNameExtra6 = 6;
inline constexpr std::size_t kBsoNameGivenName = 7;
inline constexpr std::size_t kBsoNameExtra13 = 13;
inline constexpr std::size_t kBsoNameFaceNo = 14;
inline constexpr std::size_t kBsoNameRankStatus = 16;
inline constexpr std::size_t kBsoNameSex = 17;

// Castle, main part.
inline constexpr std::size_t kSroPrevShiro = 0;
inline constexpr std::size_t kSroNextShiro = 2;
inline constexpr std::size_t kSroLord = 4;
inline constexpr std::size_t kSroRonin = 6;
inline constexpr std::size_t kSroName = 8;
inline constexpr std::size_t kSroHidden16 = 16;
inline constexpr std::size_t kSroGundan = 17;
inline constexpr std::size_t kSroDefense = 19;
inline constexpr std::size_t kSroKokudaka = 20;
inline constexpr std::size_t kSroCommerce = 22;
inline constexpr std::size_t kSroPopulation = 23;
inline constexpr std::size_t kSroPeopleLoyalty = 25;
inline constexpr std::size_t kSroConscription = 26;
inline constexpr std::size_t kSroTroopQuality = 28;
inline constexpr std::size_t kSroAttributes = 29;
inline constexpr std::size_t kSroAttributes2 = 30;
inline constexpr std::size_t kSroTitle = 31;
inline constexpr std::size_t kSroFlags = 32;

// Castle, province part.
inline constexpr std::size_t kSroKuniKuni = 0;
inline constexpr std::size_t kSroKuniExtra1 = 1;
inline constexpr std::size_t kSroKuniMaxKokudaka = 2;
inline constexpr std::size_t kSroKuniMaxCommerce = 3;
inline constexpr std::size_t kSroKuniExtra2 = 4;
inline constexpr std::size_t kSroKuniExtra3 = 6;
inline constexpr std::size_t kSroKuniExtra4 = 7;

// Corps.
inline constexpr std::size_t kGndPrevGundan = 0;
inline constexpr std::size_t kGndNextGundan = 2;
inline constexpr std::size_t kGndShiro = 4;
inline constexpr std::size_t kGndLeader = 6;
inline constexpr std::size_t kGndDaimyou = 8;
inline constexpr std::size_t kGndActionPoints = 10;
inline constexpr std::size_t kGndGold = 11;
inline constexpr std::size_t kGndRice = 13;
inline constexpr std::size_t kGndHorses = 15;
inline constexpr std::size_t kGndGuns = 17;
inline constexpr std::size_t kGndExtra = 19;
inline constexpr std::size_t kGndPostNumber = 20;

// Daimyo.
inline constexpr std::size_t kDmoDaimyouBushou = 0;
inline constexpr std::size_t kDmoGundan = 2;
inline constexpr std::size_t kDmoShiro = 4;
inline constexpr std::size_t kDmoRetiredBushou = 6;
inline constexpr std::size_t kDmoKamon = 8;
inline constexpr std::size_t kDmoCourt = 9;
inline constexpr std::size_t kDmoHostileDaimyou = 10;
inline constexpr std::size_t kDmoFriendlyDaimyou = 11;
inline constexpr std::size_t kDmoMerchant2 = 12;
inline constexpr std::size_t kDmoMerchant = 13;
inline constexpr std::size_t kDmoFlags = 14;
inline constexpr std::size_t kDmoPost = 15;
inline constexpr std::size_t kDmoExtra2 = 16;
inline constexpr std::size_t kDmoExtra3 = 18;
inline constexpr std::size_t kDmoExtra4 = 20;

// Province: the name, then eight (castle slot, value) pairs, then two values.
inline constexpr std::size_t kKunName = 0;
inline constexpr std::size_t kKunHidden6 = 6;
inline constexpr std::size_t kKunSlots = 7;
inline constexpr std::size_t kKunSlotSize = 2;
inline constexpr std::size_t kKunSlotShiro = 0;
inline constexpr std::size_t kKunSlotExtra = 1;
inline constexpr std::size_t kKunExtra9 = 23;
inline constexpr std::size_t kKunExtra10 = 24;
static_assert(kKunSlots + kKunSlotSize * kKuniSlots == kKunExtra9);

// Treasure.
inline constexpr std::size_t kKahName = 0;
inline constexpr std::size_t kKahExtra12 = 12;
inline constexpr std::size_t kKahCategory = 13;
inline constexpr std::size_t kKahPicture = 14;
inline constexpr std::size_t kKahHolder = 15;
inline constexpr std::size_t kKahIncrease = 17;
inline constexpr std::size_t kKahFlags = 18;

// Court rank.
inline constexpr std::size_t kKniName = 0;
inline constexpr std::size_t kKniExtra12 = 12;
inline constexpr std::size_t kKniGrade = 13;
inline constexpr std::size_t kKniHolder = 14;
inline constexpr std::size_t kKniIncrease = 16;
inline constexpr std::size_t kKniExtra17 = 17;

// A stored character code takes two bytes.
inline constexpr std::size_t kCodeSize = 2;

// Appearance block of N entries: three tables with the entries in the same
// order; the line form of one entry is the block with N = 1.
inline constexpr std::size_t kTbsSize = 5;
inline constexpr std::size_t kTbsAppearanceYear = 0;
inline constexpr std::size_t kTbsAppearanceShiro = 1;
inline constexpr std::size_t kTbsAppearanceDaimyou = 3;
static_assert(kTbsSize + kBsoSize + kBsoNameSize == kTbsLineSize);

// Start of record n (1-based) of a section; throws for a number outside 1..count.
inline std::size_t RecordStart(std::size_t sectionStart, std::size_t recordSize, int count, int n,
                               const char* procedure) {
    if (n < 1 || n > count) throw OrvelError("レコード番号が範囲外です: " + std::to_string(n), procedure);
    return sectionStart + recordSize * static_cast<std::size_t>(n - 1);
}

}  // namespace orvel
