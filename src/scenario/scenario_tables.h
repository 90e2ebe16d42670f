// The tables of a scenario block in one list, in the dump's order: whatever
// walks a scenario table by table (the dump and its reader, the comparison of
// two games, patches, the load summary, the CSV tables, the undo steps)
// visits this list, so a new table is one line here. The appearance list is
// a block of its own (typTIK), kept after the scenario's tables under
// kAppearanceTable (field_schema.h).
#pragma once

#include <type_traits>

#include "scenario/field_schema.h"
#include "scenario/types.h"

namespace orvel {

// visit(&typSCN::hed), visit(&typSCN::gko) … visit(&typSCN::kni).
template <class Visit>
void ForEachScenarioTable(Visit&& visit) {
    visit(&typSCN::hed);
    visit(&typSCN::gko);
    visit(&typSCN::evt);
    visit(&typSCN::bso);
    visit(&typSCN::sro);
    visit(&typSCN::gnd);
    visit(&typSCN::dmo);
    visit(&typSCN::kun);
    visit(&typSCN::kah);
    visit(&typSCN::kni);
}

// A table member is a single record (hed, evt) or a numbered list of them.
template <class M>
struct TableTraits {
    using Row = M;
    static constexpr bool kList = false;
};
template <class T, int N>
struct TableTraits<RecordList<T, N>> {
    using Row = T;
    static constexpr bool kList = true;
};

template <class M>
const char* TableName(M typSCN::*) {
    return Schema<typename TableTraits<M>::Row>().section;
}

}  // namespace orvel
