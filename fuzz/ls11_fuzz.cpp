// LS11 decoder on arbitrary bytes: a damaged archive may only fail with
// OrvelError; whatever decodes must survive an encode and a second decode
// unchanged.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "archive/error.h"
#include "archive/ls11.h"

namespace {
// A few table bytes can ask for megabytes of zeros; re-encoding those would
// only slow the search down (the tests round-trip large blocks). The limit
// still takes in archives large enough for the decoder to map its literal
// runs first, so both of its ways are round-tripped.
constexpr std::size_t kMaxRoundTrip = 4 * orvel::kLs11MappedRunsMinUnpacked;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static orvel::clsLS11 codec;
    const orvel::Bytes archive(data, data + size);
    std::vector<orvel::Bytes> blocks;
    try {
        blocks = codec.DecodeLS11(archive);
    } catch (const orvel::OrvelError&) {
        return 0;
    }
    std::size_t decoded = 0;
    for (const orvel::Bytes& block : blocks) decoded += block.size();
    if (decoded > kMaxRoundTrip) return 0;
    if (codec.DecodeLS11(codec.EncodeLS11(blocks)) != blocks) std::abort();
    return 0;
}
