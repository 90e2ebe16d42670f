// Command registry of orvel-tool. A command file defines its commands with a
// static CommandRegistration: a name, a usage line, a description, and a
// function that declares the command's arguments on its CLI11 app and gives
// back what runs with them. RunTool dispatches on the first argument.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace orvel::tool {

struct CommandIo {
    std::ostream& out;
    std::ostream& err;
};

// Runs a command whose arguments were parsed; returns the exit status.
using CommandRun = std::function<int(CommandIo& io)>;

struct Command {
    std::string name;
    std::string usage;        // one line: "unpack ARCHIVE DIR"
    std::string description;  // what it does, a few lines
    // Declares the arguments on `app`, bound to variables that the returned
    // function reads when it runs.
    std::function<CommandRun(CLI::App& app)> define;
};

std::vector<Command>& Commands();

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

// Runs `argv`-style arguments (without the program name) as orvel-tool does:
// every message on io.err starts with "orvel-tool COMMAND: ", and io.out is
// flushed and checked before the status is given back.
int RunTool(const std::vector<std::string>& args, CommandIo& io);

// One line on io.err under the command's name: "orvel-tool COMMAND: text".
void PrintMessage(CommandIo& io, const std::string& command, const std::string& text);

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

}  // namespace orvel::tool
