// A separate process for the save tests: loads the game folder as start-up
// does and, given a value, stores it as the start year of every scenario and
// the appearance year of every first not-yet-appeared general (so both files
// change), then saves. Exit status 0 on success, 1 on a failure (its
// description on stderr).
//   save_child FOLDER VALUE --repeat   saves VALUE and VALUE + 1 by turns until killed
//   save_child FOLDER --hold           keeps the folder's lock until killed
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "archive/error.h"
#include "archive/files.h"
#include "game/game_folder.h"

namespace {

void Save(const char* folder, int value) {
    orvel::GameData data = orvel::LoadGameData(folder);
    for (orvel::typSCN& scn : data.scn) scn.hed.startYear = value;
    for (orvel::typTIK& tik : data.tik) {
        if (tik.count() > 0) tik(1).appearanceYear = static_cast<std::uint8_t>(value);
    }
    orvel::GSub_SaveSndata(data.scn, data.tik, folder);
}

[[noreturn]] void WaitToBeKilled() {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: save_child FOLDER [VALUE [--repeat] | --hold]\n";
        return 2;
    }
    try {
        const std::string mode = argc >= 3 ? argv[argc - 1] : "";
        if (mode == "--hold") {
            const orvel::FolderReadLock lock(argv[1], "save_child");
            WaitToBeKilled();
        }
        if (mode == "--repeat") {
            const int value = std::atoi(argv[2]);
            for (int turn = 0;; turn ^= 1) Save(argv[1], value + turn);
        }
        if (argc == 3) {
            Save(argv[1], std::atoi(argv[2]));
        } else {
            orvel::LoadGameData(argv[1]);
        }
    } catch (const orvel::OrvelError& error) {
        std::cerr << error.description() << '\n';
        return 1;
    }
    return 0;
}
