/*
 * Runs a handler body and turns whatever it throws into an OrvelError that names a procedure,
 * shows it, and only then runs the recovery. A body that returns normally skips the recovery.
 */
#include "widgets/guard.h"

#include <exception>
#include <string>

#include "archive/error.h"
#include "archive/messages.h"

namespace orvel::ui {

namespace {

void ShowFailure(const OrvelError& error, const char* procedure) {
    if (error.procedure().empty()) {
        // Built anew to add the handler's name; the description and the reported flag carry over.
        ShowUnexpectedError(OrvelError(error.description(), procedure, error.reported()));
    } else {
        ShowUnexpectedError(error);
    }
}

void Recover(const std::function<void()>& recover) {
    if (!recover) return;
    try {
        recover();
    } catch (...) {
        // The box for the first failure has been shown; a second one would
        // only repeat it.
    }
}

}  // namespace

void RunHandler(const char* procedure, const std::function<void()>& body, const std::function<void()>& recover) {
    try {
        body();
        return;
    } catch (const OrvelError& error) {
        // Caught ahead of the general cases, which keep only a message and would lose the
        // procedure the error names.
        ShowFailure(error, procedure);
    } catch (const std::exception& error) {
        ShowFailure(OrvelError(error.what(), procedure), procedure);
    } catch (...) {
        ShowFailure(OrvelError("unknown failure", procedure), procedure);
    }
    Recover(recover);
}

}  // namespace orvel::ui
