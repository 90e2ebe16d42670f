// A picture written as a PNG file (libpng): 8-bit RGB, no interlace.
#pragma once

#include "archive/bytes.h"
#include "image/n6img.h"

namespace orvel::exchange {

// Throws OrvelError when the picture is empty or its pixels do not fill it.
Bytes EncodePng(const N6Picture& picture);

}  // namespace orvel::exchange
