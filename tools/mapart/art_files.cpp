#include <string>

#include "art.h"
#include "image/gundan_flags.h"

namespace orvel::mapart {

ArtPicture OpaqueArt(const N6Picture& picture) {
    ArtPicture art;
    art.width = picture.width;
    art.height = picture.height;
    // Pixel for pixel, so a picture its pixels do not fill stays one for the encoder to refuse.
    art.pixels.reserve(picture.pixels.size());
    for (const std::uint32_t pixel : picture.pixels) art.pixels.push_back(Opaque(0, 0, 0) | pixel);
    return art;
}

ArtPicture FlagArt(int flag) { return OpaqueArt(GundanFlagPicture(flag)); }

std::vector<ArtFile> ArtFiles() {
    std::vector<ArtFile> files;
    files.push_back({"map.png", MapBackground()});
    for (int flag = 0; flag < kGundanFlagCount; ++flag) {
        files.push_back({"flag" + std::to_string(flag + 1) + ".png", FlagArt(flag)});
    }
    files.push_back({"orvel.png", AppIcon()});
    return files;
}

}  // namespace orvel::mapart
