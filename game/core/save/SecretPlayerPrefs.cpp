/*
 * Hides preference entries by digesting their names and enciphering their values, and lends the
 * same cipher to callers with their own key string. The methods that store or read a value fetch
 * the key string from the settings at each call and stop when it is empty. SetScore and GetScore
 * only convert between a number and its enciphered text; SetAlreadyString puts such a text in the
 * store.
 */
#include "game/core/save/SecretPlayerPrefs.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/resources/Settings.h"
#include "engine/storage/Prefs.h"

namespace dv {
namespace {

// Reported at every refused call: a missing key string is a broken install,
// and each refused write is progress the player will not find again.
bool KeyAvailable(const std::string& keyString, std::string_view what) {
  if (!keyString.empty()) return true;
  engine::Log::Error(std::string("enciphered preferences: the setting ") + SecretPlayerPrefs::kEncryptKeySetting +
                     " is missing; " + std::string(what));
  return false;
}

}  // namespace

std::string SecretPlayerPrefs::DEFAULT_ENCRYPT_KEY() { return engine::Settings::GetString(kEncryptKeySetting); }

std::string SecretPlayerPrefs::StoredKey(std::string_view name) {
  // Digest bytes need not be valid UTF-8, so the lossy decoding makes them usable as a text key.
  // The result depends on the name alone; any change to these steps would leave the existing
  // entries unfindable.
  const engine::Md5Digest digest = engine::Md5(name);
  return engine::Utf8DecodeLossy(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string SecretPlayerPrefs::Encipher(std::string_view keyString, std::string_view text) {
  // The cipher key is the MD5 digest of the key string, so a string of any length gives 16 bytes.
  // Decipher undoes the steps in reverse order and must derive its key the same way.
  return engine::Base64Encode(engine::TripleDesEncrypt(engine::Md5(keyString), text));
}

std::optional<std::string> SecretPlayerPrefs::Decipher(std::string_view keyString, std::string_view base64) {
  std::optional<std::string> cipher = engine::Base64Decode(base64);
  if (!cipher) return std::nullopt;
  std::optional<std::string> plain = engine::TripleDesDecrypt(engine::Md5(keyString), *cipher);
  if (!plain) return std::nullopt;
  return engine::Utf8DecodeLossy(*plain);
}

void SecretPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  const std::string keyString = DEFAULT_ENCRYPT_KEY();
  if (!KeyAvailable(keyString, "not stored")) return;
  engine::PlayerPrefs::SetString(StoredKey(key), Encipher(keyString, value));
}

std::string SecretPlayerPrefs::GetString(std::string_view key, std::string_view defValue) {
  const std::string keyString = DEFAULT_ENCRYPT_KEY();
  if (!KeyAvailable(keyString, "the default is used")) return std::string(defValue);
  const std::string stored = engine::PlayerPrefs::GetString(StoredKey(key));
  if (stored.empty()) return std::string(defValue);
  std::optional<std::string> value = Decipher(keyString, stored);
  return value ? *value : std::string(defValue);
}

void SecretPlayerPrefs::SetAlreadyString(std::string_view key, std::string_view encryptedValue) {
  // The text is already enciphered, so the key string is only checked, to keep the rule that
  // nothing is stored without it.
  if (!KeyAvailable(DEFAULT_ENCRYPT_KEY(), "not stored")) return;
  engine::PlayerPrefs::SetString(StoredKey(key), encryptedValue);
}

std::string SecretPlayerPrefs::SetScore(int value) {
  const std::string keyString = DEFAULT_ENCRYPT_KEY();
  // A refusal gives an empty text, which differs from an enciphered 0.
  if (!KeyAvailable(keyString, "nothing enciphered")) return {};
  return Encipher(keyString, std::to_string(value));
}

int SecretPlayerPrefs::GetScore(std::string_view defValue) {
  const std::string keyString = DEFAULT_ENCRYPT_KEY();
  if (!KeyAvailable(keyString, "read as 0")) return 0;
  std::optional<std::string> text = Decipher(keyString, defValue);
  return text ? ParseDecimalInt(*text).value_or(0) : 0;
}

namespace {

// from_chars skips no spaces and takes no plus sign, and the comparison with the end refuses
// leftovers: "12" gives 12, "12a" stops at the letter and gives nothing. "3000000000" is out of
// range for a 32-bit int but fits an int64_t.
template <class Int>
std::optional<Int> ParseDecimal(std::string_view text) {
  Int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseDecimalInt(std::string_view text) { return ParseDecimal<int>(text); }
std::optional<int64_t> ParseDecimalInt64(std::string_view text) { return ParseDecimal<int64_t>(text); }

}  // namespace dv
