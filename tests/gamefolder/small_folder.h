// A small game folder for the folder tests: connected scenarios and short
// appearance lists, built through the record model.
#pragma once

#include <filesystem>
#include <vector>

#include "archive/bytes.h"
#include "archive/ls11.h"
#include "game/game_folder.h"
#include "operations/relation.h"
#include "scenario/appearance_codec.h"
#include "scenario/scenario_codec.h"
#include "support/test_paths.h"
#include "scenario/bit_fields.h"
#include "scenario/layout.h"
#include "scenario/types.h"

namespace orvel::test {

// A small but connected scenario: daimyo 1 led by general 1 with corps 1 and
// 2; castles 1 and 2 in corps 1; generals 1..4 in castle 1.
inline typSCN MakeScenario(int variant) {
    typSCN scn;
    scn.hed.startYear = 80 + variant;
    scn.hed.season = static_cast<std::uint8_t>(variant % 4);
    for (typBSO& general : scn.bso) {
        general.daimyou = general.gundan = general.shiro = kNone16;
        general.rankStatus = kStatusDead;
    }
    for (typSRO& castle : scn.sro) castle.gundan = kNone16;
    for (typGND& corps : scn.gnd) corps.daimyou = kNone16;
    scn.dmo(1).daimyouBushou = 1;
    scn.gnd(1).daimyou = 1;
    scn.gnd(1).leader = 1;
    scn.gnd(1).postNumber = 0x01;
    scn.gnd(2).daimyou = 1;
    scn.gnd(2).leader = 2;
    scn.gnd(2).postNumber = 0x02;
    scn.sro(1).gundan = 1;
    scn.sro(1).lord = 1;
    scn.sro(2).gundan = 1;
    for (int g = 1; g <= 4; ++g) {
        scn.bso(g).shiro = 1;
        scn.bso(g).rankStatus = kStatusActive;
        scn.bso(g).familyName = {0x8CA5, 0, 0};
        scn.bso(g).politicsTalent = static_cast<std::uint8_t>(50 + g + variant);
    }
    return scn;
}

inline typTIK MakeAppearance(int entries) {
    typTIK tik;
    tik.entries.resize(static_cast<std::size_t>(entries));
    for (int k = 1; k <= entries; ++k) {
        tik(k).appearanceYear = static_cast<std::uint8_t>(100 + k);
        tik(k).appearanceShiro = 2;
        tik(k).appearanceDaimyou = 1;
        tik(k).general.rankStatus = kStatusNotAppeared;
        tik(k).general.prevGeneral = 0x1234;  // chains of appearance blocks are kept as they are
    }
    return tik;
}

// sndata.n6p and taiki.n6p of `scenarios` scenarios, chains rebuilt, each
// with an appearance list of its own length.
inline void WriteSmallFolder(const std::filesystem::path& folder, int scenarios) {
    std::vector<Bytes> scenarioBlocks, appearanceBlocks;
    for (int i = 0; i < scenarios; ++i) {
        typSCN scn = MakeScenario(i);
        Sub_UpdateRelation(scn);
        scenarioBlocks.push_back(GFnc_PutSCN(scn));
        appearanceBlocks.push_back(GFnc_PutTIK(MakeAppearance(i + 1)));
    }
    clsLS11 codec;
    WriteTestFile(folder / kSndataFile, codec.EncodeLS11(scenarioBlocks));
    WriteTestFile(folder / kTaikiFile, codec.EncodeLS11(appearanceBlocks));
}

}  // namespace orvel::test
