// Small scenarios and appearance lists built in code for the operation tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/text.h"
#include "scenario/bit_fields.h"
#include "scenario/types.h"

namespace orvel::test {

// All-zero records: owner fields 0 match no owner, so nothing is in a chain.
inline std::unique_ptr<typSCN> MakeScenario() { return std::make_unique<typSCN>(); }

inline void SetStatus(typBSO& general, unsigned status) { SetBits(general.rankStatus, bso_bits::kStatus, status); }

inline void SetNumber(typGND& gundan, unsigned number) { SetBits(gundan.postNumber, gnd_bits::kNumber, number); }

// Sets the family and given name from text the code page can encode.
inline void SetName(typBSO& general, const std::string& family, const std::string& given) {
    std::string stored;
    const NameCodes familyCodes = GFnc_ConvertNameVal(family, stored);
    const NameCodes givenCodes = GFnc_ConvertNameVal(given, stored);
    ASSERT_EQ(familyCodes.size(), 3u) << family;
    ASSERT_EQ(givenCodes.size(), 3u) << given;
    for (int i = 0; i < kBushouNameChars; ++i) {
        general.familyName[i] = familyCodes[i];
        general.givenName[i] = givenCodes[i];
    }
}

// An appearance list whose entry k carries the tag k in its face number.
inline typTIK MakeTaggedList(int count) {
    typTIK tik;
    tik.entries.resize(static_cast<std::size_t>(count));
    for (int k = 1; k <= count; ++k) tik(k).general.faceNo = k;
    return tik;
}

// The tags in list order; an emptied entry shows its face number 0xFFFF.
inline std::vector<int> Tags(const typTIK& tik) {
    std::vector<int> tags;
    for (const typTBS& entry : tik.entries) tags.push_back(entry.general.faceNo);
    return tags;
}

}  // namespace orvel::test
