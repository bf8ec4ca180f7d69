/*
 * Copies the player's progress between the enciphered preferences and the plain-text fields of a
 * cloud record. UpdateData reads each entry as text with a default, so a device with nothing
 * stored still gives a full record. UpdatePlayerPrefs goes the other way and passes balances,
 * days, times and owned lists through WriteIf, which drops a value that is not in its form. Both
 * directions build a list's keys from a prefix and the element index, so the order of the elements
 * must not change.
 */
#include "game/core/save/CloudSaveData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/JsonHelper.h"

namespace dv {
namespace {

// "null" is what UpdateData gives for a list that was never stored, so it has to pass here beside
// real lists.
bool IsOwnedList(const std::string& text) { return text == "null" || JsonHelper::FromJson(text).has_value(); }

void WriteIf(bool acceptable, const std::string& key, const std::string& value) {
  if (acceptable) {
    SecretPlayerPrefs::SetString(key, value);
  } else {
    engine::Log::Warning("cloud record: the value for " + key + " is not in its form; the device keeps its own");
  }
}

// The number is parsed only as a test and the text itself is stored: "007" keeps its zeros, while
// "1.5" and the empty text are skipped.
void WriteDecimal(const std::string& key, const std::string& value) { WriteIf(ParseDecimalInt(value).has_value(), key, value); }

}  // namespace

void CloudSaveData::UpdateData() {
  rubyAmount = SecretPlayerPrefs::GetString(SecretPrefsKey::RubyAmount, "0");
  creditAmount = SecretPlayerPrefs::GetString(SecretPrefsKey::CreditAmount, "0");
  accrueTotalCoin = SecretPlayerPrefs::GetString(SecretPrefsKey::AccrueTotalCoin, "0");

  actorLocked.assign(kActorCount, "");
  actorLocked[0] = "1";
  for (size_t i = 1; i < kActorCount; ++i)
    actorLocked[i] = SecretPlayerPrefs::GetString(SecretPrefsKey::ActorLocked + std::to_string(i), "0");

  BGLocked.assign(kLockedLevelCount, "");
  BGLocked[0] = "1";
  for (size_t i = 1; i < kLockedLevelCount; ++i)
    BGLocked[i] = SecretPlayerPrefs::GetString(SecretPrefsKey::BGLocked + std::to_string(i), "0");

  levelDay.assign(kLevelCount, "");
  for (size_t i = 0; i < kLevelCount; ++i)
    levelDay[i] = SecretPlayerPrefs::GetString(SecretPrefsKey::LevelDay + std::to_string(i), "0");
  levelTime.assign(kLevelCount, "");
  for (size_t i = 0; i < kLevelCount; ++i)
    levelTime[i] = SecretPlayerPrefs::GetString(SecretPrefsKey::LevelTime + std::to_string(i), "0");

  hatIsOpen = SecretPlayerPrefs::GetString(SecretPrefsKey::HatIsOpenList, "null");
  petIsOpen = SecretPlayerPrefs::GetString(SecretPrefsKey::PetIsOpenList, "null");
}

void CloudSaveData::UpdatePlayerPrefs(const std::function<void()>& function) {
  WriteDecimal(SecretPrefsKey::RubyAmount, rubyAmount);
  WriteDecimal(SecretPrefsKey::CreditAmount, creditAmount);
  WriteDecimal(SecretPrefsKey::AccrueTotalCoin, accrueTotalCoin);

  // Element 0 is the always-unlocked first character and level: the device keeps its own.
  for (size_t i = 1; i < std::min(actorLocked.size(), kActorCount); ++i)
    SecretPlayerPrefs::SetString(SecretPrefsKey::ActorLocked + std::to_string(i), actorLocked[i]);
  // A short list leaves the device's entries past its end alone and a long one is cut: six
  // elements write only levels 1 to 3.
  for (size_t i = 1; i < std::min(BGLocked.size(), kLockedLevelCount); ++i)
    SecretPlayerPrefs::SetString(SecretPrefsKey::BGLocked + std::to_string(i), BGLocked[i]);
  for (size_t i = 0; i < std::min(levelDay.size(), kLevelCount); ++i)
    WriteDecimal(SecretPrefsKey::LevelDay + std::to_string(i), levelDay[i]);
  for (size_t i = 0; i < std::min(levelTime.size(), kLevelCount); ++i)
    WriteDecimal(SecretPrefsKey::LevelTime + std::to_string(i), levelTime[i]);

  WriteIf(IsOwnedList(hatIsOpen), SecretPrefsKey::HatIsOpenList, hatIsOpen);
  WriteIf(IsOwnedList(petIsOpen), SecretPrefsKey::PetIsOpenList, petIsOpen);

  // Comes after all the writes, so the callback sees their result; it may be empty.
  if (function) function();
}

}  // namespace dv
