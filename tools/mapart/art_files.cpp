#include <string>

#include "art.h"
#include "image/gundan_flags.h"

namespace orvel::mapart {

ArtPicture GFnc_FlagArt(int flag) {
    const N6Picture flagPicture = GundanFlagPicture(flag);
    ArtPicture art(flagPicture.width, flagPicture.height, 0);
    for (std::size_t i = 0; i < art.pixels.size(); ++i) art.pixels[i] = 0xFF000000u | flagPicture.pixels[i];
    return art;
}

std::vector<ArtFile> GFnc_ArtFiles() {
    std::vector<ArtFile> files;
    files.push_back({"map.png", GFnc_MapBackground()});
    for (int flag = 0; flag < kGundanFlagCount; ++flag) {
        files.push_back({"flag" + std::to_string(flag + 1) + ".png", GFnc_FlagArt(flag)});
    }
    files.push_back({"orvel.png", GFnc_AppIcon()});
    return files;
}

}  // namespace orvel::mapart
