#pragma once
// The player's progress as the games service's single saved game carries it:
// the enciphered preferences in plain text, gathered before an upload and
// written back after a download. Save slots do not travel.
#include <functional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace dv {

struct CloudSaveData {
  static constexpr size_t kActorCount = 7;      // characters; element 0 is always unlocked
  static constexpr size_t kLockedLevelCount = 4;  // levels with a lock; element 0 is always unlocked
  static constexpr size_t kLevelCount = 5;

  std::string rubyAmount;
  std::string creditAmount;
  std::string accrueTotalCoin;
  std::vector<std::string> actorLocked;
  std::vector<std::string> BGLocked;
  std::vector<std::string> levelDay;
  std::vector<std::string> levelTime;
  std::string hatIsOpen;
  std::string petIsOpen;

  // Fills every field from the enciphered preferences.
  void UpdateData();
  // Writes every field back, replacing the device's values, then runs `function`
  // once. A downloaded record is outside input: elements past the game's
  // characters and levels are not written, and a value its reader could not
  // take (a balance, day or time that is not a decimal integer, an owned list
  // that is neither "null" nor the list form) is skipped, so the device keeps
  // its own value rather than losing it.
  void UpdatePlayerPrefs(const std::function<void()>& function);
};
DV_JSON_RECORD(CloudSaveData, rubyAmount, creditAmount, accrueTotalCoin, actorLocked, BGLocked, levelDay, levelTime,
               hatIsOpen, petIsOpen)

}  // namespace dv
