/*
 * Runs two-key TripleDES over 256 blocks at a time by turning them sideways: each word holds one
 * bit position of all the blocks, so one XOR or AND acts on the whole batch. The entry point at
 * the end expands both key halves into round-key masks and picks one of two loops, which differ
 * only in the instruction set they are compiled for. Each batch is loaded, transposed, put through
 * three runs of sixteen rounds, transposed back and stored. The S-boxes become truth tables at
 * compile time and are evaluated as logic, so the rounds index no table by key or data.
 */
#include "engine/crypto/TripleDesSliced.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace engine::crypto_detail {
namespace {

// One bit position of 256 blocks: four 64-bit lanes of 64 blocks each.
using Word = uint64_t __attribute__((vector_size(32)));
// Block 130 lives in lane 2, bit 2.
constexpr size_t kLanes = 4;
// Changing kSlicedBlocks without kLanes stops the build here; the vector width in Word has to
// follow by hand.
static_assert(kLanes * 64 == kSlicedBlocks);

// Forced inlining puts a full copy of the helpers into both SlicedBatchesWide and
// SlicedBatchesNarrow. That is what lets the first use AVX2: a helper left as a separate function
// would be compiled for the baseline target.
#define DV_SLICED_INLINE inline __attribute__((always_inline))

// The tables number bits from 1, the first bit being the most significant.
constexpr std::array<uint8_t, 64> kInitialPermutation = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8, 57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};
// Entry 6 * box + i feeds input i of that box. Neighbouring boxes share edge bits, which spreads
// 32 bits to 48: box 0 takes 32 and 1-5, box 1 takes 4-9.
constexpr std::array<uint8_t, 48> kExpansion = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                                12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                                22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr std::array<uint8_t, 32> kPermutation = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                                  2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// 8, 16 and so on up to 64 do not appear: the low bit of each key byte is parity and has no effect
// on the result.
constexpr std::array<uint8_t, 56> kKeyChoice1 = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                                 10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                                 63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                                 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr std::array<uint8_t, 48> kKeyChoice2 = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                                 26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                                 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// Left rotations made before each round key is taken. They add up to 28, the length of a half, so
// the last round key comes from the halves in their starting position.
constexpr std::array<uint8_t, 16> kKeyShifts = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Row (first and last input bit) by column (the middle four).
constexpr uint8_t kBoxes[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// A box's output bit as a function of its last two inputs (a 4-bit truth
// table, bit 2*b5+b6) for each value of its first four (b1 b6 b2 b3, in that
// order of significance).
struct BoxTruth {
  // Indexed by box, select value and output bit, bit 0 being the most significant of the four.
  uint8_t table[8][16][4];
};
constexpr BoxTruth MakeBoxTruth() {
  BoxTruth truth{};
  for (int box = 0; box < 8; ++box)
    for (int select = 0; select < 16; ++select)
      for (int bit = 0; bit < 4; ++bit) {
        // select is the row times 4 plus the column's two high bits, the order in which BoxRun
        // builds its products; the two must change together.
        const int row = select >> 2;
        uint8_t t = 0;
        for (int low = 0; low < 4; ++low) {
          // low is 2 * x[3] + x[4] in BoxRun's terms, the same index as its m array.
          const int column = (select & 3) * 4 + low;
          // For box 0, select 0, bit 0 the four columns hold 14, 4, 13, 1, whose top bits are 1,
          // 0, 1, 0, so t becomes 0b0101, or 5.
          if ((kBoxes[box][row][column] >> (3 - bit)) & 1) t |= static_cast<uint8_t>(1 << low);
        }
        truth.table[box][select][bit] = t;
      }
  return truth;
}
constexpr BoxTruth kTruth = MakeBoxTruth();

// Where each box output bit lands in the round's 32.
constexpr std::array<uint8_t, 32> InversePermutation() {
  std::array<uint8_t, 32> inverse{};
  // kPermutation says where each result bit comes from, and the boxes need the opposite. The value
  // 1 stands at index 8, so the first output of box 0 goes to bit 8, counted from 0.
  for (int i = 0; i < 32; ++i) inverse[kPermutation[i] - 1] = static_cast<uint8_t>(i);
  return inverse;
}
constexpr std::array<uint8_t, 32> kPermutationTo = InversePermutation();

// T is a compile-time truth table, so the constant ones get shortcuts: 15 is true for any last two
// inputs and needs no AND, 0 contributes nothing.
template <unsigned T>
DV_SLICED_INLINE void Pick(Word& out, const Word& select, const Word (&low)[16]) {
  if constexpr (T == 15) {
    out |= select;
  } else if constexpr (T != 0) {
    out |= select & low[T];
  }
}

// For each block exactly one of the 16 select words has its bit set, so OR-ing the picked terms
// yields that one entry's value.
template <int Box, int Bit, size_t... S>
DV_SLICED_INLINE void BoxBit(Word& out, const Word (&select)[16], const Word (&low)[16], std::index_sequence<S...>) {
  out = Word{};
  (Pick<kTruth.table[Box][S][Bit]>(out, select[S], low), ...);
}

// The box as logic: the 16 products of its first four inputs each pick one of
// the 16 functions of its last two.
template <int Box>
DV_SLICED_INLINE void BoxRun(const Word (&x)[6], Word (&out)[4]) {
  const Word n0 = ~x[0], n1 = ~x[1], n2 = ~x[2], n3 = ~x[3], n4 = ~x[4], n5 = ~x[5];
  // Row (b1 b6) and the column's top bits (b2 b3).
  const Word row[4] = {n0 & n5, n0 & x[5], x[0] & n5, x[0] & x[5]};
  const Word top[4] = {n1 & n2, n1 & x[2], x[1] & n2, x[1] & x[2]};
  Word select[16];
#pragma GCC unroll 4
  for (int r = 0; r < 4; ++r)
#pragma GCC unroll 4
    for (int t = 0; t < 4; ++t) select[r * 4 + t] = row[r] & top[t];
  const Word m[4] = {n3 & n4, n3 & x[4], x[3] & n4, x[3] & x[4]};
  Word low[16];
  low[0] = Word{};
#pragma GCC unroll 16
  for (int t = 1; t < 16; ++t) {
    const int first = __builtin_ctz(t);
    // Adds the lowest set bit's product to the table without that bit: low[6] is low[4] | m[1].
    // Counting t upward ensures the smaller table is ready.
    low[t] = (t & (t - 1)) == 0 ? m[first] : (low[t & (t - 1)] | m[first]);
  }
  BoxBit<Box, 0>(out[0], select, low, std::make_index_sequence<16>());
  BoxBit<Box, 1>(out[1], select, low, std::make_index_sequence<16>());
  BoxBit<Box, 2>(out[2], select, low, std::make_index_sequence<16>());
  BoxBit<Box, 3>(out[3], select, low, std::make_index_sequence<16>());
}

// Round keys as masks: all ones where the key bit is set.
using RoundKeys = std::array<std::array<uint64_t, 48>, 16>;

// Reads 8 bytes of key. The two 28-bit halves are kept one bit per byte, in cd[0..27] and
// cd[28..55], so a rotation is a plain move of array elements.
RoundKeys MakeRoundKeys(const uint8_t* key) {
  const auto keyBit = [&](int i) { return (key[i / 8] >> (7 - i % 8)) & 1; };
  std::array<uint8_t, 56> cd{};
  for (int i = 0; i < 56; ++i) cd[i] = static_cast<uint8_t>(keyBit(kKeyChoice1[i] - 1));
  RoundKeys keys{};
  for (int round = 0; round < 16; ++round) {
    for (int s = 0; s < kKeyShifts[round]; ++s) {
      // Both first bits are saved before the shift overwrites them, then wrap to the end of their
      // own half.
      const uint8_t c = cd[0], d = cd[28];
      for (int i = 0; i < 27; ++i) cd[i] = cd[i + 1], cd[28 + i] = cd[29 + i];
      cd[27] = c, cd[55] = d;
    }
    for (int i = 0; i < 48; ++i) keys[round][i] = cd[kKeyChoice2[i] - 1] ? ~uint64_t{0} : 0;
  }
  return keys;
}

template <int Box>
DV_SLICED_INLINE void BoxStep(const Word* right, Word* left, const uint64_t* key) {
  Word x[6];
#pragma GCC unroll 6
  for (int i = 0; i < 6; ++i) {
    const uint64_t k = key[Box * 6 + i];
    // All blocks share the key, so its mask is repeated in the four lanes.
    x[i] = right[kExpansion[Box * 6 + i] - 1] ^ Word{k, k, k, k};
  }
  Word out[4];
  BoxRun<Box>(x, out);
#pragma GCC unroll 4
  // Boxes read only right, and each changes its own four bits of left, so the order in which Round
  // runs them does not matter.
  for (int i = 0; i < 4; ++i) left[kPermutationTo[Box * 4 + i]] ^= out[i];
}

template <size_t... B>
DV_SLICED_INLINE void Round(const Word* right, Word* left, const uint64_t* key, std::index_sequence<B...>) {
  (BoxStep<static_cast<int>(B)>(right, left, key), ...);
}

// Sixteen rounds; the halves come back in the arrays they went in.
DV_SLICED_INLINE void DesRounds(Word* left, Word* right, const RoundKeys& keys, bool reverse) {
  for (int round = 0; round < 16; ++round) {
    // Taking the round keys backwards turns the same network into decryption.
    Round(right, left, keys[reverse ? 15 - round : round].data(), std::make_index_sequence<8>());
    // Swaps the local pointers only; no words move.
    std::swap(left, right);
  }
}

// 64 x 64 bits: bit j of row i becomes bit i of row j.
DV_SLICED_INLINE void Transpose(uint64_t (&a)[64]) {
  // Swaps 32 x 32 quarters first, then 16 x 16 squares, down to single bits: six passes. The mask
  // selects the low j bits of every 2j, so the second pass uses 0x0000FFFF0000FFFF.
  uint64_t mask = 0x00000000FFFFFFFFull;
  for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
    // Visits only rows whose bit j is clear, pairing each with row k | j; for j = 32 these are
    // rows 0 to 31.
    for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
      const uint64_t t = ((a[k] >> j) ^ a[k | j]) & mask;
      a[k] ^= t << j;
      a[k | j] ^= t;
    }
  }
}

constexpr std::array<uint8_t, 64> FinalPermutation() {
  std::array<uint8_t, 64> inverse{};
  for (int i = 0; i < 64; ++i) inverse[kInitialPermutation[i] - 1] = static_cast<uint8_t>(i);
  return inverse;
}
constexpr std::array<uint8_t, 64> kFinalFrom = FinalPermutation();

// Handles one batch of at most 256 blocks. All input is read into rows before the first write,
// which is why in and out may be the same buffer.
DV_SLICED_INLINE void SlicedBatch(const RoundKeys& k1, const RoundKeys& k2, bool encrypt, const uint8_t* in,
                                  uint8_t* out, size_t blocks) {
  uint64_t rows[kLanes][64];
  for (size_t lane = 0; lane < kLanes; ++lane)
    for (size_t i = 0; i < 64; ++i) {
      const size_t block = lane * 64 + i;
      uint64_t v = 0;
      if (block < blocks) {
        std::memcpy(&v, in + block * 8, 8);
        // DES counts bits from the top of the first byte, which a little-endian load puts at the
        // bottom.
        v = __builtin_bswap64(v);
      }
      rows[lane][i] = v;
    }
  for (auto& lane : rows) Transpose(lane);
  // After the transpose rows[lane][63 - b] is bit b (from the first) of 64
  // blocks, block i in bit i.
  Word a[32], b[32];
  for (int i = 0; i < 32; ++i) {
    // Table entry n counts from 1, so it is row 64 - n: the first entry, 58, reads row 6.
    const int l = 64 - kInitialPermutation[i], r = 64 - kInitialPermutation[32 + i];
    a[i] = Word{rows[0][l], rows[1][l], rows[2][l], rows[3][l]};
    b[i] = Word{rows[0][r], rows[1][r], rows[2][r], rows[3][r]};
  }
  // Between the three ciphers the final and initial permutations cancel, and
  // the halves swap: each next cipher starts with the other array on the left.
  DesRounds(a, b, k1, !encrypt);
  // The middle cipher runs in the opposite direction to the outer two, hence encrypt here and
  // !encrypt there.
  DesRounds(b, a, k2, encrypt);
  DesRounds(a, b, k1, !encrypt);
  // The output before its final permutation is b then a.
  for (int i = 0; i < 64; ++i) {
    // Output bit 0 comes from position 39, which is a[7].
    const int from = kFinalFrom[i];
    const Word& w = from < 32 ? b[from] : a[from - 32];
    for (size_t lane = 0; lane < kLanes; ++lane) rows[lane][63 - i] = w[lane];
  }
  for (auto& lane : rows) Transpose(lane);
  for (size_t lane = 0; lane < kLanes; ++lane)
    for (size_t i = 0; i < 64; ++i) {
      const size_t block = lane * 64 + i;
      // Blocks are written in ascending order, so the first one past the end finishes the batch
      // and the zero filler never reaches out.
      if (block >= blocks) return;
      const uint64_t v = __builtin_bswap64(rows[lane][i]);
      std::memcpy(out + block * 8, &v, 8);
    }
}

// The same code for the processors with 256-bit logic and for the others.
__attribute__((target("avx2"))) void SlicedBatchesWide(const RoundKeys& k1, const RoundKeys& k2, bool encrypt,
                                                       const uint8_t* in, uint8_t* out, size_t blocks) {
  // 600 blocks make batches of 256, 256 and 88; zero blocks make none.
  for (size_t at = 0; at < blocks; at += kSlicedBlocks)
    SlicedBatch(k1, k2, encrypt, in + at * 8, out + at * 8, std::min(kSlicedBlocks, blocks - at));
}

void SlicedBatchesNarrow(const RoundKeys& k1, const RoundKeys& k2, bool encrypt, const uint8_t* in, uint8_t* out,
                         size_t blocks) {
  for (size_t at = 0; at < blocks; at += kSlicedBlocks)
    SlicedBatch(k1, k2, encrypt, in + at * 8, out + at * 8, std::min(kSlicedBlocks, blocks - at));
}

}  // namespace

void TripleDesSlicedEcb(const TripleDesKey& key, bool encrypt, const uint8_t* in, uint8_t* out, size_t blocks,
                        bool allowWide) {
  const RoundKeys k1 = MakeRoundKeys(key.data());
  const RoundKeys k2 = MakeRoundKeys(key.data() + 8);
  // Asked once, on the first call. Without AVX2 the wide loop's instructions would fault, so
  // allowWide can only turn it off, not force it on.
  static const bool wide = __builtin_cpu_supports("avx2");
  (wide && allowWide ? SlicedBatchesWide : SlicedBatchesNarrow)(k1, k2, encrypt, in, out, blocks);
}

}  // namespace engine::crypto_detail
