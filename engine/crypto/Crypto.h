#pragma once
// Digests, the save cipher and text encodings. Thin wrappers over OpenSSL's
// libcrypto; bad input is reported through the return value, never thrown.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Md5Digest = std::array<uint8_t, 16>;
// Two-key TripleDES: bytes 0-7 are the first and third DES keys, 8-15 the second.
using TripleDesKey = std::array<uint8_t, 16>;

Md5Digest Md5(std::string_view bytes);
// Lower-case hex, 32 characters.
std::string Md5Hex(std::string_view bytes);

// ECB mode, PKCS#7 padding to 8-byte blocks, no IV: the output is always a
// whole number of blocks, 8 bytes for an empty input. Empty only if OpenSSL
// itself fails (logged).
std::string TripleDesEncrypt(const TripleDesKey& key, std::string_view plain);
// nullopt for a length that is not a positive multiple of 8 or for bad padding.
std::optional<std::string> TripleDesDecrypt(const TripleDesKey& key, std::string_view cipher);

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: nullopt for any character outside the alphabet (whitespace too), a
// length that is not a multiple of 4, "=" anywhere but the last one or two
// places, or unused bits after the last byte that are not zero (so every byte
// string has exactly one accepted encoding).
std::optional<std::string> Base64Decode(std::string_view text);

// Code points that cannot be encoded (surrogates, above U+10FFFF) become U+FFFD.
std::string Utf8FromUtf32(std::u32string_view text);
// Valid UTF-8 from any bytes: ASCII and every complete, well-formed multibyte
// sequence are kept as they are; every other byte (a byte of a sequence cut
// short, of an overlong form, of a surrogate or of a code point above U+10FFFF,
// a stray continuation byte, C0, C1, F5-FF) becomes its own U+FFFD.
// E1 80 41 gives U+FFFD U+FFFD 'A'.
std::string Utf8DecodeLossy(std::string_view bytes);
// The same decoding, as code points.
std::u32string Utf32FromUtf8Lossy(std::string_view bytes);

}  // namespace engine
