/*
 * Finds the generals and castles for a transfer by scanning the records on each call, so the lists
 * follow earlier moves at once. The transfer itself writes one field.
 */
#include "operations/stationing.h"

#include <string>

#include "archive/error.h"
#include "operations/selection.h"

namespace orvel {

namespace {

constexpr char kMoveProcedure[] = "btnOK_Click";

}  // namespace

std::vector<int> GeneralsOfShiro(const typSCN& scn, int shiro) {
    std::vector<int> generals;
    for (int g = 1; g <= kBushouCount; ++g) {
        if (scn.bso(g).shiro == shiro) generals.push_back(g);
    }
    return generals;
}

std::vector<int> OtherShiro(int shiro) {
    std::vector<int> castles;
    for (int c = 1; c <= kShiroCount; ++c) {
        if (c != shiro) castles.push_back(c);
    }
    return castles;
}

std::vector<int> CallableGenerals(const typSCN& scn, int shiro) {
    std::vector<int> generals;
    for (int g = 1; g <= kBushouCount; ++g) {
        const std::int32_t stationed = scn.bso(g).shiro;
        // A general without a castle also differs from the given castle, so kNone16 needs its own
        // test to keep him out.
        if (stationed != shiro && stationed != kNone16) generals.push_back(g);
    }
    return generals;
}

void MoveBushouToShiro(typSCN& scn, std::span<const int> generals, int shiro) {
    // Both checks precede the first write, so an error leaves the scenario unchanged.
    CheckSelection(generals, kBushouCount, kMoveProcedure);
    if (shiro < 1 || shiro > kShiroCount) {
        throw OrvelError("城 " + std::to_string(shiro) + " はありません", kMoveProcedure);
    }
    for (int g : generals) scn.bso(g).shiro = shiro;
}

}  // namespace orvel
