#include <iostream>
#include <string>
#include <vector>

#include "command.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// after windows.h, which it needs
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>

namespace {

// The arguments as UTF-8, from the UTF-16 command line: argv holds them in
// the ANSI code page, which cannot spell every name.
std::vector<std::string> Utf8Arguments() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) {
        const std::u8string utf8 = std::filesystem::path(wide[i]).u8string();
        arguments.emplace_back(utf8.begin(), utf8.end());
    }
    ::LocalFree(wide);
    return arguments;
}

// UTF-8 on the console, and the bytes written as they are: without binary
// mode every "\n" of an archive sent to the standard output becomes "\r\n".
void SetUpConsole() {
    ::SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace

int main() {
    SetUpConsole();
    orvel::tool::CommandIo io{std::cout, std::cerr};
    return orvel::tool::RunTool(Utf8Arguments(), io);
}
#else
int main(int argc, char** argv) {
    orvel::tool::CommandIo io{std::cout, std::cerr};
    return orvel::tool::RunTool(std::vector<std::string>(argv + 1, argv + argc), io);
}
#endif
