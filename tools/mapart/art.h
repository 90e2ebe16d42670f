// The pictures of the window design, drawn from code so that every pixel can
// be regenerated: the territory map's background, the eight corps flags and
// the application icon. Drawing uses integer arithmetic, + − × ÷ and square
// roots only, so the pixels do not depend on the platform's maths library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/n6img.h"

namespace orvel::mapart {

// Pixels are 0xAARRGGBB, row 0 first.
struct ArtPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    ArtPicture() = default;
    ArtPicture(int w, int h, std::uint32_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
    std::uint32_t& at(int x, int y) { return pixels.at(static_cast<std::size_t>(y) * width + x); }
    bool operator==(const ArtPicture&) const = default;
};

constexpr std::uint32_t Opaque(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | std::uint32_t{blue};
}

// The 632 × 217 background of the territory map: the islands on a patterned
// sea, roads, a white square under every castle marker and the black band
// behind the map's controls.
ArtPicture MapBackground();
// A picture as the core draws it (0x00RRGGBB), opaque.
ArtPicture OpaqueArt(const N6Picture& picture);
// Corps flag `flag` (0..7) as the core draws it.
ArtPicture FlagArt(int flag);
// The 64 × 64 application icon, with a transparent corner area.
ArtPicture AppIcon();

struct ArtFile {
    std::string name;  // file name in the resource folder
    ArtPicture picture;
};

// Every picture of the resource folder with its file name.
std::vector<ArtFile> ArtFiles();

}  // namespace orvel::mapart
