// Arguments that several commands share, declared on a command's CLI11 app
// with the checks that go with them.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace orvel::tool {

// The positional GAMEDIR, which must be an existing folder.
void AddGameFolder(CLI::App& app, std::string& folder);

// --scenario N, a scenario number from 1 as the game and `info` show them.
CLI::Option* AddScenarioOption(CLI::App& app, std::optional<int>& scenario, const std::string& help);

// A positional file the command writes; "-" is the standard output.
void AddOutputFile(CLI::App& app, const std::string& name, std::string& file, const std::string& help);

}  // namespace orvel::tool
