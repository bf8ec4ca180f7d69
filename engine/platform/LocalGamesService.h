#pragma once
// The games service of a machine without one: a local account that signs in at
// once, and a record of what was reported to it, kept in the data folder as
// games_service.json so that it outlives the run and tests can read it.
//
// The sign-in lasts for the run (until the frame loop is reset), like the
// session of the service it stands in for; reports made while signed out are
// dropped, as that service drops them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/GamesService.h"

namespace engine {

class LocalGamesService final : public GamesService {
 public:
  static constexpr const char* kFileName = "games_service.json";

  static LocalGamesService& Get();

  bool IsSignedIn() const override { return signedIn_; }
  void SignIn(std::function<void(bool signedIn)> done) override;
  void SignOut() override { signedIn_ = false; }
  void ReportProgress(std::string_view achievementId, double progress) override;
  void ReportScore(std::string_view leaderboardId, int64_t score) override;

  // What the record in the data folder holds.
  struct Achievement {
    double progress = 0;  // the highest progress reported
    int reports = 0;      // how many reports reached the service
  };
  std::optional<Achievement> FindAchievement(std::string_view achievementId) const;
  // The best score posted to the board, and how many were posted.
  struct Board {
    int64_t best = 0;
    int posts = 0;
  };
  std::optional<Board> FindBoard(std::string_view leaderboardId) const;

  // Forgets the sign-in (the frame loop's reset does it between runs and tests).
  void ResetSession() { signedIn_ = false; }

 private:
  LocalGamesService() = default;
  bool signedIn_ = false;
};

}  // namespace engine
