/*
 * Declares arguments on a CLI11 app so that the commands using them share one wording and one
 * check. The checkers follow CLI11's validator contract: an empty string accepts the value, any
 * other text is the reason for refusing it. Values are stored through references while the command
 * line is parsed, so the caller's variables must outlive these calls.
 */
#include "arguments.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "archive/utf8_path.h"
#include "scenario/scenario_numbers.h"

namespace orvel::tool {

namespace {

namespace fs = std::filesystem;

std::string CheckGameFolder(const std::string& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(PathFromUtf8(folder), ec);
    // Tested before ec because a missing path may set ec as well, and would then be reported as a
    // failed look.
    if (status.type() == fs::file_type::not_found) return "no such folder: " + folder;
    if (ec) return "cannot look at " + folder + " (" + ec.message() + ")";
    if (status.type() != fs::file_type::directory) return "not a folder: " + folder;
    return {};
}

std::string CheckScenarioNumber(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "3x" is refused although from_chars reads 3 from it.
    if (ec == std::errc() && end == text.data() + text.size() && value >= kFirstScenario) return {};
    return "scenarios are numbered from " + std::to_string(kFirstScenario) + " as the game shows them, not " +
           text;
}

}  // namespace

void AddGameFolder(CLI::App& app, std::string& folder) {
    app.add_option("GAMEDIR", folder, "the game folder: sndata.n6p, taiki.n6p, kamon2.n6p")
        ->type_name("")
        ->required()
        ->check(CLI::Validator(CheckGameFolder, "", "game folder"));
}

CLI::Option* AddScenarioOption(CLI::App& app, std::optional<int>& scenario, const std::string& help) {
    return app.add_option("--scenario", scenario, help)
        ->type_name("N")
        ->check(CLI::Validator(CheckScenarioNumber, "", "scenario number"));
}

void AddOutputFile(CLI::App& app, const std::string& name, std::string& file, const std::string& help) {
    app.add_option(name, file, help + "; - for the standard output")->required()->type_name("");
}

}  // namespace orvel::tool
