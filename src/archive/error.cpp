/*
 * Builds the full error text once, at construction.
 */
#include "archive/error.h"

#include <utility>

namespace orvel {

// The base class is initialised first, so it copies both strings before the members move them.
OrvelError::OrvelError(std::string description, std::string procedure, bool reported)
    : std::runtime_error(description + " (" + procedure + ")"),
      description_(std::move(description)),
      procedure_(std::move(procedure)),
      reported_(reported) {}

}  // namespace orvel
