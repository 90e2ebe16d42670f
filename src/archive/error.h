// The one failure type of the core: a description of what went wrong and the
// name of the procedure that was running, which is what the unexpected-error
// box shows.
#pragma once

#include <stdexcept>
#include <string>

namespace orvel {

class OrvelError : public std::runtime_error {
public:
    // `reported` marks a failure whose message has already been shown (the
    // missing-file box, for example); the catcher then shows nothing more.
    OrvelError(std::string description, std::string procedure, bool reported = false);

    const std::string& description() const noexcept { return description_; }
    const std::string& procedure() const noexcept { return procedure_; }
    bool reported() const noexcept { return reported_; }

private:
    std::string description_;
    std::string procedure_;
    bool reported_;
};

}  // namespace orvel
