#pragma once
// Progress kept outside a single game (balances, unlocks, best days and times,
// the owned hats and pets, the last custom setting), stored in the preference
// store with both the name and the value hidden: the stored key is the name's
// MD5 digest read as UTF-8 text, the value is TripleDES-enciphered Base64.
// This only keeps the values from being read or edited casually; it is not
// protection against someone who has the program.
//
// The cipher key string is the setting "secretPrefs.encryptKey". Without it the
// store is unavailable: reads answer their default and writes are refused, so
// a broken install cannot overwrite progress stored under the real key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dv {

// The names of the entries the game keeps in this store.
namespace SecretPrefsKey {
inline constexpr const char* RubyAmount = "RubyAmount";
inline constexpr const char* CreditAmount = "CreditAmount";
inline constexpr const char* AccrueTotalCoin = "AccrueTotalCoin";
inline constexpr const char* ActorLocked = "ActorLocked";  // + character index 0 to 6
inline constexpr const char* BGLocked = "BGLocked";        // + level number
inline constexpr const char* LevelDay = "LevelDay";        // + level 0 to 4
inline constexpr const char* LevelTime = "LevelTime";      // + level 0 to 4
inline constexpr const char* HatIsOpenList = "HatIsOpenList";
inline constexpr const char* PetIsOpenList = "PetIsOpenList";
inline constexpr const char* LastCustomSetting = "LastCustomSetting";
inline constexpr const char* ClearEasyMode = "ClearEasyMode";
}  // namespace SecretPrefsKey

class SecretPlayerPrefs {
 public:
  static constexpr const char* kEncryptKeySetting = "secretPrefs.encryptKey";

  // The key string of the preference cipher; empty when the setting is missing.
  static std::string DEFAULT_ENCRYPT_KEY();

  // The key under which the entry `name` is kept in the preference store.
  static std::string StoredKey(std::string_view name);

  static void SetString(std::string_view key, std::string_view value);
  // `defValue` when nothing is stored, the stored text is empty, or it does not
  // decipher (it was not written by this store under this key string).
  static std::string GetString(std::string_view key, std::string_view defValue);
  // Stores an already enciphered text (a SecretInt's) unchanged.
  static void SetAlreadyString(std::string_view key, std::string_view encryptedValue);

  // The enciphered text of the value's decimal text; stores nothing.
  static std::string SetScore(int value);
  // The integer in an enciphered text (the parameter is the text to read); 0 when
  // it does not decipher or is not a decimal integer that fits an int.
  static int GetScore(std::string_view defValue);

  // Both halves of the cipher, for the save files too (same cipher, their own key string).
  static std::string Encipher(std::string_view keyString, std::string_view text);
  static std::optional<std::string> Decipher(std::string_view keyString, std::string_view base64);
};

// The whole text as a decimal integer that fits an int (an optional "-", digits,
// nothing else); nothing otherwise. The form every stored count is kept in.
std::optional<int> ParseDecimalInt(std::string_view text);
// The same for counts that outgrow an int (the lifetime coins).
std::optional<int64_t> ParseDecimalInt64(std::string_view text);

}  // namespace dv
