// The built orvel-tool run as a process, for what only a real process shows:
// its own standard output and exit status, and its command line.
#pragma once

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include "archive/utf8_path.h"
#else
#include <sys/wait.h>
#endif

namespace orvel::test {

#ifdef _WIN32
// Runs `orvel-tool ARGUMENTS` through cmd (so ARGUMENTS may redirect), with
// the command line in UTF-16, and gives its exit status.
inline int RunToolProcess(const std::string& arguments) {
    // cmd /c drops the first and the last quote of a line that starts with one.
    const std::string command = "\"\"" + std::string(ORVEL_TOOL_PATH) + "\" " + arguments + "\"";
    return _wsystem(PathFromUtf8(command).c_str());
}

// A path quoted for cmd.
inline std::string Quoted(const std::string& path) { return "\"" + path + "\""; }
#else
// Runs `orvel-tool ARGUMENTS` through the shell (so ARGUMENTS may redirect)
// and gives its exit status, or -1 when it did not exit normally.
inline int RunToolProcess(const std::string& arguments) {
    const std::string command = std::string("'") + ORVEL_TOOL_PATH + "' " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A path quoted for the shell.
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }
#endif

}  // namespace orvel::test
