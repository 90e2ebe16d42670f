// PNG files of art pictures through libpng: 8-bit palette colours when the
// picture is opaque and has at most 256 colours, RGB or RGBA otherwise. The encoding writes no time or text chunks, so
// the same picture always gives the same bytes.
#pragma once

#include <filesystem>

#include "archive/bytes.h"
#include "art.h"

namespace orvel::mapart {

// OrvelError when the picture is empty or libpng fails.
Bytes EncodePng(const ArtPicture& picture);
// OrvelError for anything that is not a PNG libpng can read.
ArtPicture GFnc_DecodePng(const Bytes& bytes);

// Writes every picture of GFnc_ArtFiles() into `folder` (which must exist).
void GSub_WriteArtFiles(const std::filesystem::path& folder);

}  // namespace orvel::mapart
