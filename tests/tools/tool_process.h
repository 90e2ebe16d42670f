// The built orvel-tool run as a process, for what only a real process shows:
// its own standard output and exit status.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace orvel::test {

// Runs `orvel-tool ARGUMENTS` through the shell (so ARGUMENTS may redirect)
// and gives its exit status, or -1 when it did not exit normally.
inline int RunToolProcess(const std::string& arguments) {
    const std::string command = std::string("'") + ORVEL_TOOL_PATH + "' " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A path quoted for the shell.
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace orvel::test
