/*
 * Checks how malformed UTF-8 is repaired on decoding and how code points are encoded. Decoding is
 * tried both directly and by way of UTF-32, and the two must give the same bytes. Both tables use
 * the replacement character for whatever cannot be carried over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Crypto.h"

namespace engine {
namespace {

using std::string_literals::operator""s;

const std::string R = "\xef\xbf\xbd";  // U+FFFD

struct LossyCase {
  const char* what;
  std::string bytes;
  std::string expected;
};

// The damage is counted in bytes, not in sequences: E1 80 41 gives two replacements and then the
// A, because the A is valid and must not be swallowed by the broken sequence before it.
TEST(CryptoUtf8, LossyDecodeReplacesEveryBadByteOnItsOwn) {
  const LossyCase cases[] = {
      {"empty", "", ""},
      {"ASCII and NUL", "a\0\x7f"s, "a\0\x7f"s},
      {"two bytes", "\xc3\xa9", "\xc3\xa9"},
      {"three bytes", "\xe2\x82\xac", "\xe2\x82\xac"},
      {"four bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"largest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"U+FFFD itself", R, R},
      {"cut short before ASCII", "\xe1\x80\x41", R + R + "A"},
      {"cut short at the end", "ab\xf0\x9f\x98", "ab" + R + R + R},
      {"lone lead at the end", "\xc3", R},
      {"overlong NUL", "\xc0\x80", R + R},
      {"overlong two bytes", "\xc1\xbf", R + R},
      {"overlong three bytes", "\xe0\x9f\xbf", R + R + R},
      {"overlong four bytes", "\xf0\x8f\xbf\xbf", R + R + R + R},
      {"first surrogate", "\xed\xa0\x80", R + R + R},
      {"last surrogate", "\xed\xbf\xbf", R + R + R},
      {"above U+10FFFF", "\xf4\x90\x80\x80", R + R + R + R},
      {"lead byte F5", "\xf5\x80\x80\x80", R + R + R + R},
      {"FE FF", "\xfe\xff", R + R},
      {"stray continuations", "\x80\xbf" "a", R + R + "a"},
      {"extra continuation", "\xc3\xa9\x80", "\xc3\xa9" + R},
      {"lead after a cut lead", "\xe1\xe1\x80\x80", R + "\xe1\x80\x80"},
  };
  for (const LossyCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string decoded = Utf8DecodeLossy(c.bytes);
    EXPECT_EQ(decoded, c.expected);
    // Repaired text is valid, so a second pass must change nothing.
    EXPECT_EQ(Utf8DecodeLossy(decoded), decoded);
    EXPECT_EQ(Utf8FromUtf32(Utf32FromUtf8Lossy(c.bytes)), c.expected);
  }
  // Looks at the UTF-32 result itself, which the loop sees only after it is encoded again.
  EXPECT_EQ(Utf32FromUtf8Lossy("\xe1\x80\x41"), U"\uFFFD\uFFFDA");
}

TEST(CryptoUtf8, EncodesEachCodePointInItsShortestForm) {
  const std::pair<char32_t, std::string> cases[] = {
      {0x0, "\0"s},           {0x7f, "\x7f"},           {0x80, "\xc2\x80"},          {0x7ff, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"}, {0xfffd, R},              {0xffff, "\xef\xbf\xbf"},     {0x10000, "\xf0\x90\x80\x80"},
      {0x10ffff, "\xf4\x8f\xbf\xbf"},
      // What UTF-8 cannot carry becomes U+FFFD.
      {0xd800, R},            {0xdfff, R},              {0x110000, R},               {0xffffffff, R},
  };
  for (const auto& [codePoint, bytes] : cases) {
    // Building the string from a count and a character keeps U+0000, which a terminated literal
    // would lose.
    EXPECT_EQ(Utf8FromUtf32(std::u32string(1, codePoint)), bytes) << std::hex << static_cast<uint32_t>(codePoint);
  }
}

}  // namespace
}  // namespace engine
