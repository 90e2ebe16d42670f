#include <iostream>
#include <string>
#include <vector>

#include "command.h"

int main(int argc, char** argv) {
    orvel::tool::CommandIo io{std::cout, std::cerr};
    return orvel::tool::RunTool(std::vector<std::string>(argv + 1, argv + argc), io);
}
