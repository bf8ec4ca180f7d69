#pragma once
// The phone's games service as the game sees it: the local player's sign-in,
// achievement progress and leaderboard scores. The game reaches whichever
// service is current; on this machine that is LocalGamesService.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GamesService {
 public:
  virtual ~GamesService() = default;

  virtual bool IsSignedIn() const = 0;
  // Signs the local player in. `done` gets the outcome at the start of the next
  // frame, on the frame loop, as the service's callbacks arrive there.
  virtual void SignIn(std::function<void(bool signedIn)> done) = 0;
  virtual void SignOut() = 0;

  // Progress of an achievement in percent (100 completes it). A service drops
  // reports while nobody is signed in.
  virtual void ReportProgress(std::string_view achievementId, double progress) = 0;
  // A score posted to a leaderboard.
  virtual void ReportScore(std::string_view leaderboardId, int64_t score) = 0;

  // The service's own screens of the achievements and of the leaderboards.
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardUI() = 0;

  // Saved games: a snapshot by name is opened (from the cache, else the
  // network), then either written whole or read whole. Each step reports on the
  // frame loop; an open fails while nobody is signed in or the network cannot
  // be reached.
  struct SavedGame {
    std::string name;
  };
  virtual void OpenSavedGame(std::string_view name, std::function<void(bool opened, SavedGame game)> done) = 0;
  virtual void CommitSavedGame(const SavedGame& game, std::string bytes, std::function<void(bool written)> done) = 0;
  // A snapshot never written reads as no bytes.
  virtual void ReadSavedGame(const SavedGame& game, std::function<void(bool read, std::string bytes)> done) = 0;

  // The service in use: the local one unless another was set.
  static GamesService& Current();
  // nullptr brings the local one back.
  static void SetCurrent(GamesService* service);
};

}  // namespace engine
