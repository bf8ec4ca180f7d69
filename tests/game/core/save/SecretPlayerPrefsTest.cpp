/*
 * Checks the enciphered preference store from both sides: what callers read back, and the raw key
 * and text that end up in the plain store. Names become digest-based keys and values become Base64
 * of Triple DES output, both recomputed here with the engine's own crypto calls. Later tests plant
 * damaged texts or blank the key setting to pin down how reads fall back and writes are refused.
 * The fixture's raw read bypasses deciphering, so a test can tell an unchanged stored text from
 * one that merely reads the same.
 */
#include "game/core/save/SecretPlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/crypto/Crypto.h"
#include "engine/resources/Settings.h"
#include "engine/storage/Prefs.h"
#include "game/core/save/SecretInt.h"
#include "support/Headless.h"

namespace dv {
namespace {

using std::string_literals::operator""s;

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

class SecretPrefsStore : public dvtest::Headless {
 protected:
  // Settings are process-wide, so an override left by a test that ended early would otherwise
  // reach the next one.
  void TearDown() override {
    engine::Settings::Reset();
    Headless::TearDown();
  }
  static std::string Raw(std::string_view name) {
    return engine::PlayerPrefs::GetString(SecretPlayerPrefs::StoredKey(name));
  }
};

TEST_F(SecretPrefsStore, KeyStringIsTwentyLettersAndDigitsFromTheSettings) {
  const std::string key = SecretPlayerPrefs::DEFAULT_ENCRYPT_KEY();
  EXPECT_EQ(key.size(), 20u);
  // The parameter is unsigned because isalnum is undefined for a negative char.
  EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; }));
  EXPECT_EQ(key, engine::Settings::GetString(SecretPlayerPrefs::kEncryptKeySetting));
}

TEST_F(SecretPrefsStore, NeverStoredGivesTheDefaultAndTheEmptyTextIsAValue) {
  EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", "-1"), "-1");
  EXPECT_EQ(SecretPlayerPrefs::GetString("HatIsOpenList", "null"), "null");

  SecretPlayerPrefs::SetString("LastCustomSetting", "");
  // Empty text is padded to a full 8-byte block, and Base64 turns 8 bytes into 12 characters.
  EXPECT_EQ(Raw("LastCustomSetting").size(), 12u) << "one whole block of padding";
  EXPECT_EQ(SecretPlayerPrefs::GetString("LastCustomSetting", "null"), "");
}

// "Probe834978" has the digest cc1e9f4192a3b5e1804127d864552b17, whose e1 80 41
// is a three-byte sequence cut short; "Probe14"'s digest holds a NUL byte.
TEST_F(SecretPrefsStore, StoredKeyIsTheDigestReadAsUtf8ByteByByte) {
  const std::string R = kReplacement;
  // Each invalid byte gets its own replacement: 92 a3 b5 give three, then the cut-short e1 80
  // gives two, not one for the pair. The digest's 16 bytes thus become 16 characters.
  const std::string expected = R + "\x1e" + R + "A" + R + R + R + R + R + "A'" + R + "dU+\x17";
  EXPECT_EQ(engine::Md5Hex("Probe834978"), "cc1e9f4192a3b5e1804127d864552b17");
  EXPECT_EQ(SecretPlayerPrefs::StoredKey("Probe834978"), expected);
  // The key must keep its full length; handling it as a C string would cut it at the NUL.
  EXPECT_NE(SecretPlayerPrefs::StoredKey("Probe14").find('\0'), std::string::npos);

  SecretPlayerPrefs::SetString("Probe834978", "first");
  SecretPlayerPrefs::SetString("Probe14", "second");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(expected));
  engine::PlayerPrefs::Close();  // what a later run finds
  EXPECT_EQ(SecretPlayerPrefs::GetString("Probe834978", "none"), "first");
  EXPECT_EQ(SecretPlayerPrefs::GetString("Probe14", "none"), "second");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Probe14")) << "the name itself is never a key";
}

TEST_F(SecretPrefsStore, ValueIsTheEncipheredTextAndTheSameEveryTime) {
  const std::string value = "{\"Items\":[1,0,1]} \xED\x95\x9C";  // non-ASCII text too
  SecretPlayerPrefs::SetString("HatIsOpenList", value);
  SecretPlayerPrefs::SetString("PetIsOpenList", value);
  const std::string stored = Raw("HatIsOpenList");
  // Neither the name nor anything random enters the cipher, so equal values give equal stored
  // texts under different names.
  EXPECT_EQ(stored, Raw("PetIsOpenList"));
  EXPECT_EQ(stored, engine::Base64Encode(engine::TripleDesEncrypt(
                        engine::Md5(SecretPlayerPrefs::DEFAULT_ENCRYPT_KEY()), value)));
  EXPECT_EQ(SecretPlayerPrefs::GetString("HatIsOpenList", "null"), value);
}

TEST_F(SecretPrefsStore, SecretIntHoldsOnlyTheEncipheredTextAndStoresItUnchanged) {
  SecretInt ruby;
  EXPECT_TRUE(ruby.GetString().empty()) << "no text before the first Set";
  for (int value : {-5, 0, 20, 2147483647, -2147483647 - 1}) {
    ruby.Set(value);
    EXPECT_EQ(ruby.GetInt(), value);
    EXPECT_EQ(ruby.GetString(), SecretPlayerPrefs::SetScore(value));
    EXPECT_EQ(ruby.GetString().find(std::to_string(value)), std::string::npos);
  }
  ruby.Set(-5);
  // The text is already enciphered and is stored as it is; enciphering it again would make the
  // read below yield cipher text instead of "-5".
  SecretPlayerPrefs::SetAlreadyString("RubyAmount", ruby.GetString());
  EXPECT_EQ(Raw("RubyAmount"), ruby.GetString());
  EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", "-1"), "-5");
}

// What another program or a damaged store may leave: the reader gets its default
// (or 0 for an integer), never a crash or half a text.
TEST_F(SecretPrefsStore, TextsThatDoNotDecipherOrParseGiveTheDefault) {
  const std::string key = SecretPlayerPrefs::DEFAULT_ENCRYPT_KEY();
  auto enciphered = [&](const std::string& plain) {
    return engine::Base64Encode(engine::TripleDesEncrypt(engine::Md5(key), plain));
  };
  struct Case {
    const char* what;
    std::string stored;
  };
  // Each fails at a different stage. "ABCDEFGH" fills one block, so its padding takes a second;
  // keeping only the first 8 bytes leaves 'H' (72) where a padding length of 1 to 8 belongs.
  const Case unreadable[] = {
      {"plain text", "1500"},
      {"not whole blocks", engine::Base64Encode("12345")},
      {"bad padding", engine::Base64Encode(engine::TripleDesEncrypt(engine::Md5(key), "ABCDEFGH").substr(0, 8))},
      {"another key string", engine::Base64Encode(engine::TripleDesEncrypt(engine::Md5("x"), "1500"))},
  };
  for (const Case& c : unreadable) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::SetString(SecretPlayerPrefs::StoredKey("CreditAmount"), c.stored);
    EXPECT_EQ(SecretPlayerPrefs::GetString("CreditAmount", "0"), "0");
    EXPECT_EQ(SecretPlayerPrefs::GetScore(c.stored), 0);
  }
  // All but the last decipher properly, yet the whole text must be an int: "12abc" is not read as
  // 12, and 2147483648 is one past the maximum.
  const Case notIntegers[] = {
      {"empty", enciphered("")},           {"letters", enciphered("12abc")},
      {"a fraction", enciphered("1.5")},   {"too large", enciphered("2147483648")},
      {"spaces", enciphered(" 12")},       {"nothing at all", ""},
  };
  for (const Case& c : notIntegers) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SecretPlayerPrefs::GetScore(c.stored), 0);
  }
  EXPECT_EQ(SecretPlayerPrefs::GetScore(enciphered("-2147483648")), -2147483647 - 1);
}

TEST_F(SecretPrefsStore, WithoutItsKeySettingReadsGiveDefaultsAndWritesAreRefused) {
  SecretPlayerPrefs::SetString("RubyAmount", "120");
  const std::string stored = Raw("RubyAmount");
  engine::Settings::Override(SecretPlayerPrefs::kEncryptKeySetting, "");

  EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", "-1"), "-1");
  SecretInt ruby;
  ruby.Set(20);
  SecretPlayerPrefs::SetAlreadyString("RubyAmount", ruby.GetString());
  SecretPlayerPrefs::SetString("RubyAmount", "20");
  // Both write paths left the text for 120 in place, so a run without the key cannot overwrite a
  // save.
  EXPECT_EQ(Raw("RubyAmount"), stored);
  EXPECT_TRUE(LoggedContaining(SecretPlayerPrefs::kEncryptKeySetting));

  engine::Settings::Reset();
  EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", "-1"), "120");
}

}  // namespace
}  // namespace dv
