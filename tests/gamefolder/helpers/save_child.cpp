// A separate process for the save tests: loads the game folder as start-up
// does and, given a value, stores it as the start year of every scenario and
// the appearance year of every first not-yet-appeared general (so both files
// change), then saves. Exit status 0 on success, 1 on a failure (its
// description on stderr).
#include <cstdlib>
#include <iostream>
#include <string>

#include "archive/error.h"
#include "game/game_folder.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: save_child FOLDER [VALUE]\n";
        return 2;
    }
    try {
        orvel::GameData data = orvel::LoadGameData(argv[1]);
        if (argc == 3) {
            const int value = std::atoi(argv[2]);
            for (orvel::typSCN& scn : data.scn) scn.hed.startYear = value;
            for (orvel::typTIK& tik : data.tik) {
                if (tik.count() > 0) tik(1).appearanceYear = static_cast<std::uint8_t>(value);
            }
            orvel::GSub_SaveSndata(data.scn, data.tik, argv[1]);
        }
    } catch (const orvel::OrvelError& error) {
        std::cerr << error.description() << '\n';
        return 1;
    }
    return 0;
}
