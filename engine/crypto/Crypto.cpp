#include "engine/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/Log.h"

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

CipherContext StartTripleDes(const TripleDesKey& key, bool encrypt) {
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_CipherInit_ex2(context.get(), EVP_des_ede_ecb(), key.data(), nullptr, encrypt ? 1 : 0,
                                     nullptr) != 1) {
    LogOpenSslError("cannot start TripleDES");
    return nullptr;
  }
  return context;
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
  CipherContext context = StartTripleDes(key, true);
  std::string cipher;
  if (!context) return {};
  if (!CipherRun(context.get(), plain, cipher)) {
    LogOpenSslError("cannot encrypt with TripleDES");
    return {};
  }
  return cipher;
}

std::optional<std::string> TripleDesDecrypt(const TripleDesKey& key, std::string_view cipher) {
  if (cipher.empty() || cipher.size() % 8 != 0) return std::nullopt;
  CipherContext context = StartTripleDes(key, false);
  std::string plain;
  if (!context) return std::nullopt;
  if (!CipherRun(context.get(), cipher, plain)) {
    // Bad padding is the caller's bad input (a wrong key or a damaged file),
    // not an engine fault; leave OpenSSL's error queue clean for the next call.
    ERR_clear_error();
    return std::nullopt;
  }
  return plain;
}

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  const auto at = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t group = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) text += kBase64Alphabet[(group >> shift) & 63];
  }
  if (size_t rest = bytes.size() - i; rest > 0) {
    uint32_t group = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
    text += kBase64Alphabet[(group >> 18) & 63];
    text += kBase64Alphabet[(group >> 12) & 63];
    text += rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const size_t used = last ? 4 - padding : 4;
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      int value = 0;
      if (k < used) {
        value = kBase64Values[static_cast<unsigned char>(text[i + k])];
        if (value < 0) return std::nullopt;
      } else if (text[i + k] != '=') {
        return std::nullopt;
      }
      group = group << 6 | static_cast<uint32_t>(value);
    }
    bytes += static_cast<char>(group >> 16);
    if (used >= 3) bytes += static_cast<char>((group >> 8) & 0xFF);
    if (used == 4) bytes += static_cast<char>(group & 0xFF);
    // Bits a shorter final group leaves unused must be zero.
    if ((used == 2 && (group & 0xFFFF) != 0) || (used == 3 && (group & 0xFF) != 0)) return std::nullopt;
  }
  return bytes;
}

std::string Utf8FromUtf32(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::string Utf8DecodeLossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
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
