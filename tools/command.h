// Command registry of orvel-tool. A command file defines its commands with
// a static CommandRegistration; main() dispatches on the first argument.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::tool {

struct CommandIo {
    std::ostream& out;
    std::ostream& err;
};

// args are the command's own arguments (after its name). Returns the exit status.
using CommandFunction = std::function<int(const std::vector<std::string>& args, CommandIo& io)>;

struct Command {
    std::string name;
    std::string usage;    // one line: "unpack ARCHIVE DIR"
    std::string summary;  // what it does, a few lines
    CommandFunction run;
};

std::vector<Command>& Commands();

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

// Prints `problem` (when there is one) and the command's usage line to
// stderr; gives kExitUsage for the caller to return.
int UsageError(CommandIo& io, std::string_view usage, std::string_view problem = {});

// Runs `argv`-style arguments (without the program name) as orvel-tool does.
int RunTool(const std::vector<std::string>& args, CommandIo& io);

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

}  // namespace orvel::tool
