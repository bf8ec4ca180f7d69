#pragma once
// Reading PNG files back, for the tests and the screenshot check: 8-bit RGB and
// RGBA, not interlaced, any filters, any deflate blocks.
#include <optional>
#include <string>
#include <string_view>

#include "app/core/Png.h"

namespace dvapp::test {

// The picture, or nothing with the reason for a file that is not such a PNG
// (a bad signature or checksum counts).
std::optional<Picture> DecodePng(std::string_view file, std::string& error);

// The zlib stream's bytes, or nothing when it is broken.
std::optional<std::string> Inflate(std::string_view zlib, std::string& error);

// How many different colours the picture holds, counting up to `limit`.
int CountColours(const Picture& picture, int limit = 1 << 20);

}  // namespace dvapp::test
