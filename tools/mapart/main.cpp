// orvel-mapart OUTDIR: writes the window design's pictures into OUTDIR.
#include <filesystem>
#include <iostream>

#include "archive/error.h"
#include "png_file.h"

// Checks the argument count, prepares the folder and hands it to WriteArtFiles; the exit status is
// 2 for wrong usage, 1 for an exception reported on stderr, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvel-mapart OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path folder(argv[1]);
        // Missing parent folders are made too, and an existing folder is no error.
        std::filesystem::create_directories(folder);
        orvel::mapart::WriteArtFiles(folder);
    } catch (const orvel::OrvelError& error) {
        std::cerr << "orvel-mapart: " << error.description() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "orvel-mapart: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
