// Text must behave the same on every system the programs are built for: the
// same characters for every stored code and the same codes back, and the same
// width and search folding. The expected values here were taken on Linux;
// the Windows build runs the same cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "archive/text.h"
#include "game/game_folder.h"
#include "operations/list_search.h"
#include "sample/sample_game.h"
#include "support/test_paths.h"

namespace orvel::test {
namespace {

// Taken from the Linux build.
constexpr std::size_t kSampleDistinctCodes = 781;
constexpr std::uint64_t kSampleDigest = 16906720829499342809ull;

// FNV-1a over the text: one number stands for thousands of characters.
std::uint64_t Digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Every character code of every name in the sample folder, with its scenario
// order kept out: one entry per code.
std::map<std::int32_t, int> SampleNameCodes() {
    TempDir dir;
    WriteSampleGame(dir.path());
    const GameData data = LoadGameData(dir.path());
    std::map<std::int32_t, int> codes;
    const auto add = [&](const auto& name) {
        for (const std::int32_t code : name) {
            if (code != 0) ++codes[code];
        }
    };
    for (const typSCN& scn : data.scn) {
        for (const typBSO& general : scn.bso) {
            add(general.familyName);
            add(general.givenName);
        }
        for (const typSRO& castle : scn.sro) add(castle.name);
        for (const typKAH& item : scn.kah) add(item.name);
        for (const typKNI& title : scn.kni) add(title.name);
    }
    for (const typTIK& tik : data.tik) {
        for (const typTBS& entry : tik.entries) {
            add(entry.general.familyName);
            add(entry.general.givenName);
        }
    }
    return codes;
}

TEST(TextOnEverySystem, EveryCodeOfTheSampleNamesBothWays) {
    const std::map<std::int32_t, int> codes = SampleNameCodes();
    std::string decoded;
    for (const auto& [code, uses] : codes) {
        const std::int32_t one[] = {code};
        const std::string text = GFnc_ConvertValString(one);
        decoded += std::to_string(code) + ":" + text + "\n";
        // The codes of the special triples have no character of their own.
        if (text == kUnmappableSubstitute) continue;
        std::string stored;
        EXPECT_EQ(GFnc_ConvertStringVal(text, 1, stored), (NameCodes{code})) << std::hex << code << " " << text;
    }
    EXPECT_EQ(codes.size(), kSampleDistinctCodes);
    EXPECT_EQ(Digest(decoded), kSampleDigest) << decoded.substr(0, 200);
}

TEST(TextOnEverySystem, SpecialCodesBothWays) {
    std::string stored;
    EXPECT_EQ(GFnc_ConvertNameStr(kChousokabeCodes[0], kChousokabeCodes[1], kChousokabeCodes[2]), kChousokabe);
    EXPECT_EQ(GFnc_ConvertNameStr(kKousokabeCodes[0], kKousokabeCodes[1], kKousokabeCodes[2]), kKousokabe);
    EXPECT_EQ(GFnc_ConvertNameVal(kChousokabe, stored),
              (NameCodes(kChousokabeCodes.begin(), kChousokabeCodes.end())));
    EXPECT_EQ(GFnc_ConvertNameVal(kKousokabe, stored), (NameCodes(kKousokabeCodes.begin(), kKousokabeCodes.end())));

    const struct {
        std::int32_t code;
        const char* text;
    } decodes[] = {
        {0xEC8C, kUnmappableSubstitute},  // a code of the special triples alone has no character
        {0x10000, kUnmappableSubstitute},
        {-1, kUnmappableSubstitute},
        {0x41, "A"},
        {0xB1, "ｱ"},
        {0x5C, "\\"},
        {0x8160, "～"},
        {0x815F, "＼"},
        {0x8740, "①"},
        {0xFA40, "ⅰ"},
        {0xED40, "纊"},
    };
    for (const auto& d : decodes) {
        const std::int32_t one[] = {d.code};
        EXPECT_EQ(GFnc_ConvertValString(one), d.text) << std::hex << d.code;
    }

    const struct {
        const char* text;
        NameCodes codes;
    } encodes[] = {
        {"ｱ", {0x8341, 0}},           // widened first
        {"A\\", {0x8260, 0x815F}},    // ICU widens the backslash
        {"～", {0x8160, 0}},
        {"ⅰ", {0xFA40, 0}},
        {"纊", {0xFA5C, 0}},          // of its two codes, the one Windows also picks
        {"①", {0x8740, 0}},
        {"é", {}},                    // not in code page 932
        {"ß", {}},
    };
    for (const auto& e : encodes) {
        std::string kept = "unchanged";
        EXPECT_EQ(GFnc_ConvertStringVal(e.text, 2, kept), e.codes) << e.text;
    }
    EXPECT_EQ(ToFullWidth("ab 1\\~ｶﾞ"), "ａｂ\u3000１＼～ガ");
}

TEST(TextOnEverySystem, SearchFolding) {
    const struct {
        const char* item;
        const char* text;
        bool found;
    } cases[] = {
        {"001 - のぶなが", "ノブ", true},
        {"001 - ﾉﾌﾞﾀﾀﾞ", "のぶただ", true},
        {"001 - ａｂｃ", "ＡＢ", true},
        {"001 - AB", "ａｂ", true},
        {"001 - かき", "がき", false},
        {"001 - けえ", "ケー", true},  // the long vowel after an e-row kana
        {"001 - かけ", "ヵヶ", true},
        {"001 - ss", "ß", true},
        {"001 - ＼", "\\", true},
        {"001 - Ω", "ω", true},
        {"001 - ①", "1", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchList({c.item}, -1, c.text).has_value(), c.found) << c.item << " / " << c.text;
    }
}

}  // namespace
}  // namespace orvel::test
