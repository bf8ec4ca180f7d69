/*
 * Encodes a picture as PNG in memory and writes it to a file, with its own compressor and
 * checksums. EncodePng checks the picture, filters each row so that its bytes become small and
 * repetitive, compresses the result into one zlib stream and wraps it in chunks, each with its
 * CRC. The compressor looks for earlier repeats through hash chains and writes them with deflate's
 * fixed codes through a small bit writer. A failed check travels as an empty string, which
 * WritePng turns into a warning and false.
 */
#include "app/core/Png.h"

#include <array>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"

namespace dvapp {
namespace {

// Collects bits and appends them to the caller's string a whole byte at a time, so fewer than 8
// wait between calls. Nothing else may be appended to that string until Flush has been called, or
// the bytes would land ahead of the waiting bits.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  // Extra bits and block headers go least significant bit first.
  void Bits(uint32_t value, int count) {
    // `value` must have no bits set above `count`, or they would mix with what is written next.
    // After Bits(1, 1) and Bits(1, 2) the accumulator holds binary 011 with 3 bits used.
    acc_ |= static_cast<uint64_t>(value) << used_;
    used_ += count;
    while (used_ >= 8) {
      out_.push_back(static_cast<char>(acc_ & 0xFF));
      acc_ >>= 8;
      used_ -= 8;
    }
  }
  // Huffman codes go most significant bit first.
  void Code(uint32_t code, int length) {
    uint32_t reversed = 0;
    // Mirrors the code so that Bits sends its top bit first: the 7-bit code 0000001 becomes
    // 1000000.
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  // Fills the last partial byte with zero bits; on a byte boundary it adds nothing.
  void Flush() {
    if (used_ > 0) out_.push_back(static_cast<char>(acc_ & 0xFF));
    acc_ = 0;
    used_ = 0;
  }

 private:
  std::string& out_;
  uint64_t acc_ = 0;
  int used_ = 0;
};

// Entry i belongs to symbol 257 + i: the shortest length it stands for, with the number of extra
// bits for the rest in the table below. The distance tables pair up the same way, with the entry
// number itself as the symbol.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Writes any symbol of the fixed code, not just plain bytes: 256 ends the block and those from 257
// on are match lengths. The byte 65 becomes 0x71 in 8 bits, and 256 becomes seven zero bits.
void Literal(BitWriter& w, unsigned symbol) {
  if (symbol < 144) w.Code(0x30 + symbol, 8);
  else if (symbol < 256) w.Code(0x190 + (symbol - 144), 9);
  else if (symbol < 280) w.Code(symbol - 256, 7);
  else w.Code(0xC0 + (symbol - 280), 8);
}

// Needs a length from 3 to 258 and a distance from 1 to 32768; smaller values would run the
// searches below the tables. Length 20 at distance 100 gives symbol 269 with extra value 1 in 2
// bits, then distance symbol 13 with extra value 3 in 5 bits.
void Match(BitWriter& w, int length, int distance) {
  int l = 28;
  while (kLengthBase[static_cast<size_t>(l)] > length) --l;
  Literal(w, 257 + static_cast<unsigned>(l));
  w.Bits(static_cast<uint32_t>(length - kLengthBase[static_cast<size_t>(l)]), kLengthExtra[static_cast<size_t>(l)]);
  int d = 29;
  while (kDistBase[static_cast<size_t>(d)] > distance) --d;
  w.Code(static_cast<uint32_t>(d), 5);
  w.Bits(static_cast<uint32_t>(distance - kDistBase[static_cast<size_t>(d)]), kDistExtra[static_cast<size_t>(d)]);
}

// Highest byte first, the order that PNG's fields and the zlib checksum both use.
void PutU32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  // The length counts the data alone, while the CRC below covers the type and the data.
  PutU32(out, static_cast<uint32_t>(data.size()));
  std::string typed(type, 4);
  typed += data;
  out += typed;
  PutU32(out, Crc32(Bytes(typed)));
}

// Picks the neighbour nearest to a + b - c. For left 10, up 20 and upper left 12 the estimate is
// 18, so up wins with a difference of 2. Ties go to left, then up; a decoder repeats the same
// choice, so this order must not change.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Each row with the filter that leaves the smallest differences, the usual choice.
std::vector<uint8_t> FilterRows(const Picture& p) {
  const size_t stride = static_cast<size_t>(p.width) * static_cast<size_t>(p.channels);
  const size_t bpp = static_cast<size_t>(p.channels);
  std::vector<uint8_t> out;
  out.reserve((stride + 1) * static_cast<size_t>(p.height));
  std::vector<uint8_t> candidate(stride), best(stride);
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* row = p.pixels.data() + static_cast<size_t>(y) * stride;
    // Points at the picture's own bytes, not the filtered ones, because a decoder has the restored
    // row above at hand.
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    uint64_t bestScore = UINT64_MAX;
    uint8_t bestFilter = 0;
    for (uint8_t filter = 0; filter < 5; ++filter) {
      uint64_t score = 0;
      for (size_t i = 0; i < stride; ++i) {
        // Left means the same channel one pixel back, hence the step of `bpp`. Neighbours outside
        // the picture count as 0.
        const int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0, c = (up && i >= bpp) ? up[i - bpp] : 0;
        uint8_t predicted = 0;
        switch (filter) {
          case 1: predicted = static_cast<uint8_t>(a); break;
          case 2: predicted = static_cast<uint8_t>(b); break;
          case 3: predicted = static_cast<uint8_t>((a + b) / 2); break;
          case 4: predicted = Paeth(a, b, c); break;
          default: break;
        }
        candidate[i] = static_cast<uint8_t>(row[i] - predicted);
        // Read as signed, so a wrapped difference of 255 counts as 1, a small step down.
        score += static_cast<uint64_t>(std::abs(static_cast<int8_t>(candidate[i])));
      }
      // Filter 0 always beats the starting score, so `best` is filled for each row; on a tie the
      // lower filter number stays.
      if (score < bestScore) {
        bestScore = score;
        bestFilter = filter;
        // Keeps the row without copying it; the old contents left in `candidate` are overwritten
        // by the next filter.
        best.swap(candidate);
      }
    }
    out.push_back(bestFilter);
    out.insert(out.end(), best.begin(), best.end());
  }
  return out;
}

}  // namespace

// The inversion on entry undoes the one on exit, so passing an earlier result as `crc` continues
// it as if the two runs of bytes were one.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t Adler32(std::span<const uint8_t> bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : bytes) {
    // Reducing after every byte keeps both sums far from overflowing. No bytes at all give 1.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Produces a whole zlib stream: two header bytes, one block and the checksum. Positions are kept
// as int, so the input must be short enough for one to index.
std::string Deflate(std::span<const uint8_t> bytes) {
  constexpr int kWindow = 32768, kMinMatch = 3, kMaxMatch = 258, kMaxChain = 48;
  constexpr uint32_t kHashSize = 1u << 15;
  std::string out;
  out.push_back(0x78);  // deflate, 32 KiB window
  out.push_back(0x01);  // no dictionary, fastest level; (0x78 * 256 + 0x01) is a multiple of 31
  BitWriter w(out);
  w.Bits(1, 1);  // the one and only block
  w.Bits(1, 2);  // with the fixed codes
  // `head` holds the newest position for each hash and `previous` links each position to the one
  // before it with the same hash; -1 ends a chain.
  std::vector<int> head(kHashSize, -1), previous(bytes.size(), -1);
  auto hash = [&](size_t i) {
    return ((static_cast<uint32_t>(bytes[i]) << 10) ^ (static_cast<uint32_t>(bytes[i + 1]) << 5) ^ bytes[i + 2]) &
           (kHashSize - 1);
  };
  auto insert = [&](size_t i) {
    // The last two positions have no three bytes to hash, so they never enter a chain.
    if (i + kMinMatch > bytes.size()) return;
    const uint32_t h = hash(i);
    previous[i] = head[h];
    head[h] = static_cast<int>(i);
  };
  size_t i = 0;
  while (i < bytes.size()) {
    int bestLength = 0, bestDistance = 0;
    if (i + kMinMatch <= bytes.size()) {
      const int limit = static_cast<int>(std::min<size_t>(kMaxMatch, bytes.size() - i));
      int chain = kMaxChain;
      // Goes from the newest position back, at most 48 steps, trading some compression for speed.
      // Different bytes can share a hash, so each candidate is compared byte by byte.
      for (int candidate = head[hash(i)]; candidate >= 0 && chain-- > 0; candidate = previous[static_cast<size_t>(candidate)]) {
        const int distance = static_cast<int>(i) - candidate;
        // Positions further down the chain are older still, so none of them can be within the
        // window.
        if (distance > kWindow) break;
        int length = 0;
        // The match may run past i into the bytes it describes: in "aaaaa" the first byte is a
        // literal and the other four are a match at distance 1.
        while (length < limit && bytes[static_cast<size_t>(candidate + length)] == bytes[i + static_cast<size_t>(length)])
          ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = distance;
          if (length == limit) break;
        }
      }
    }
    if (bestLength >= kMinMatch) {
      Match(w, bestLength, bestDistance);
      // Every position inside the match is entered, so that later matches can start in the middle
      // of it.
      for (int k = 0; k < bestLength; ++k) insert(i + static_cast<size_t>(k));
      i += static_cast<size_t>(bestLength);
    } else {
      Literal(w, bytes[i]);
      insert(i);
      ++i;
    }
  }
  // Ends the block. The flush must follow before the checksum, which starts on a whole byte and is
  // taken over the uncompressed bytes.
  Literal(w, 256);
  w.Flush();
  PutU32(out, Adler32(bytes));
  return out;
}

std::string EncodePng(const Picture& p) {
  if (p.width <= 0 || p.height <= 0 || (p.channels != 3 && p.channels != 4)) return {};
  // FilterRows reads by width, height and channels without further checks, so the buffer must have
  // exactly that size.
  if (p.pixels.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * static_cast<size_t>(p.channels))
    return {};
  // The length is given outright, here and for the three zero bytes below, which would otherwise
  // end the string at once.
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutU32(header, static_cast<uint32_t>(p.width));
  PutU32(header, static_cast<uint32_t>(p.height));
  header.push_back(8);                           // bits per channel
  header.push_back(p.channels == 4 ? 6 : 2);     // RGBA or RGB
  header.append(std::string("\0\0\0", 3));       // deflate, adaptive filters, not interlaced
  Chunk(png, "IHDR", header);
  const std::vector<uint8_t> filtered = FilterRows(p);
  Chunk(png, "IDAT", Deflate(filtered));
  Chunk(png, "IEND", {});
  return png;
}

// Returns false for a picture EncodePng refuses, leaving the file untouched; otherwise the answer
// is that of the file write.
bool WritePng(const std::filesystem::path& file, const Picture& picture) {
  const std::string png = EncodePng(picture);
  if (png.empty()) {
    engine::Log::Warning("screenshot: the picture to write to " + file.string() + " is empty");
    return false;
  }
  return engine::WriteTextAtomic(file, png);
}

}  // namespace dvapp
