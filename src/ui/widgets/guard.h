// The one wrapper around every event handler: nothing a handler throws
// reaches Qt's event loop. A failure shows the unexpected-error box (the
// procedure that failed, else the handler's own name) and then runs the
// handler's recovery, which shows the current record again. The program
// keeps running, so no unsaved edit is lost to a failed handler.
#pragma once

#include <functional>

namespace orvel::ui {

void RunHandler(const char* procedure, const std::function<void()>& body,
                const std::function<void()>& recover = {});

}  // namespace orvel::ui
