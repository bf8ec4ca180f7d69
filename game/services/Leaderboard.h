#pragma once
// Reports achievements and best survival times to the games service, by the
// game's own indices; the service's identifiers are the app's registration
// values in the settings. One per game scene (and lobby), reached as
// Leaderboard::instance. Nothing is reported while the player is signed out,
// and nothing is kept for later.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace dv {

class Leaderboard : public engine::Behaviour {
 public:
  static inline Leaderboard* instance = nullptr;

  static constexpr int kAchievementCount = 23;
  static constexpr int kLeaderboardCount = 10;
  static constexpr const char* kAchievementIdsSetting = "gamesService.achievementIds";
  static constexpr const char* kLeaderboardIdsSetting = "gamesService.leaderboardIds";

  // The service's identifiers by achievement index and by board index.
  std::vector<std::string> achieveList;
  std::vector<std::string> leaderboardList;

  Leaderboard();
  void Awake() override;

  // Completes achievement `index` (progress 100) when signed in. An index the
  // settings name no identifier for reports nothing.
  void SetAchievement(int index);
  // Posts a time in milliseconds to board `index` + 5 for version 1, else to
  // board `index`, when signed in and the score is at least 1.
  void SetLeaderboard(int version, int index, int64_t score);
  // The score of a play time: whole seconds, toward zero, in milliseconds, in 64
  // bits (32 would overflow after some 596 hours of play).
  static int64_t Score(double curTime);
};

}  // namespace dv
