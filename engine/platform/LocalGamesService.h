#pragma once
// The games service of a machine without one: a local account, and a record of
// what was reported to it, kept in the data folder as games_service.json so that
// it outlives the run and tests can read it. A saved game is a file of its name
// in the data folder, written atomically. Nothing reaches a network.
//
// Settings: "gamesService.signInSucceeds" (true unless set false) decides the
// sign-in; "device.networkReachable" false makes every saved-game open fail.
//
// The sign-in lasts for the run (until the frame loop is reset), like the
// session of the service it stands in for; reports made while signed out are
// dropped, as that service drops them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/GamesService.h"

namespace engine {

class LocalGamesService final : public GamesService {
 public:
  static constexpr const char* kFileName = "games_service.json";
  static constexpr const char* kSignInSetting = "gamesService.signInSucceeds";

  static LocalGamesService& Get();

  bool IsSignedIn() const override { return signedIn_; }
  void SignIn(std::function<void(bool signedIn)> done) override;
  void SignOut() override { signedIn_ = false; }
  void ReportProgress(std::string_view achievementId, double progress) override;
  void ReportScore(std::string_view leaderboardId, int64_t score) override;
  void ShowAchievementsUI() override { screen_ = Screen::Achievements; }
  void ShowLeaderboardUI() override { screen_ = Screen::Leaderboards; }
  void OpenSavedGame(std::string_view name, std::function<void(bool opened, SavedGame game)> done) override;
  void CommitSavedGame(const SavedGame& game, std::string bytes, std::function<void(bool written)> done) override;
  void ReadSavedGame(const SavedGame& game, std::function<void(bool read, std::string bytes)> done) override;

  // The screen the program shows over the game, until it is closed.
  enum class Screen { None, Achievements, Leaderboards };
  Screen screen() const { return screen_; }
  void CloseScreen() { screen_ = Screen::None; }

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
  // Every achievement and board the record holds, in the order first reported.
  std::vector<std::pair<std::string, Achievement>> Achievements() const;
  std::vector<std::pair<std::string, Board>> Boards() const;

  // Forgets the sign-in (the frame loop's reset does it between runs and tests).
  void ResetSession() {
    signedIn_ = false;
    screen_ = Screen::None;
  }

 private:
  LocalGamesService() = default;
  bool signedIn_ = false;
  Screen screen_ = Screen::None;
};

}  // namespace engine
