#include "command.h"

#include <algorithm>
#include <ostream>

#include "archive/error.h"
#include "archive/messages.h"

namespace orvel::tool {

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

CommandRegistration::CommandRegistration(Command command) { Commands().push_back(std::move(command)); }

namespace {

void PrintHelp(std::ostream& out) {
    out << "orvel-tool — command-line companion of the orvel scenario editor\n\n"
           "usage: orvel-tool COMMAND [ARGS...]\n"
           "       orvel-tool COMMAND --help\n\ncommands:\n";
    std::vector<Command> sorted = Commands();
    std::sort(sorted.begin(), sorted.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const Command& command : sorted) out << "  " << command.usage << '\n';
}

bool WantsHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

}  // namespace

int UsageError(CommandIo& io, std::string_view usage, std::string_view problem) {
    if (!problem.empty()) io.err << "orvel-tool: " << problem << '\n';
    io.err << "usage: orvel-tool " << usage << '\n';
    return kExitUsage;
}

int RunTool(const std::vector<std::string>& args, CommandIo& io) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(args.empty() ? io.err : io.out);
        return args.empty() ? kExitUsage : kExitOk;
    }
    const auto& commands = Commands();
    const auto it = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == args[0]; });
    if (it == commands.end()) {
        io.err << "orvel-tool: unknown command '" << args[0] << "' (see orvel-tool --help)\n";
        return kExitUsage;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (WantsHelp(rest)) {
        io.out << "usage: orvel-tool " << it->usage << "\n\n" << it->summary << '\n';
        return kExitOk;
    }
    try {
        return it->run(rest, io);
    } catch (const OrvelError& error) {
        if (!error.reported()) io.err << "orvel-tool " << it->name << ": " << error.description() << " (" << error.procedure() << ")\n";
        return kExitFailure;
    } catch (const std::exception& error) {
        io.err << "orvel-tool " << it->name << ": " << error.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace orvel::tool
