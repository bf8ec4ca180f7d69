/*
 * Turns the game's achievement and board indices into the service's identifiers, read from the
 * settings at construction, and reports by them.
 */
#include "game/services/Leaderboard.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/GamesService.h"
#include "engine/resources/Settings.h"

namespace dv {
namespace {

// A list of the wrong length is logged and still used; At then answers null for the indices it
// lacks.
std::vector<std::string> IdList(const char* setting, int expected) {
  std::vector<std::string> ids = engine::Settings::GetStringList(setting);
  if (static_cast<int>(ids.size()) != expected)
    engine::Log::Warning(std::string("leaderboard: the setting ") + setting + " holds " + std::to_string(ids.size()) +
                         " identifiers, not " + std::to_string(expected));
  return ids;
}

const std::string* At(const std::vector<std::string>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

}  // namespace

Leaderboard::Leaderboard()
    : achieveList(IdList(kAchievementIdsSetting, kAchievementCount)),
      leaderboardList(IdList(kLeaderboardIdsSetting, kLeaderboardCount)) {}

void Leaderboard::Awake() {
  if (!instance) BindInstance(instance);
}

void Leaderboard::SetAchievement(int index) {
  engine::GamesService& service = engine::GamesService::Current();
  if (!service.IsSignedIn()) return;
  if (const std::string* id = At(achieveList, index)) service.ReportProgress(*id, 100.0);
}

int64_t Leaderboard::Score(double curTime) {
  // Written as a negation so that NaN also scores 0. A time of 12.9 gives 12 whole seconds and so
  // 12000.
  if (!(curTime > 0)) return 0;
  return static_cast<int64_t>(std::trunc(curTime)) * 1000;
}

void Leaderboard::SetLeaderboard(int version, int index, int64_t score) {
  engine::GamesService& service = engine::GamesService::Current();
  if (score < 1 || !service.IsSignedIn()) return;
  // Version 1 uses the upper half of the ten boards: index 2 goes to board 7.
  if (const std::string* id = At(leaderboardList, version == 1 ? index + 5 : index)) service.ReportScore(*id, score);
}

}  // namespace dv
