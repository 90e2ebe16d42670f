// PNG files through libpng, of the art pictures and of orvel-tool's crest
// sheet. The encoding writes no time or text chunks, so the same picture
// always gives the same bytes.
#pragma once

#include <filesystem>

#include "archive/bytes.h"
#include "art.h"

namespace orvel::mapart {

enum class PngLayout {
    // 8-bit palette colours when the picture is opaque and has at most 256
    // colours, RGB or RGBA otherwise.
    Smallest,
    // 8-bit RGB, the alpha left out.
    Rgb,
};

// OrvelError when the picture is empty or libpng fails.
Bytes EncodePng(const ArtPicture& picture, PngLayout layout = PngLayout::Smallest);
// OrvelError for anything that is not a PNG libpng can read.
ArtPicture DecodePng(const Bytes& bytes);

// Writes every picture of ArtFiles() into `folder` (which must exist).
void WriteArtFiles(const std::filesystem::path& folder);

}  // namespace orvel::mapart
