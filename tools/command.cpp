/*
 * Runs one orvel-tool command from its argument list and turns the outcome into an exit status.
 * Commands enter a shared registry through CommandRegistration, and RunTool looks the first
 * argument up there. A command found is given a fresh CLI11 app, which must parse the remaining
 * arguments before the command's function reads them. While that function runs, message boxes are
 * collected, then printed on the error stream ahead of any failure text. Paths that write to the
 * standard output end in CheckedOutput, so a failed write changes the status.
 */
#include "command.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <ostream>

#include "archive/error.h"
#include "archive/messages.h"

namespace orvel::tool {

// A function-local static is built on first use, so registrations in other files can add to it
// during static initialisation, whichever file is initialised first.
std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

CommandRegistration::CommandRegistration(Command command) { Commands().push_back(std::move(command)); }

namespace {

constexpr char kProgram[] = "orvel-tool";
constexpr char kHelpCommand[] = "help";

bool IsHelpFlag(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// The pointer leads into the registry's vector, so it holds only until another command is
// registered.
const Command* FindCommand(const std::string& name) {
    const auto& commands = Commands();
    const auto it = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == name; });
    return it == commands.end() ? nullptr : &*it;
}

void PrintCommandList(std::ostream& out) {
    out << kProgram << " — command-line companion of the orvel scenario editor\n\n"
        << "usage: " << kProgram << " COMMAND [ARGS...]\n"
        << "       " << kProgram << " help COMMAND\n\ncommands:\n";
    // Sorting a copy leaves the registry's order alone and keeps pointers from FindCommand on
    // their commands.
    std::vector<Command> sorted = Commands();
    std::sort(sorted.begin(), sorted.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const Command& command : sorted) out << "  " << command.usage << '\n';
}

void PrintUsage(std::ostream& out, const Command& command) { out << "usage: " << kProgram << ' ' << command.usage << '\n'; }

void PrintCommandHelp(std::ostream& out, const Command& command, const CLI::App& app) {
    PrintUsage(out, command);
    out << '\n' << command.description << '\n';
    // Only the argument sections come from CLI11; the usage line and description are the command's
    // own, so the formatter's full help page is not used.
    const CLI::Formatter formatter;
    out << formatter.make_positionals(&app) << formatter.make_groups(&app, CLI::AppFormatMode::Normal);
}

// The command's app with its arguments declared.
struct DefinedCommand {
    CLI::App app;
    CommandRun run;

    explicit DefinedCommand(const Command& command) : app(command.description, std::string(kProgram) + ' ' + command.name) {
        // Needs the finished app: define adds options to it and returns the function that reads
        // the variables they fill.
        run = command.define(app);
    }
};

// Message boxes the core shows while a command runs, kept to be printed as
// the tool's own lines. Questions are answered No: the tool asks nothing.
class CollectedMessages : public MessageSink {
public:
    // SetMessageSink hands back the sink it replaces, which the destructor puts back, also when an
    // exception ends the scope. Copying is deleted because a second destructor would restore the
    // sink again.
    CollectedMessages() : previous_(SetMessageSink(this)) {}
    ~CollectedMessages() override { SetMessageSink(previous_); }
    CollectedMessages(const CollectedMessages&) = delete;
    CollectedMessages& operator=(const CollectedMessages&) = delete;

    int Show(const std::string& text, MessageKind kind, const std::string&) override {
        std::string line = text;
        while (!line.empty() && line.back() == '\n') line.pop_back();
        // Trailing breaks are gone by now, so "a\nb\n" becomes "a b" with no space at the end.
        std::replace(line.begin(), line.end(), '\n', ' ');
        shown.push_back(std::move(line));
        return kind == MessageKind::QuestionYesNo ? kButtonNo : kButtonOk;
    }

    std::vector<std::string> shown;

private:
    MessageSink* previous_;
};

int RunParsed(const Command& command, const CommandRun& run, CommandIo& io) {
    CollectedMessages messages;
    std::optional<std::string> failure;
    // Stands when run throws before giving a status, so both handlers end in a failure exit.
    int status = kExitFailure;
    try {
        status = run(io);
    } catch (const OrvelError& error) {
        // An error already shown as a box: that box was its last message, and
        // the error's description says the same with the file named.
        if (error.reported() && !messages.shown.empty()) messages.shown.pop_back();
        failure = error.description();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Collected lines come out after the command has ended, in the order shown, with the failure
    // last.
    for (const std::string& line : messages.shown) PrintMessage(io, command.name, line);
    if (failure) PrintMessage(io, command.name, *failure);
    return status;
}

// Whatever the command wrote must have reached its destination.
int CheckedOutput(CommandIo& io, const std::string& name, int status) {
    // Flushing first brings a buffered write error into the stream state, which the next line
    // tests. A failed stream overrides whatever status the command gave.
    io.out.flush();
    if (io.out) return status;
    PrintMessage(io, name, "cannot write the standard output");
    return kExitFailure;
}

// CLI11 says "At Most 1 required but received 2" of an option given twice.
std::string UsageProblem(const CLI::App& app, const CLI::ParseError& error) {
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        for (const CLI::Option* option : app.get_options()) {
            // An option that takes one value but was counted twice gives "NAME given 2 times; give
            // it once". Other mismatches keep CLI11's own text.
            if (option->get_items_expected_max() == 1 && option->count() > 1) {
                return option->get_name() + " given " + std::to_string(option->count()) + " times; give it once";
            }
        }
    }
    return error.what();
}

int RunCommand(const Command& command, const std::vector<std::string>& args, CommandIo& io) {
    DefinedCommand defined(command);
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
        // would end as a usage error.
        defined.app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        PrintCommandHelp(io.out, command, defined.app);
        return CheckedOutput(io, command.name, kExitOk);
    } catch (const CLI::ParseError& error) {
        PrintMessage(io, command.name, UsageProblem(defined.app, error));
        PrintUsage(io.err, command);
        return kExitUsage;
    }
    // RunParsed is an argument here, so the command has finished before the output is flushed and
    // checked.
    return CheckedOutput(io, command.name, RunParsed(command, defined.run, io));
}

int UnknownCommand(CommandIo& io, const std::string& name) {
    io.err << kProgram << ": unknown command '" << name << "' (see " << kProgram << ' ' << kHelpCommand << ")\n";
    return kExitUsage;
}

// "help" lists the commands; "help COMMAND" is COMMAND --help.
int RunHelp(const std::vector<std::string>& args, CommandIo& io) {
    // args[0] is "help" itself, so the number of commands named is one less than the size: "help a
    // b" reports 2.
    if (args.size() > 2) {
        io.err << kProgram << ' ' << kHelpCommand << ": give one command, not " << args.size() - 1 << '\n';
        return kExitUsage;
    }
    if (args.size() == 1) {
        PrintCommandList(io.out);
        return CheckedOutput(io, kHelpCommand, kExitOk);
    }
    const Command* command = FindCommand(args[1]);
    if (command == nullptr) return UnknownCommand(io, args[1]);
    // Declares the arguments without parsing, so help works though required ones are absent.
    DefinedCommand defined(*command);
    PrintCommandHelp(io.out, *command, defined.app);
    return CheckedOutput(io, kHelpCommand, kExitOk);
}

}  // namespace

void PrintMessage(CommandIo& io, const std::string& command, const std::string& text) {
    io.err << kProgram << ' ' << command << ": " << text << '\n';
}

int RunTool(const std::vector<std::string>& args, CommandIo& io) {
    if (args.empty()) {
        PrintCommandList(io.err);
        return kExitUsage;
    }
    if (IsHelpFlag(args[0])) {
        PrintCommandList(io.out);
        return CheckedOutput(io, kHelpCommand, kExitOk);
    }
    // Tested before the registry, so a registered command of this name would not be reached.
    if (args[0] == kHelpCommand) return RunHelp(args, io);
    const Command* command = FindCommand(args[0]);
    if (command == nullptr) return UnknownCommand(io, args[0]);
    return RunCommand(*command, std::vector<std::string>(args.begin() + 1, args.end()), io);
}

}  // namespace orvel::tool
