/*
 * Throws the OrvelError that reports an out-of-range record number and its procedure.
 */
#include "scenario/record_list.h"

#include <string>

#include "archive/error.h"

namespace orvel {

void RefuseRecordNumber(int n, const char* procedure) {
    throw OrvelError("レコード番号が範囲外です: " + std::to_string(n), procedure);
}

}  // namespace orvel
