// Display names of the records, as the lists and pickers show them.
#pragma once

#include <string>

#include "scenario/types.h"

namespace orvel {

// Family name + given name without a separator; `family` and `given` (when
// given) receive the parts. Empty for an index outside 1..532.
std::string GFnc_GetBushouName(const typSCN& scn, int index, std::string* family = nullptr,
                               std::string* given = nullptr);
std::string GFnc_GetBushouName(const typBSO& general, std::string* family = nullptr, std::string* given = nullptr);
// The same for entry `index` of an appearance list; empty outside 1..N.
std::string GFnc_GetTBushouName(const typTIK& tik, int index, std::string* family = nullptr,
                                std::string* given = nullptr);
// Empty text outside the record range.
std::string GFnc_GetShiroName(const typSCN& scn, int n);
std::string GFnc_GetKuniName(const typSCN& scn, int n);
std::string GFnc_GetKahouName(const typSCN& scn, int n);
std::string GFnc_GetKanniName(const typSCN& scn, int n);

}  // namespace orvel
