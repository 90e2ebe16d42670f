/*
 * Moves a general between its two stored records, main and name, and a typBSO. ReadBSOAt and
 * PutBSOAt take the start of both records from the caller, so the same code serves any layout that
 * keeps the records apart; Fnc_ReadBSO and Sub_PutBSO compute the starts for general n of a block.
 * Each Read helper has a Put twin with the same offsets and widths, and a change to one must be
 * made in the other or a general won't survive being read and written back.
 */
#include "scenario/bso_codec.h"

#include "scenario/layout.h"

namespace orvel {

namespace {

constexpr char kReadProcedure[] = "Fnc_ReadBSO";
constexpr char kPutProcedure[] = "Sub_PutBSO";

// Takes 13 words and 21 bytes, 26 + 21 = 47, which is the whole main record. Nothing in it is
// dropped, the fields named extra included.
void ReadMain(const ByteReader& in, std::size_t m, typBSO& g) {
    g.prevGeneral = in.u16(m + kBsoPrevGeneral);
    g.nextGeneral = in.u16(m + kBsoNextGeneral);
    g.extra4 = in.u16(m + kBsoExtra4);
    g.politicsTalent = in.u8(m + kBsoPoliticsTalent);
    g.warTalent = in.u8(m + kBsoWarTalent);
    g.intellectTalent = in.u8(m + kBsoIntellectTalent);
    g.politicsExp = in.u16(m + kBsoPoliticsExp);
    g.warExp = in.u16(m + kBsoWarExp);
    g.intellectExp = in.u16(m + kBsoIntellectExp);
    g.charisma = in.u8(m + kBsoCharisma);
    g.ambition = in.u8(m + kBsoAmbition);
    g.loyalty = in.u8(m + kBsoLoyalty);
    g.merit = in.u16(m + kBsoMerit);
    g.lineage = in.u8(m + kBsoLineage);
    g.daimyou = in.u16(m + kBsoDaimyou);
    g.gundan = in.u16(m + kBsoGundan);
    g.shiro = in.u16(m + kBsoShiro);
    g.betrayDaimyou = in.u16(m + kBsoBetrayDaimyou);
    g.soldiers = in.u8(m + kBsoSoldiers);
    g.training = in.u8(m + kBsoTraining);
    g.troopLoyalty = in.u8(m + kBsoTroopLoyalty);
    g.troopType = in.u8(m + kBsoTroopType);
    g.serviceYears = in.u8(m + kBsoServiceYears);
    g.wife = in.u8(m + kBsoWife);
    g.birthYear = in.u8(m + kBsoBirthYear);
    g.parentFace = in.u16(m + kBsoParentFace);
    g.thinking = in.u8(m + kBsoThinking);
    // From here on several bytes, and the word unitApt, hold more than one value. They are copied
    // whole and taken apart elsewhere with the ranges of bit_fields.h, so bits without a known use
    // are kept.
    g.affinityDuty = in.u8(m + kBsoAffinityDuty);
    g.aptitudes = in.u8(m + kBsoAptitudes);
    g.skills = in.u8(m + kBsoSkills);
    g.occupationBits = in.u8(m + kBsoOccupationBits);
    g.unitApt = in.u16(m + kBsoUnitApt);
    g.traits = in.u8(m + kBsoTraits);
    g.flags = in.u8(m + kBsoFlags);
}

// s is the start of the name record, not of the main record. The rank and status byte lies here as
// well, so a general read from the main record alone would lack it.
void ReadName(const ByteReader& in, std::size_t s, typBSO& g) {
    for (int j = 0; j < kBushouNameChars; ++j) {
        // Both names have the same number of codes, so one slot offset serves them: character j
        // lies j × kCodeSize bytes after the start of its name.
        const std::size_t slot = kCodeSize * static_cast<std::size_t>(j);
        g.familyName[j] = in.code(s + kBsoNameFamilyName + slot);
        g.givenName[j] = in.code(s + kBsoNameGivenName + slot);
    }
    g.extra6 = in.u8(s + kBsoNameExtra6);
    g.extra13 = in.u8(s + kBsoNameExtra13);
    g.faceNo = in.u16(s + kBsoNameFaceNo);
    g.rankStatus = in.u8(s + kBsoNameRankStatus);
    g.sex = in.u8(s + kBsoNameSex);
}

// Writes the fields at the places and widths ReadMain uses. Members of typBSO can hold more than a
// stored byte or word, so the choice of u8 or u16 here decides which values fit.
void PutMain(ByteWriter& out, std::size_t m, const typBSO& g) {
    out.u16(m + kBsoPrevGeneral, g.prevGeneral);
    out.u16(m + kBsoNextGeneral, g.nextGeneral);
    out.u16(m + kBsoExtra4, g.extra4);
    out.u8(m + kBsoPoliticsTalent, g.politicsTalent);
    out.u8(m + kBsoWarTalent, g.warTalent);
    out.u8(m + kBsoIntellectTalent, g.intellectTalent);
    out.u16(m + kBsoPoliticsExp, g.politicsExp);
    out.u16(m + kBsoWarExp, g.warExp);
    out.u16(m + kBsoIntellectExp, g.intellectExp);
    out.u8(m + kBsoCharisma, g.charisma);
    out.u8(m + kBsoAmbition, g.ambition);
    out.u8(m + kBsoLoyalty, g.loyalty);
    out.u16(m + kBsoMerit, g.merit);
    out.u8(m + kBsoLineage, g.lineage);
    out.u16(m + kBsoDaimyou, g.daimyou);
    out.u16(m + kBsoGundan, g.gundan);
    out.u16(m + kBsoShiro, g.shiro);
    out.u16(m + kBsoBetrayDaimyou, g.betrayDaimyou);
    out.u8(m + kBsoSoldiers, g.soldiers);
    out.u8(m + kBsoTraining, g.training);
    out.u8(m + kBsoTroopLoyalty, g.troopLoyalty);
    out.u8(m + kBsoTroopType, g.troopType);
    out.u8(m + kBsoServiceYears, g.serviceYears);
    out.u8(m + kBsoWife, g.wife);
    out.u8(m + kBsoBirthYear, g.birthYear);
    out.u16(m + kBsoParentFace, g.parentFace);
    out.u8(m + kBsoThinking, g.thinking);
    out.u8(m + kBsoAffinityDuty, g.affinityDuty);
    out.u8(m + kBsoAptitudes, g.aptitudes);
    out.u8(m + kBsoSkills, g.skills);
    out.u8(m + kBsoOccupationBits, g.occupationBits);
    out.u16(m + kBsoUnitApt, g.unitApt);
    out.u8(m + kBsoTraits, g.traits);
    out.u8(m + kBsoFlags, g.flags);
}

void PutName(ByteWriter& out, std::size_t s, const typBSO& g) {
    // All slots are written, unused ones too, so no character of a longer earlier name stays
    // behind in the record.
    for (int j = 0; j < kBushouNameChars; ++j) {
        const std::size_t slot = kCodeSize * static_cast<std::size_t>(j);
        out.code(s + kBsoNameFamilyName + slot, g.familyName[j]);
        out.code(s + kBsoNameGivenName + slot, g.givenName[j]);
    }
    out.u8(s + kBsoNameExtra6, g.extra6);
    out.u8(s + kBsoNameExtra13, g.extra13);
    out.u16(s + kBsoNameFaceNo, g.faceNo);
    out.u8(s + kBsoNameRankStatus, g.rankStatus);
    out.u8(s + kBsoNameSex, g.sex);
}

}  // namespace

// The two bases are independent, since the distance between the records isn't fixed: in an
// appearance block it changes with the number of entries.
typBSO ReadBSOAt(const Bytes& bytes, std::size_t mainBase, std::size_t nameBase) {
    const ByteReader in(bytes, kReadProcedure);
    typBSO general;
    ReadMain(in, mainBase, general);
    ReadName(in, nameBase, general);
    return general;
}

void PutBSOAt(Bytes& bytes, const typBSO& general, std::size_t mainBase, std::size_t nameBase) {
    // The writer works on the caller's bytes in place, and what lies outside the two records is
    // left as it was.
    ByteWriter out(bytes, kPutProcedure);
    PutMain(out, mainBase, general);
    PutName(out, nameBase, general);
}

// The same n goes into both RecordStart calls, which pairs main record n with name record n; a
// different number in one would join two generals.
typBSO Fnc_ReadBSO(const Bytes& block, int n) {
    return ReadBSOAt(block, RecordStart(kBsoStart, kBsoSize, kBushouCount, n, kReadProcedure),
                         RecordStart(kBsoNameStart, kBsoNameSize, kBushouCount, n, kReadProcedure));
}

void Sub_PutBSO(Bytes& block, const typBSO& general, int n) {
    // Passing the put procedure's name makes a bad n show up as an error of writing, not of
    // reading.
    PutBSOAt(block, general, RecordStart(kBsoStart, kBsoSize, kBushouCount, n, kPutProcedure),
                 RecordStart(kBsoNameStart, kBsoNameSize, kBushouCount, n, kPutProcedure));
}

}  // namespace orvel
