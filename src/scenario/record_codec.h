// The record codecs of the scenario and appearance blocks. One generic codec
// walks a record kind's field table (field_tables.h) and reads or writes each
// stored field at its part's start plus its offset; the named procedures
// below place record n of its section(s) and call it.
#pragma once

#include <cstddef>

#include "archive/bytes.h"
#include "scenario/field_schema.h"
#include "scenario/types.h"

namespace orvel {

// Where each part of one record starts in the bytes it is read from or
// written to; parts a record kind does not have are never looked at.
struct PartStarts {
    std::size_t main = 0;
    std::size_t name = 0;
    std::size_t province = 0;

    std::size_t of(RecordPart part) const {
        switch (part) {
            case RecordPart::Name: return name;
            case RecordPart::Province: return province;
            case RecordPart::Main: break;
        }
        return main;
    }
};

// Every stored field of T, as its table places it. Reads fail when the bytes
// are too short; writes fail on a value outside its field's range, naming
// `procedure` in both cases.
template <class T>
T ReadRecord(const Bytes& bytes, const PartStarts& at, const char* procedure);
template <class T>
void PutRecord(Bytes& bytes, const PartStarts& at, const T& record, const char* procedure);

// The sections of the header, one diplomacy row r (1..72) and the events.
typHED Fnc_ReadHED(const Bytes& block);
void Sub_PutHED(Bytes& block, const typHED& hed);
typGKO Fnc_ReadGKO(const Bytes& block, int r);
void Sub_PutGKO(Bytes& block, const typGKO& row, int r);
typEVT Fnc_ReadEVT(const Bytes& block);
void Sub_PutEVT(Bytes& block, const typEVT& evt);

// Record n of its section(s); a number outside the section's count throws.
typBSO Fnc_ReadBSO(const Bytes& block, int n);
void Sub_PutBSO(Bytes& block, const typBSO& general, int n);
typSRO Fnc_ReadSRO(const Bytes& block, int n);
void Sub_PutSRO(Bytes& block, const typSRO& castle, int n);
typGND Fnc_ReadGND(const Bytes& block, int n);
void Sub_PutGND(Bytes& block, const typGND& corps, int n);
typDMO Fnc_ReadDMO(const Bytes& block, int n);
void Sub_PutDMO(Bytes& block, const typDMO& daimyou, int n);
typKUN Fnc_ReadKUN(const Bytes& block, int n);
void Sub_PutKUN(Bytes& block, const typKUN& province, int n);
typKAH Fnc_ReadKAH(const Bytes& block, int n);
void Sub_PutKAH(Bytes& block, const typKAH& treasure, int n);
typKNI Fnc_ReadKNI(const Bytes& block, int n);
void Sub_PutKNI(Bytes& block, const typKNI& rank, int n);

}  // namespace orvel
