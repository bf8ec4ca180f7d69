#pragma once
// PNG pictures of the screen. The file is compressed with a small deflate of our
// own (fixed Huffman codes over LZ77 matches), which keeps a screenshot a fraction
// of its raw size without a compression library.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace dvapp {

// 8-bit RGB (3 channels) or RGBA (4 channels), rows from the top, no padding.
struct Picture {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<uint8_t> pixels;
};

// The whole PNG file; empty when the picture is not a valid one (no pixels, a
// size that does not match, or channels other than 3 or 4).
std::string EncodePng(const Picture& picture);

// Written whole or not at all (through the engine's atomic write); false with a
// warning in the log on failure.
bool WritePng(const std::filesystem::path& file, const Picture& picture);

// The zlib stream (RFC 1950) of the bytes.
std::string Deflate(std::span<const uint8_t> bytes);

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t Adler32(std::span<const uint8_t> bytes);

}  // namespace dvapp
