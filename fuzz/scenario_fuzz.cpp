// Any bytes either fail to read with an OrvelError or read and write back
// their leading block byte for byte, as scenario block and as appearance block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "scenario/appearance_codec.h"
#include "scenario/scenario_codec.h"

namespace {

using orvel::Bytes;

bool EqualsLeading(const Bytes& written, const Bytes& input, std::size_t count) {
    return written.size() == count && std::equal(written.begin(), written.end(), input.begin());
}

void CheckScenario(const Bytes& input) {
    orvel::typSCN scn;
    try {
        scn = orvel::GFnc_ReadSCN(input);
    } catch (const orvel::OrvelError&) {
        return;
    }
    if (!EqualsLeading(orvel::GFnc_PutSCN(scn), input, orvel::kScenarioBlockSize)) std::abort();
}

void CheckAppearance(const Bytes& input) {
    orvel::typTIK tik;
    try {
        tik = orvel::GFnc_ReadTIK(input);
    } catch (const orvel::OrvelError&) {
        return;
    }
    const auto count = orvel::kTbsLineSize * static_cast<std::size_t>(tik.count());
    if (!EqualsLeading(orvel::GFnc_PutTIK(tik), input, count)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, data + size);
    CheckScenario(input);
    CheckAppearance(input);
    return 0;
}
