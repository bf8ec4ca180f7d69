#include "engine/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/crypto/TripleDesSliced.h"

namespace engine {
namespace {

void LogOpenSslError(std::string_view what) {
  unsigned long code = ERR_get_error();
  char text[256] = "unknown error";
  if (code != 0) ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  Log::Error(std::string(what) + ": " + text);
}

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// EVP takes int lengths; feed a long input in chunks so nothing overflows.
bool CipherRun(EVP_CIPHER_CTX* context, std::string_view input, std::string& output) {
  constexpr size_t kChunk = size_t{1} << 30;
  output.resize(input.size() + 8);
  size_t written = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  for (size_t offset = 0; offset < input.size(); offset += kChunk) {
    size_t chunk = std::min(kChunk, input.size() - offset);
    int got = 0;
    if (EVP_CipherUpdate(context, out + written, &got, reinterpret_cast<const unsigned char*>(input.data()) + offset,
                         static_cast<int>(chunk)) != 1) {
      return false;
    }
    written += static_cast<size_t>(got);
  }
  int last = 0;
  if (EVP_CipherFinal_ex(context, out + written, &last) != 1) return false;
  output.resize(written + static_cast<size_t>(last));
  return true;
}

CipherContext StartTripleDes(const TripleDesKey& key, bool encrypt, bool padding) {
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_CipherInit_ex2(context.get(), EVP_des_ede_ecb(), key.data(), nullptr, encrypt ? 1 : 0,
                                     nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0) != 1) {
    return nullptr;
  }
  return context;
}

// OpenSSL's TripleDES runs at a few tens of megabytes a second, so a save of a
// hundred kilobytes would spend milliseconds in it. A long text goes through
// the sliced cipher instead: the same bytes, about five times faster on one
// thread, and faster on one than shared out to helper threads, which on a busy
// machine wait longer for a processor than the whole text takes. Short texts,
// the preferences' values, stay with OpenSSL: a sliced batch costs the same for
// one block as for 256.
constexpr size_t kSlicedFrom = crypto_detail::kSlicedBlocks * 8;

bool TripleDesRun(const TripleDesKey& key, bool encrypt, std::string_view input, std::string& output) {
  if (input.size() < kSlicedFrom) {
    CipherContext context = StartTripleDes(key, encrypt, true);
    return context && CipherRun(context.get(), input, output);
  }
  const auto* in = reinterpret_cast<const uint8_t*>(input.data());
  if (encrypt) {
    // PKCS#7: the last block carries 1 to 8 bytes of padding.
    const size_t whole = input.size() / 8;
    const size_t pad = 8 - input.size() % 8;
    output.resize((whole + 1) * 8);
    auto* out = reinterpret_cast<uint8_t*>(output.data());
    std::memcpy(out, in, input.size());
    std::memset(out + input.size(), static_cast<int>(pad), pad);
    crypto_detail::TripleDesSlicedEcb(key, true, out, out, whole + 1);
    return true;
  }
  output.resize(input.size());
  auto* out = reinterpret_cast<uint8_t*>(output.data());
  crypto_detail::TripleDesSlicedEcb(key, false, in, out, input.size() / 8);
  const uint8_t pad = out[input.size() - 1];
  if (pad < 1 || pad > 8) return false;
  for (size_t i = input.size() - pad; i < input.size(); ++i)
    if (out[i] != pad) return false;
  output.resize(input.size() - pad);
  return true;
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> Base64Values() {
  std::array<int8_t, 256> values{};
  for (auto& v : values) v = -1;
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
  return values;
}
constexpr std::array<int8_t, 256> kBase64Values = Base64Values();

constexpr char32_t kReplacement = 0xFFFD;

// One step of the lossy decoder: the code point at `bytes[at]` and how many
// bytes it took. Anything but a complete well-formed sequence takes one byte
// and reads as U+FFFD, so every bad byte gets its own replacement.
struct Decoded {
  char32_t codePoint;
  size_t length;
  bool valid;
};

Decoded DecodeAt(std::string_view bytes, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  size_t length;
  char32_t codePoint;
  char32_t smallest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return {kReplacement, 1, false};
  }
  if (bytes.size() - at < length) return {kReplacement, 1, false};
  for (size_t i = 1; i < length; ++i) {
    unsigned char next = byte(at + i);
    if ((next & 0xC0) != 0x80) return {kReplacement, 1, false};
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return {kReplacement, 1, false};
  }
  return {codePoint, length, true};
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

Md5Digest Md5(std::string_view bytes) {
  Md5Digest digest{};
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != digest.size()) {
    LogOpenSslError("cannot compute MD5");
    digest.fill(0);
  }
  return digest;
}

std::string Md5Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : Md5(bytes)) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::string TripleDesEncrypt(const TripleDesKey& key, std::string_view plain) {
  std::string cipher;
  if (!TripleDesRun(key, true, plain, cipher)) {
    LogOpenSslError("cannot encrypt with TripleDES");
    return {};
  }
  return cipher;
}

std::optional<std::string> TripleDesDecrypt(const TripleDesKey& key, std::string_view cipher) {
  if (cipher.empty() || cipher.size() % 8 != 0) return std::nullopt;
  std::string plain;
  if (!TripleDesRun(key, false, cipher, plain)) {
    // Bad padding is the caller's bad input (a wrong key or a damaged file),
    // not an engine fault; leave OpenSSL's error queue clean for the next call.
    ERR_clear_error();
    return std::nullopt;
  }
  return plain;
}

std::string Base64Encode(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  char* out = text.data();
  size_t i = 0;
  const auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t group = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    *out++ = kBase64Alphabet[group >> 18];
    *out++ = kBase64Alphabet[(group >> 12) & 63];
    *out++ = kBase64Alphabet[(group >> 6) & 63];
    *out++ = kBase64Alphabet[group & 63];
  }
  if (size_t rest = bytes.size() - i; rest > 0) {
    uint32_t group = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
    *out++ = kBase64Alphabet[(group >> 18) & 63];
    *out++ = kBase64Alphabet[(group >> 12) & 63];
    *out++ = rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    *out++ = '=';
  }
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::string bytes(text.size() / 4 * 3 - padding, '\0');
  char* out = bytes.data();
  const auto value = [&](size_t k) { return kBase64Values[static_cast<unsigned char>(text[k])]; };
  // Every group but the last has four characters of the alphabet.
  const size_t whole = text.empty() ? 0 : text.size() - 4;
  for (size_t i = 0; i < whole; i += 4) {
    const int a = value(i), b = value(i + 1), c = value(i + 2), d = value(i + 3);
    if ((a | b | c | d) < 0) return std::nullopt;
    const uint32_t group = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
                           static_cast<uint32_t>(c) << 6 | static_cast<uint32_t>(d);
    *out++ = static_cast<char>(group >> 16);
    *out++ = static_cast<char>((group >> 8) & 0xFF);
    *out++ = static_cast<char>(group & 0xFF);
  }
  if (text.empty()) return bytes;
  const size_t i = whole, used = 4 - padding;
  uint32_t group = 0;
  for (size_t k = 0; k < 4; ++k) {
    int v = 0;
    if (k < used) {
      v = value(i + k);
      if (v < 0) return std::nullopt;
    } else if (text[i + k] != '=') {
      return std::nullopt;
    }
    group = group << 6 | static_cast<uint32_t>(v);
  }
  *out++ = static_cast<char>(group >> 16);
  if (used >= 3) *out++ = static_cast<char>((group >> 8) & 0xFF);
  if (used == 4) *out++ = static_cast<char>(group & 0xFF);
  // Bits a shorter final group leaves unused must be zero.
  if ((used == 2 && (group & 0xFFFF) != 0) || (used == 3 && (group & 0xFF) != 0)) return std::nullopt;
  return bytes;
}

std::string Utf8FromUtf32(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::string Utf8DecodeLossy(std::string_view bytes) {
  // Plain ASCII runs are copied whole.
  const auto ascii = [&](size_t from) {
    while (from < bytes.size() && static_cast<unsigned char>(bytes[from]) < 0x80) ++from;
    return from;
  };
  size_t plain = ascii(0);
  if (plain == bytes.size()) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size());
  out.append(bytes.substr(0, plain));
  for (size_t at = plain; at < bytes.size();) {
    Decoded d = DecodeAt(bytes, at);
    if (d.valid) {
      out.append(bytes.substr(at, d.length));
    } else {
      out += "\xEF\xBF\xBD";
    }
    at += d.length;
  }
  return out;
}

std::u32string Utf32FromUtf8Lossy(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    Decoded d = DecodeAt(bytes, at);
    out += d.codePoint;
    at += d.length;
  }
  return out;
}

}  // namespace engine
