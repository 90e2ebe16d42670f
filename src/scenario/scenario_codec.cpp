#include "scenario/scenario_codec.h"

#include "scenario/record_codec.h"

namespace orvel {

namespace {

// Calls read(block, n) for every record of a list, in number order.
template <class List, class Read>
void ReadAll(List& list, const Bytes& block, Read read) {
    for (int n = 1; n <= List::kCount; ++n) list(n) = read(block, n);
}

template <class List, class Put>
void PutAll(const List& list, Bytes& block, Put put) {
    for (int n = 1; n <= List::kCount; ++n) put(block, list(n), n);
}

}  // namespace

typSCN GFnc_ReadSCN(const Bytes& block) {
    // Checked once up front so a short block names the whole-block reader.
    ByteReader(block, "GFnc_ReadSCN").require(0, kScenarioBlockSize);
    typSCN scn;
    scn.hed = Fnc_ReadHED(block);
    ReadAll(scn.gko, block, Fnc_ReadGKO);
    scn.evt = Fnc_ReadEVT(block);
    ReadAll(scn.bso, block, Fnc_ReadBSO);
    ReadAll(scn.sro, block, Fnc_ReadSRO);
    ReadAll(scn.gnd, block, Fnc_ReadGND);
    ReadAll(scn.dmo, block, Fnc_ReadDMO);
    ReadAll(scn.kun, block, Fnc_ReadKUN);
    ReadAll(scn.kah, block, Fnc_ReadKAH);
    ReadAll(scn.kni, block, Fnc_ReadKNI);
    return scn;
}

Bytes GFnc_PutSCN(const typSCN& scn) {
    Bytes block(kScenarioBlockSize, 0);
    try {
        Sub_PutHED(block, scn.hed);
        PutAll(scn.gko, block, Sub_PutGKO);
        Sub_PutEVT(block, scn.evt);
        PutAll(scn.bso, block, Sub_PutBSO);
        PutAll(scn.sro, block, Sub_PutSRO);
        PutAll(scn.gnd, block, Sub_PutGND);
        PutAll(scn.dmo, block, Sub_PutDMO);
        PutAll(scn.kun, block, Sub_PutKUN);
        PutAll(scn.kah, block, Sub_PutKAH);
        PutAll(scn.kni, block, Sub_PutKNI);
    } catch (const OrvelError&) {
        // The empty block makes the archive encoder fail, so nothing half
        // written ever reaches a file.
        return {};
    }
    return block;
}

}  // namespace orvel
