/*
 * Checks the MD5, Base64 and triple DES functions with fixed answers, round trips, input that must
 * be refused, and OpenSSL as a second opinion. The cipher tests go from short fixed texts to long
 * ones, and then call the sliced ECB routine directly. That routine works on whole blocks with no
 * padding, while TripleDesEncrypt and TripleDesDecrypt add and check the padding. No state passes
 * between tests, and the random generators have fixed seeds, so a failing input comes back on the
 * next run.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/crypto/TripleDesSliced.h"

namespace engine {
namespace {

using std::string_literals::operator""s;

// Takes the digits two at a time, so "85e8" becomes the bytes 0x85 and 0xe8. A single digit left
// at the end is dropped, and std::stoi throws if a pair does not begin with a hex digit.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// The copy has no bound of its own, so the hex text must not hold more bytes than the key. A
// shorter text would leave zeros at the end, because the key starts zeroed.
TripleDesKey KeyFromHex(std::string_view hex) {
  TripleDesKey key{};
  std::string bytes = FromHex(hex);
  std::copy(bytes.begin(), bytes.end(), key.begin());
  return key;
}

TEST(CryptoMd5, MatchesTheRfc1321Suite) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, hex] : cases) {
    EXPECT_EQ(Md5Hex(input), hex) << input;
    // The raw digest must hold the same bytes, in the same order, as the hex form spells out.
    Md5Digest digest = Md5(input);
    EXPECT_EQ(std::string(digest.begin(), digest.end()), FromHex(hex));
  }
}

TEST(CryptoBase64, MatchesRfc4648AndRoundTripsEveryByte) {
  // The lengths 1, 2 and 3 give two, one and no padding signs. The bytes FB FF BF split into the
  // six-bit values 62, 63, 62, 63, which are the two signs of the alphabet that are neither
  // letters nor digits: "+/+/".
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes);
  }
  std::string all;
  // The counter is an int because a byte could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Divided by 3, these lengths leave 2, 0 and 1, so each form of padding is met with bytes from
  // the whole range.
  for (size_t length : {254u, 255u, 256u}) {
    std::string bytes = all.substr(0, length);
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
  }
}

TEST(CryptoBase64, DecodingIsStrict) {
  // "Zh==" and "Zm9=" have the right length and alphabet but carry set bits that belong to no
  // byte: h is 33, or 100001, and the last four of those bits must be zero after one whole byte.
  // The s suffix keeps the NULs inside the texts, which a plain literal would end at.
  const std::string rejected[] = {
      "Zg",         "Zg=",        "Zm9vY",     "Zm9v\n",      " Zg==",      "Zg==\r\n",  "Zm 9v",
      "Zm9-",       "Zm9_",       "Zm9v\0"s,   "Zm\0v"s,      "Z===",       "====",      "Zg==Zg==",
      "Zm=v",       "=Zm9",       "Zg=a",      "Zh==",        "Zm9=",       "Zm9vYg=\xff",
  };
  for (const std::string& text : rejected) EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
}

TEST(CryptoTripleDes, KnownCiphertexts) {
  struct Case {
    const char* key;
    std::string plain;
    std::string cipherBase64;
  };
  // The first is the textbook DES example (a key equal in both halves makes
  // EDE a single DES): its first block must be 85E813540F0AB405. The others
  // were made with `openssl enc -des-ede -K <key> -nosalt | base64`.
  const std::string textbook = FromHex("0123456789abcdef");
  // The textbook text fills its block exactly, so a second block made of nothing but padding
  // follows it. For the same reason the empty text has a ciphertext of one block.
  const Case cases[] = {
      {"133457799bbcdff1133457799bbcdff1", textbook, Base64Encode(FromHex("85e813540f0ab405fdf2e174492922f8"))},
      {"0123456789abcdeffedcba9876543210", "abc", "mms+aMMkXGI="},
      {"0123456789abcdeffedcba9876543210", "", "LiTuuFrvSa4="},
      {"0123456789abcdeffedcba9876543210", "The quick brown fox jumps over the lazy dog",
       "rpBK/Wn+HFFL4e/ZMuNPrEu8X906teGyy5rm4tTRx6HSIOZAG45RxEUQhT4YO1F0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    TripleDesKey key = KeyFromHex(c.key);
    EXPECT_EQ(Base64Encode(TripleDesEncrypt(key, c.plain)), c.cipherBase64);
    EXPECT_EQ(TripleDesDecrypt(key, *Base64Decode(c.cipherBase64)), c.plain);
  }
}

TEST(CryptoTripleDes, RoundTripsPaddedToWholeBlocks) {
  const TripleDesKey key = Md5("a key string");
  std::string plain;
  // Lengths 0 to 17 cross two block boundaries, at 8 and at 16.
  for (int length = 0; length <= 17; ++length) {
    std::string cipher = TripleDesEncrypt(key, plain);
    // Padding adds 1 to 8 bytes and is never left out: 7 bytes become 8, and 8 become 16.
    EXPECT_EQ(cipher.size(), (plain.size() / 8 + 1) * 8) << length;
    EXPECT_EQ(TripleDesDecrypt(key, cipher), plain) << length;
    // Growing the text after the checks keeps its size equal to length at the top of each pass.
    plain += static_cast<char>(length * 37);
  }
  EXPECT_EQ(Base64Encode(TripleDesEncrypt(key, "")).size(), 12u);

  TripleDesKey otherKey = key;
  otherKey[15] ^= 0x02;  // the low bit of each byte is parity and would be ignored
  // Holds whether the wrong key leads to a refusal or to other bytes, since an empty optional also
  // differs from the text.
  EXPECT_NE(TripleDesDecrypt(otherKey, TripleDesEncrypt(key, "secret")), "secret");
}

TEST(CryptoTripleDes, DecryptRejectsBadLengthsAndPadding) {
  const TripleDesKey key = Md5("a key string");
  const std::string cipher = TripleDesEncrypt(key, "sixteen bytes!!!");
  // The ciphertext is 24 bytes long, so each of these is a real cut. None is a whole, non-empty
  // number of blocks, and that alone must cause the refusal.
  for (size_t length : {0u, 1u, 7u, 9u, 15u, 23u}) {
    EXPECT_EQ(TripleDesDecrypt(key, cipher.substr(0, length)), std::nullopt) << length;
  }
  // In ECB each block decrypts on its own, so the first block of a longer
  // plaintext is a ciphertext whose last plain block is the one given here.
  const std::string badEndings[] = {"XXXXXXXX", "AAAAA\x03\x02\x03", "AAAAAAA\x00"s, "AAAAAAA\x09", "\x10\x10\x10\x10\x10\x10\x10\x10"};
  // In turn: a last byte far above 8, a run of three broken by a 2, a count of zero, a count of 9,
  // and a consistent run of 16s that claims more than one block.
  for (const std::string& block : badEndings) {
    // The added letters push the real padding into a second block, which the cut then removes.
    EXPECT_EQ(TripleDesDecrypt(key, TripleDesEncrypt(key, block + "more").substr(0, 8)), std::nullopt) << block;
  }
  EXPECT_EQ(TripleDesDecrypt(key, TripleDesEncrypt(key, "AAAAAA\x02\x02 more").substr(0, 8)), "AAAAAA");
  // A block that is all padding is valid and stands for an empty text, which is not the same as a
  // refusal.
  EXPECT_EQ(TripleDesDecrypt(key, TripleDesEncrypt(key, "\x08\x08\x08\x08\x08\x08\x08\x08 more").substr(0, 8)), "");
}

// Long texts are enciphered in runs: every block must still come out as it
// does alone, whatever run it falls in, and a damaged end still refuses.
TEST(CryptoTripleDes, LongTextsMatchBlockByBlock) {
  const TripleDesKey key = Md5("a key string");
  for (size_t length : {size_t{32768}, size_t{65536 + 3}, size_t{100000}, size_t{262144 + 8}}) {
    SCOPED_TRACE(length);
    std::string plain(length, '\0');
    // i * 131 alone would repeat every 256 bytes. Adding i / 7 makes blocks that far apart differ,
    // so a block put in the wrong place would show.
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
    const std::string cipher = TripleDesEncrypt(key, plain);
    ASSERT_EQ(cipher.size(), (length / 8 + 1) * 8);
    // Each piece is enciphered alone and its own padding block is cut off before comparing.
    for (size_t at = 0; at + 8 <= length; at += 8)
      ASSERT_EQ(cipher.substr(at, 8), TripleDesEncrypt(key, plain.substr(at, 8)).substr(0, 8)) << at;
    // The tail is the 0 to 7 bytes left over plus padding: 65539 leaves 3 bytes, while 32768
    // leaves none and ends as the empty text does.
    EXPECT_EQ(cipher.substr(length / 8 * 8), TripleDesEncrypt(key, plain.substr(length / 8 * 8)));
    EXPECT_EQ(TripleDesDecrypt(key, cipher), plain);
    const std::string badEnd = TripleDesEncrypt(key, "XXXXXXXX more").substr(0, 8);
    EXPECT_EQ(TripleDesDecrypt(key, cipher.substr(0, cipher.size() - 8) + badEnd), std::nullopt);
  }
}

// OpenSSL's own two-key TripleDES over whole blocks, as the reference.
std::string OpenSslEcb(const TripleDesKey& key, bool encrypt, std::string_view in) {
  // Padding is switched off, so the input must be whole blocks or the final step fails. The calls
  // are chained, so the first failure stops the rest, and the context is freed either way.
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  std::string out(in.size() + 8, '\0');
  // Zero at the start keeps the later resize meaningful when the chain stops early.
  int got = 0, last = 0;
  const bool ok = EVP_CipherInit_ex2(context, EVP_des_ede_ecb(), key.data(), nullptr, encrypt ? 1 : 0, nullptr) == 1 &&
                  EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
                  EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &got,
                                   reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) == 1 &&
                  EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + got, &last) == 1;
  EVP_CIPHER_CTX_free(context);
  // An ASSERT cannot be used here, because it returns without a value and this function returns a
  // string.
  EXPECT_TRUE(ok);
  out.resize(static_cast<size_t>(got + last));
  return out;
}

// The sliced cipher against OpenSSL on random keys and texts: block counts
// around its batch of 256 and beyond, both its wide and its narrow code, both
// ways, in place and not.
TEST(CryptoTripleDes, SlicedCipherMatchesOpenSsl) {
  std::mt19937_64 random(20261228);
  const size_t counts[] = {1, 2, 63, 64, 65, 255, 256, 257, 511, 700, 1024, 3001};
  for (int trial = 0; trial < 48; ++trial) {
    TripleDesKey key;
    for (uint8_t& byte : key) byte = static_cast<uint8_t>(random());
    const size_t blocks = counts[static_cast<size_t>(trial) % std::size(counts)];
    std::string plain(blocks * 8, '\0');
    for (char& c : plain) c = static_cast<char>(random());
    // Four trials in a row run wide encrypt, narrow encrypt, wide decrypt and narrow decrypt.
    // Decrypting random bytes is fine because no padding is looked at.
    const bool wide = trial % 2 == 0, encrypt = trial % 4 < 2;
    SCOPED_TRACE(testing::Message() << "blocks " << blocks << (wide ? " wide" : " narrow") << (encrypt ? " encrypt" : " decrypt"));
    const std::string expected = OpenSslEcb(key, encrypt, plain);
    std::string out(plain.size(), '\0');
    crypto_detail::TripleDesSlicedEcb(key, encrypt, reinterpret_cast<const uint8_t*>(plain.data()),
                                      reinterpret_cast<uint8_t*>(out.data()), blocks, wide);
    ASSERT_EQ(out, expected);
    // Input and output are the same buffer here. Going the other way must bring back the plain
    // text, so both directions run in each trial.
    crypto_detail::TripleDesSlicedEcb(key, !encrypt, reinterpret_cast<const uint8_t*>(out.data()),
                                      reinterpret_cast<uint8_t*>(out.data()), blocks, wide);
    ASSERT_EQ(out, plain);
  }
}

// Texts long enough for the sliced cipher keep OpenSSL's padding and its
// refusals: the same bytes as OpenSSL with padding, and a last block whose
// padding is not 1 to 8 bytes of its own length is refused.
TEST(CryptoTripleDes, LongTextsPadAndRefuseAsOpenSslDoes) {
  std::mt19937_64 random(7);
  const TripleDesKey key = Md5("a key string");
  // Around 2048 bytes, which is 256 blocks, padding decides the count: 2040 and 2047 are padded to
  // 256 blocks, 2048 and 2049 to 257.
  for (size_t length : {size_t{2040}, size_t{2047}, size_t{2048}, size_t{2049}, size_t{20000}, size_t{93001}}) {
    SCOPED_TRACE(length);
    std::string plain(length, '\0');
    for (char& c : plain) c = static_cast<char>(random());
    std::string padded = plain;
    // 2047 bytes get a single 0x01, and 2048 get eight 0x08.
    padded.append(8 - length % 8, static_cast<char>(8 - length % 8));
    const std::string cipher = TripleDesEncrypt(key, plain);
    EXPECT_EQ(cipher, OpenSslEcb(key, true, padded));
    EXPECT_EQ(TripleDesDecrypt(key, cipher), plain);
    // Without the last padded block only whole blocks of plain text remain, so any ending can be
    // put after them.
    const std::string body = padded.substr(0, padded.size() - 8);
    const std::pair<std::string, std::optional<std::string>> ends[] = {
        {"\x01\x02\x03\x04\x05\x06\x07\x00"s, std::nullopt},
        {"\x01\x02\x03\x04\x05\x06\x07\x09"s, std::nullopt},
        {"\x01\x02\x03\x04\x05\x03\x02\x03"s, std::nullopt},
        {"\x08\x08\x08\x08\x07\x08\x08\x08"s, std::nullopt},
        {"\x01\x02\x03\x04\x05\x03\x03\x03"s, body + "\x01\x02\x03\x04\x05"},
        {"\x08\x08\x08\x08\x08\x08\x08\x08"s, body},
    };
    // The reference enciphers without padding, so it takes the malformed endings as they are, and
    // only the decryption under test judges them.
    for (const auto& [end, result] : ends)
      EXPECT_EQ(TripleDesDecrypt(key, OpenSslEcb(key, true, body + end)), result) << testing::PrintToString(end);
  }
}

}  // namespace
}  // namespace engine
