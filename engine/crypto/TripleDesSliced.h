#pragma once
// Two-key TripleDES in ECB mode over many blocks at once, with no padding: the
// save's long texts. Each bit position of 256 blocks is held in one wide word,
// so a round is a fixed run of logic operations on all of them together
// instead of table look-ups block by block (several times OpenSSL's speed).
#include <cstddef>
#include <cstdint>

#include "engine/crypto/Crypto.h"

namespace engine::crypto_detail {

// Blocks handled together; shorter tails are filled out with zeros.
inline constexpr size_t kSlicedBlocks = 256;

// `blocks` 8-byte blocks from `in` to `out` (which may be the same buffer),
// enciphered (E K1, D K2, E K1) or deciphered (the reverse). The 256-bit
// logic is used where the processor has it, unless `allowWide` is false (for
// the tests of the other code on a processor that has it).
void TripleDesSlicedEcb(const TripleDesKey& key, bool encrypt, const uint8_t* in, uint8_t* out, size_t blocks,
                        bool allowWide = true);

}  // namespace engine::crypto_detail
