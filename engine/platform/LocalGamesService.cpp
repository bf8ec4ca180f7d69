/*
 * Plays a games service out of the data folder: achievements and scores share one JSON record, and
 * each saved game is a file of its own. No copy of the record stays in memory; a report reads it,
 * changes one entry and writes it back whole, and the queries read it afresh. The session's only
 * state here is signedIn_, which SignIn sets and which reports and saved games depend on, while
 * the queries work without it. Outcomes are settled during the call, and the callbacks hear them
 * on the next frame.
 */
#include "engine/platform/LocalGamesService.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/platform/Device.h"
#include "engine/resources/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

// The highest progress reported so far, and the number of reports accepted, including those that
// did not raise it.
struct AchievementEntry {
  std::string id;
  double progress = 0;
  int reports = 0;
};
DV_JSON_RECORD(AchievementEntry, id, progress, reports)

struct BoardEntry {
  // The highest score posted, and the number of posts accepted.
  std::string id;
  int64_t best = 0;
  int posts = 0;
};
DV_JSON_RECORD(BoardEntry, id, best, posts)

struct Record {
  std::vector<AchievementEntry> achievements;
  std::vector<BoardEntry> leaderboards;
};
DV_JSON_RECORD(Record, achievements, leaderboards)

std::filesystem::path RecordPath() { return PersistentDataPath() / LocalGamesService::kFileName; }

// A missing record is a fresh account; an unreadable one is reported and read as
// fresh, so the reports of this run still land.
Record ReadRecord() {
  std::optional<std::string> text = ReadAllText(RecordPath());
  if (!text) return {};
  std::optional<Record> record = FromJson<Record>(*text);
  if (!record) {
    Log::Warning(std::string("games service: ") + LocalGamesService::kFileName + " does not read; starting it anew");
    return {};
  }
  return *record;
}

// A failed write only warns. Since nothing else holds the changed record, that report is then
// lost.
void WriteRecord(const Record& record) {
  if (!WriteTextAtomic(RecordPath(), ToJson(record)))
    Log::Warning(std::string("games service: ") + LocalGamesService::kFileName + " could not be written");
}

// The session ends with the run: the frame loop's reset signs the player out.
class SessionReset final : public FrameSystem {
 public:
  void OnReset() override { LocalGamesService::Get().ResetSession(); }
};

}  // namespace

LocalGamesService& LocalGamesService::Get() {
  static LocalGamesService service;
  static SessionReset reset;
  // The comma expression gives AddSystem a value to initialise a static with, so the reset is
  // registered once, on the first Get.
  static const bool added = (FrameLoop::AddSystem(&reset), true);
  (void)added;
  return service;
}

void LocalGamesService::SignIn(std::function<void(bool signedIn)> done) {
  // Takes effect at once: a report made right after SignIn already counts, although `done` is
  // called a frame later.
  signedIn_ = Settings::GetBool(kSignInSetting, true);
  // The outcome is captured by value, so a sign-out before the next frame does not change what
  // `done` is told.
  if (done) CallNextFrame([done = std::move(done), signedIn = signedIn_] { done(signedIn); });
}

void LocalGamesService::OpenSavedGame(std::string_view name, std::function<void(bool opened, SavedGame game)> done) {
  // A name is a file in the data folder: only plain names are.
  const bool plain = !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
  // Decided without touching the disk: opening a name that was never written succeeds, and no file
  // is created for it.
  const bool opened = signedIn_ && plain && Device::IsNetworkReachable();
  if (done) CallNextFrame([done = std::move(done), opened, game = SavedGame{std::string(name)}] { done(opened, game); });
}

void LocalGamesService::CommitSavedGame(const SavedGame& game, std::string bytes, std::function<void(bool written)> done) {
  // While signed out the && stops before the write, so the file stays as it was and `done` gets
  // false. Without a `done` the write still happens.
  const bool written = signedIn_ && WriteTextAtomic(PersistentDataPath() / game.name, bytes);
  if (done) CallNextFrame([done = std::move(done), written] { done(written); });
}

void LocalGamesService::ReadSavedGame(const SavedGame& game, std::function<void(bool read, std::string bytes)> done) {
  std::string bytes;
  // Signed out reads as false, a file that does not exist as true with no bytes, and a file that
  // exists but gives no text as false.
  bool read = signedIn_;
  if (read) {
    // With an error code, exists reports trouble through `ec` instead of throwing.
    std::error_code ec;
    const std::filesystem::path path = PersistentDataPath() / game.name;
    if (std::filesystem::exists(path, ec)) {
      std::optional<std::string> text = ReadAllText(path);
      read = text.has_value();
      if (text) bytes = std::move(*text);
    }
  }
  if (done) CallNextFrame([done = std::move(done), read, bytes = std::move(bytes)] { done(read, bytes); });
}

void LocalGamesService::ReportProgress(std::string_view achievementId, double progress) {
  if (!signedIn_) return;
  Record record = ReadRecord();
  auto it = std::find_if(record.achievements.begin(), record.achievements.end(),
                         [&](const AchievementEntry& e) { return e.id == achievementId; });
  if (it == record.achievements.end()) {
    record.achievements.push_back({std::string(achievementId), 0, 0});
    // push_back may move the entries and leaves the old end iterator invalid, so `it` is taken
    // again.
    it = record.achievements.end() - 1;
  }
  // Progress never falls: with 60 stored, a report of 40 keeps 60 and still adds to the count.
  it->progress = std::max(it->progress, progress);
  ++it->reports;
  WriteRecord(record);
}

void LocalGamesService::ReportScore(std::string_view leaderboardId, int64_t score) {
  if (!signedIn_) return;
  Record record = ReadRecord();
  auto it = std::find_if(record.leaderboards.begin(), record.leaderboards.end(),
                         [&](const BoardEntry& e) { return e.id == leaderboardId; });
  if (it == record.leaderboards.end()) {
    // A new board starts from the posted score rather than 0, otherwise a first score of -5 would
    // be kept as 0.
    record.leaderboards.push_back({std::string(leaderboardId), score, 0});
    it = record.leaderboards.end() - 1;
  }
  // The higher score wins: 300 after 500 leaves 500 and still counts as a post.
  it->best = std::max(it->best, score);
  ++it->posts;
  WriteRecord(record);
}

// Gives a copy of the stored values, or nothing for an achievement that has no entry yet. It works
// while signed out too.
std::optional<LocalGamesService::Achievement> LocalGamesService::FindAchievement(std::string_view achievementId) const {
  for (const AchievementEntry& e : ReadRecord().achievements)
    if (e.id == achievementId) return Achievement{e.progress, e.reports};
  return std::nullopt;
}

std::optional<LocalGamesService::Board> LocalGamesService::FindBoard(std::string_view leaderboardId) const {
  // The loop's range keeps the temporary record alive until the loop ends, so `e` stays valid
  // throughout.
  for (const BoardEntry& e : ReadRecord().leaderboards)
    if (e.id == leaderboardId) return Board{e.best, e.posts};
  return std::nullopt;
}

}  // namespace engine

namespace engine {

// Entries come in the order of their first report, since new ones are added at the end of the
// record.
std::vector<std::pair<std::string, LocalGamesService::Achievement>> LocalGamesService::Achievements() const {
  std::vector<std::pair<std::string, Achievement>> list;
  for (const AchievementEntry& e : ReadRecord().achievements) list.emplace_back(e.id, Achievement{e.progress, e.reports});
  return list;
}

// Likewise in the order of first posts; a missing or unreadable record gives an empty list.
std::vector<std::pair<std::string, LocalGamesService::Board>> LocalGamesService::Boards() const {
  std::vector<std::pair<std::string, Board>> list;
  for (const BoardEntry& e : ReadRecord().leaderboards) list.emplace_back(e.id, Board{e.best, e.posts});
  return list;
}

}  // namespace engine
