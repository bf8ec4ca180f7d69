/*
 * Decodes PNG bytes into 8-bit pixel rows and counts a picture's distinct colours. DecodePng walks
 * the chunks, joins the IDAT payloads into one zlib stream, has Inflate unpack it and then undoes
 * the row filters. Inflate takes block after block through one BitReader, so the bit position
 * carries over between blocks, and InflateBlock decodes with the Huffman tables built for each. A
 * failure comes back as an empty result with its reason in the error string.
 */
#include "support/PngRead.h"

#include <array>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace dvapp::test {
namespace {

// Gives bits from the low end of each byte first: of the byte 0x05, Bits(1) gives 1 and then
// Bits(2) gives 2. acc holds the count bits loaded but not yet taken.
struct BitReader {
  std::string_view in;
  size_t pos = 0;
  uint32_t acc = 0;
  int count = 0;
  // Stays set once the input runs out. Bits then returns 0, which is also a valid value, so
  // callers must look here.
  bool overrun = false;
  uint32_t Bits(int n) {
    while (count < n) {
      if (pos >= in.size()) {
        overrun = true;
        return 0;
      }
      acc |= static_cast<uint32_t>(static_cast<uint8_t>(in[pos++])) << count;
      count += 8;
    }
    const uint32_t v = acc & ((1u << n) - 1u);
    acc >>= n;
    count -= n;
    return v;
  }
  // Bits loads a byte only when it needs one, so fewer than 8 bits are ever left over and pos
  // already stands at the next whole byte.
  void AlignToByte() {
    acc = 0;
    count = 0;
  }
};

// Canonical Huffman decoding by code length, as in the deflate definition.
struct Huffman {
  std::array<uint16_t, 16> counts{};
  std::vector<uint16_t> symbols;
  // Sorts the symbols by code length, then by value; length 0 means unused. Lengths {2, 1, 0, 2}
  // give symbols 1, 0, 3 with codes 0, 10, 11. Lengths must be under 16, as they index the arrays.
  bool Build(const std::vector<uint8_t>& lengths) {
    counts.fill(0);
    for (uint8_t l : lengths) ++counts[l];
    counts[0] = 0;
    std::array<uint16_t, 16> offsets{};
    for (int i = 1; i < 16; ++i) offsets[static_cast<size_t>(i)] = offsets[static_cast<size_t>(i - 1)] + counts[static_cast<size_t>(i - 1)];
    symbols.assign(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s)
      if (lengths[s]) symbols[offsets[lengths[s]]++] = static_cast<uint16_t>(s);
    return true;
  }
  // first is the smallest code of the current length and index its place in symbols. With the
  // lengths above, bits 1, 1 miss at length 1 (first becomes 2, index 1), then code 3 gives
  // symbols[1 + 3 - 2], symbol 3. Returns -1 when no code fits or the input ends.
  int Decode(BitReader& r) const {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      code |= static_cast<int>(r.Bits(1));
      if (r.overrun) return -1;
      const int count = counts[static_cast<size_t>(len)];
      if (code - count < first) return symbols[static_cast<size_t>(index + (code - first))];
      index += count;
      first += count;
      first <<= 1;
      code <<= 1;
    }
    return -1;
  }
};

// A length or distance is its base plus the value of its extra bits: symbol 266 has base 13 and
// one extra bit, so 13 or 14.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// out holds the earlier blocks' bytes too, because a distance may reach back into them.
bool InflateBlock(BitReader& r, const Huffman& lit, const Huffman& dist, std::string& out, std::string& error) {
  for (;;) {
    const int sym = lit.Decode(r);
    if (sym < 0) return error = "bad literal code", false;
    if (sym < 256) {
      out.push_back(static_cast<char>(sym));
      continue;
    }
    if (sym == 256) return true;
    const int l = sym - 257;
    if (l >= 29) return error = "bad length code", false;
    const size_t length = kLengthBase[static_cast<size_t>(l)] + r.Bits(kLengthExtra[static_cast<size_t>(l)]);
    const int d = dist.Decode(r);
    if (d < 0 || d >= 30) return error = "bad distance code", false;
    const size_t distance = kDistBase[static_cast<size_t>(d)] + r.Bits(kDistExtra[static_cast<size_t>(d)]);
    // Extra bits cut short read as 0 and would pass for a real length or distance, so this comes
    // before the copy.
    if (r.overrun) return error = "stream ends inside a block", false;
    if (distance > out.size()) return error = "distance before the start", false;
    const size_t from = out.size() - distance;
    // Copies byte by byte because source and output may overlap: distance 1 with length 5 repeats
    // the last byte five times.
    for (size_t k = 0; k < length; ++k) out.push_back(out[from + k]);
  }
}

// Big-endian; the caller makes sure four bytes exist from `at`.
uint32_t ReadU32(std::string_view s, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8) | static_cast<uint8_t>(s[at + 3]);
}

std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

std::optional<std::string> Inflate(std::string_view zlib, std::string& error) {
  // Two header bytes and a four-byte checksum are the least a stream can have. The header read as
  // one number must divide by 31: 0x789C is 30876, 31 times 996.
  if (zlib.size() < 6 || (static_cast<uint8_t>(zlib[0]) & 0x0F) != 8 ||
      ((static_cast<uint8_t>(zlib[0]) << 8) | static_cast<uint8_t>(zlib[1])) % 31 != 0) {
    error = "not a zlib stream";
    return std::nullopt;
  }
  BitReader r{zlib.substr(2, zlib.size() - 6)};
  std::string out;
  for (bool last = false; !last;) {
    last = r.Bits(1) != 0;
    const uint32_t type = r.Bits(2);
    if (r.overrun) return error = "stream ends early", std::nullopt;
    if (type == 0) {
      r.AlignToByte();
      if (r.pos + 4 > r.in.size()) return error = "stored block cut short", std::nullopt;
      const uint16_t len = static_cast<uint16_t>(static_cast<uint8_t>(r.in[r.pos]) | (static_cast<uint8_t>(r.in[r.pos + 1]) << 8));
      const uint16_t nlen = static_cast<uint16_t>(static_cast<uint8_t>(r.in[r.pos + 2]) | (static_cast<uint8_t>(r.in[r.pos + 3]) << 8));
      // The length is stored twice, the second time with its bits inverted: 5 goes with 0xFFFA.
      if (static_cast<uint16_t>(~nlen) != len || r.pos + 4 + len > r.in.size()) return error = "bad stored block", std::nullopt;
      out.append(r.in.substr(r.pos + 4, len));
      r.pos += 4u + len;
    } else if (type == 1) {
      // Symbols 286 and 287 need lengths because they shape the other codes; InflateBlock refuses
      // them if they turn up.
      std::vector<uint8_t> litLengths(288), distLengths(30, 5);
      for (int i = 0; i < 288; ++i) litLengths[static_cast<size_t>(i)] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      Huffman lit, dist;
      lit.Build(litLengths);
      dist.Build(distLengths);
      if (!InflateBlock(r, lit, dist, out, error)) return std::nullopt;
    } else if (type == 2) {
      const int hlit = static_cast<int>(r.Bits(5)) + 257, hdist = static_cast<int>(r.Bits(5)) + 1,
                hclen = static_cast<int>(r.Bits(4)) + 4;
      // Lengths left out at the end of this order stay 0.
      static constexpr std::array<int, 19> order = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
      std::vector<uint8_t> codeLengths(19, 0);
      for (int i = 0; i < hclen; ++i) codeLengths[static_cast<size_t>(order[static_cast<size_t>(i)])] = static_cast<uint8_t>(r.Bits(3));
      Huffman lengthCode;
      lengthCode.Build(codeLengths);
      std::vector<uint8_t> lengths;
      // Literal and distance lengths form one run, since a repeat may cross from one into the
      // other; they are split afterwards.
      while (static_cast<int>(lengths.size()) < hlit + hdist) {
        const int sym = lengthCode.Decode(r);
        if (sym < 0) return error = "bad code-length code", std::nullopt;
        if (sym < 16) {
          lengths.push_back(static_cast<uint8_t>(sym));
        } else {
          if (sym == 16 && lengths.empty()) return error = "repeat with nothing before", std::nullopt;
          const uint8_t value = sym == 16 ? lengths.back() : 0;
          const uint32_t repeat = sym == 16 ? 3 + r.Bits(2) : sym == 17 ? 3 + r.Bits(3) : 11 + r.Bits(7);
          lengths.insert(lengths.end(), repeat, value);
        }
      }
      // The last repeat can overshoot the total.
      if (static_cast<int>(lengths.size()) != hlit + hdist) return error = "too many code lengths", std::nullopt;
      Huffman lit, dist;
      lit.Build(std::vector<uint8_t>(lengths.begin(), lengths.begin() + hlit));
      dist.Build(std::vector<uint8_t>(lengths.begin() + hlit, lengths.end()));
      if (!InflateBlock(r, lit, dist, out, error)) return std::nullopt;
    } else {
      return error = "bad block type", std::nullopt;
    }
  }
  if (ReadU32(zlib, zlib.size() - 4) != Adler32(Bytes(out))) return error = "Adler-32 does not match", std::nullopt;
  return out;
}

std::optional<Picture> DecodePng(std::string_view file, std::string& error) {
  if (file.size() < 8 || file.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8))
    return error = "not a PNG signature", std::nullopt;
  Picture p;
  std::string idat;
  bool ended = false;
  for (size_t at = 8; !ended;) {
    // A chunk is length, type, data and CRC, so 12 bytes besides its data.
    if (at + 12 > file.size()) return error = "chunk cut short", std::nullopt;
    const uint32_t length = ReadU32(file, at);
    if (at + 12 + length > file.size()) return error = "chunk cut short", std::nullopt;
    // The CRC covers the type and data but not the length.
    const std::string_view typed = file.substr(at + 4, 4 + length);
    if (Crc32(Bytes(typed)) != ReadU32(file, at + 8 + length)) return error = "chunk CRC does not match", std::nullopt;
    const std::string_view type = typed.substr(0, 4), data = typed.substr(4);
    if (type == "IHDR") {
      if (data.size() != 13) return error = "bad IHDR", std::nullopt;
      p.width = static_cast<int>(ReadU32(data, 0));
      p.height = static_cast<int>(ReadU32(data, 4));
      const int depth = static_cast<uint8_t>(data[8]), colour = static_cast<uint8_t>(data[9]);
      if (depth != 8 || (colour != 2 && colour != 6) || data[12] != 0) return error = "unsupported PNG kind", std::nullopt;
      p.channels = colour == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The stream may be split between chunks at any byte, so it is inflated only once joined.
      idat.append(data);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  // Also refuses a zero size, or one the cast to int made negative.
  if (p.width <= 0 || p.height <= 0) return error = "no IHDR", std::nullopt;
  const std::optional<std::string> raw = Inflate(idat, error);
  if (!raw) return std::nullopt;
  const size_t bpp = static_cast<size_t>(p.channels), stride = static_cast<size_t>(p.width) * bpp;
  // Each row has a filter byte before its samples: 2 x 2 RGB needs (6 + 1) * 2 = 14 bytes.
  if (raw->size() != (stride + 1) * static_cast<size_t>(p.height)) return error = "pixel data of the wrong size", std::nullopt;
  p.pixels.resize(stride * static_cast<size_t>(p.height));
  for (size_t y = 0; y < static_cast<size_t>(p.height); ++y) {
    const uint8_t filter = static_cast<uint8_t>((*raw)[y * (stride + 1)]);
    const uint8_t* in = reinterpret_cast<const uint8_t*>(raw->data()) + y * (stride + 1) + 1;
    uint8_t* row = p.pixels.data() + y * stride;
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      // The same channel to the left, above and above left, taken from rows already restored;
      // outside the picture they count as 0.
      const int a = i >= bpp ? row[i - bpp] : 0, b = up ? up[i] : 0, c = (up && i >= bpp) ? up[i - bpp] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: {
          // Picks the neighbour nearest to a + b - c, ties going to a, then b: 10, 20 and 15 give
          // q = 15 and so c.
          const int q = a + b - c, pa = std::abs(q - a), pb = std::abs(q - b), pc = std::abs(q - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: return error = "bad filter", std::nullopt;
      }
      // The sum wraps at 256: 200 + 100 gives 44.
      row[i] = static_cast<uint8_t>(in[i] + predicted);
    }
  }
  return p;
}

int CountColours(const Picture& picture, int limit) {
  std::unordered_set<uint32_t> colours;
  const size_t bpp = static_cast<size_t>(picture.channels);
  for (size_t i = 0; i + bpp <= picture.pixels.size(); i += bpp) {
    uint32_t c = 0;
    // Packs the channels into one 32-bit key, which has room for four.
    for (size_t k = 0; k < bpp; ++k) c = (c << 8) | picture.pixels[i + k];
    colours.insert(c);
    if (static_cast<int>(colours.size()) >= limit) break;
  }
  return static_cast<int>(colours.size());
}

}  // namespace dvapp::test
