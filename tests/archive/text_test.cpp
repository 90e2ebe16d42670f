#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/error.h"
#include "archive/text.h"

namespace orvel {
namespace {

TEST(ConvertValString, CodesToText) {
    const struct {
        NameCodes codes;
        std::string text;
    } cases[] = {
        {{0, 0x8CA5, 0}, "硯"},                // zeros skipped before and after
        {{0x92B7, 0, 0x8F40}, "長宗"},         // and in the middle: they do not end the text
        {{}, ""},
        {{0, 0, 0}, ""},
        {{0x41, 0xB6}, "Aｶ"},                  // codes 1..255 are single-byte characters
        {{0xEC8C, 0x92B7}, "〓長"},            // no character: a visible substitute
        {{0x8100}, "〓"},                      // lead byte with an invalid trail byte
        {{0x81}, "〓"},                        // a lead byte alone
        {{0x10000, -5}, "〓〓"},               // no two stored bytes hold these
    };
    for (const auto& c : cases) EXPECT_EQ(GFnc_ConvertValString(c.codes), c.text);
}

TEST(ConvertStringVal, WidensCutsEncodesAndPads) {
    const struct {
        std::string text;
        int maxChars;
        std::string stored;
        NameCodes codes;
    } cases[] = {
        {"ab", 3, "ａｂ", {0x8281, 0x8282, 0}},
        {"ｶﾞ", 3, "ガ", {0x834B, 0, 0}},          // half-width kana with its mark is one character
        {"1 A", 3, "１　Ａ", {0x8250, 0x8140, 0x8260}},
        {"織田信長", 3, "織田信", {0x9044, 0x9363, 0x904D}},  // cut before encoding
        {"長", 6, "長", {0x92B7, 0, 0, 0, 0, 0}},
        {"", 2, "", {0, 0}},
        {"織田信😀", 3, "織田信", {0x9044, 0x9363, 0x904D}},  // what is cut off is never encoded
    };
    for (const auto& c : cases) {
        std::string stored = "before";
        EXPECT_EQ(GFnc_ConvertStringVal(c.text, c.maxChars, stored), c.codes) << c.text;
        EXPECT_EQ(stored, c.stored) << c.text;
    }
}

TEST(ConvertStringVal, FailureGivesNoCodesAndLeavesStoredTextAlone) {
    const std::string failing[] = {
        "한국",     // no code page 932 character
        "長😀",     // nor outside the basic plane
        "\x01\x02",  // single-byte characters: must not pair into one bogus code
        "長\x01",
    };
    for (const std::string& text : failing) {
        std::string stored = "before";
        EXPECT_TRUE(GFnc_ConvertStringVal(text, 3, stored).empty()) << text;
        EXPECT_EQ(stored, "before") << text;
    }
}

TEST(ConvertStringVal, ReadsBackAsTheStoredText) {
    for (const std::string text : {"ab", "ｶﾞｯﾂ", "上杉 謙信", "①Ⅱ"}) {
        std::string stored;
        const NameCodes codes = GFnc_ConvertStringVal(text, 8, stored);
        ASSERT_FALSE(codes.empty()) << text;
        EXPECT_EQ(GFnc_ConvertValString(codes), stored) << text;
    }
}

TEST(Names, TheTwoFourCharacterFamilyNamesUseTheirSpecialTriples) {
    EXPECT_EQ(GFnc_ConvertNameStr(0xEC8C, 0xEC8D, 0xEC8E), "長宗我部");
    EXPECT_EQ(GFnc_ConvertNameStr(0xEC8F, 0xEC8D, 0xEC8E), "香宗我部");
    // Only the exact triples: anything else is converted code by code.
    EXPECT_EQ(GFnc_ConvertNameStr(0xEC8C, 0xEC8D, 0), "〓〓");
    EXPECT_EQ(GFnc_ConvertNameStr(0xEC8D, 0xEC8C, 0xEC8E), "〓〓〓");
    EXPECT_EQ(GFnc_ConvertNameStr(0x9044, 0x9363, 0), "織田");

    for (const char* name : {"長宗我部", "香宗我部"}) {
        std::string stored;
        const NameCodes codes = GFnc_ConvertNameVal(name, stored);
        ASSERT_EQ(codes.size(), 3u);
        EXPECT_EQ(stored, name);
        EXPECT_EQ(GFnc_ConvertNameStr(codes[0], codes[1], codes[2]), name);
    }
    std::string stored;
    EXPECT_EQ(GFnc_ConvertNameVal("長宗我部", stored), (NameCodes{0xEC8C, 0xEC8D, 0xEC8E}));
    EXPECT_EQ(GFnc_ConvertNameVal("香宗我部", stored), (NameCodes{0xEC8F, 0xEC8D, 0xEC8E}));
}

TEST(Names, AnyOtherNameIsCutToThreeCharacters) {
    std::string stored;
    const NameCodes codes = GFnc_ConvertNameVal("大友宗麟", stored);
    EXPECT_EQ(stored, "大友宗");
    EXPECT_EQ(GFnc_ConvertNameStr(codes[0], codes[1], codes[2]), "大友宗");

    EXPECT_EQ(GFnc_ConvertNameVal("長宗我", stored), (NameCodes{0x92B7, 0x8F40, 0x89E4}));
    stored = "before";
    EXPECT_TRUE(GFnc_ConvertNameVal("한", stored).empty());
    EXPECT_EQ(stored, "before");
}

TEST(ToFullWidth, LettersDigitsSpacesAndKana) {
    EXPECT_EQ(ToFullWidth("aZ9 "), "ａＺ９　");
    EXPECT_EQ(ToFullWidth("ﾉﾌﾞﾅｶﾞ"), "ノブナガ");
    EXPECT_EQ(ToFullWidth("織田"), "織田");
}

// Whole texts convert as the names do: the bytes of a file are the codes of
// its characters, lead byte first.
TEST(CodePage932Text, EncodesAndDecodesAsTheNamesAre) {
    const NameCodes codes{0x9044, 0x9363, 0x81E6, 0xB6, 0x41};
    const std::string text = GFnc_ConvertValString(codes);
    const std::string bytes = EncodeCodePage932(text);
    EXPECT_EQ(bytes, "\x90\x44\x93\x63\x81\xE6\xB6\x41");
    const DecodedText decoded = DecodeCodePage932(bytes + "\r\n\\~");
    EXPECT_EQ(decoded.text, text + "\r\n\\~");
    EXPECT_FALSE(decoded.invalidAt);
    // A duplicate code reads as its character, which encodes as the usual code.
    EXPECT_EQ(DecodeCodePage932("\x87\x9A").text, GFnc_ConvertValString(NameCodes{0x879A}));
    EXPECT_EQ(EncodeCodePage932(DecodeCodePage932("\x87\x9A").text), "\x81\xE6");
}

TEST(CodePage932Text, NamesWhereItFails) {
    const struct {
        std::string bytes;
        std::size_t at;
        std::string before;
    } cases[] = {
        {"ab\x85\x40", 2, "ab"},      // a code without a character
        {"\x90\x44\x81", 2, "織"},    // a lead byte at the end
        {"a\x81\x20", 1, "a"},        // a lead byte before a byte that cannot follow it
    };
    for (const auto& c : cases) {
        const DecodedText decoded = DecodeCodePage932(c.bytes);
        EXPECT_EQ(decoded.invalidAt, c.at) << c.before;
        EXPECT_EQ(decoded.text, c.before);
    }
    EXPECT_THROW(EncodeCodePage932("織田한"), OrvelError);
    EXPECT_EQ(ValidUtf8Length("織\xE7\xB9"), 3u);
    EXPECT_EQ(ValidUtf8Length("織田"), 6u);
}

}  // namespace
}  // namespace orvel
