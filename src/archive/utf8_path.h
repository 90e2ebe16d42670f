// Paths from UTF-8 text: arguments, names typed or read from files. A
// std::filesystem::path made from a narrow std::string takes it in the
// system's narrow encoding, which MinGW's library widens byte by byte on
// Windows; UTF-8 text becomes a path through char8_t instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvel {

inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace orvel
