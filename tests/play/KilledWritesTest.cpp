// A game killed while it saves: a child process saves slots and writes
// preferences through the real save store and preference store in a loop, and is
// killed (SIGKILL) at a random point, again and again. After every kill each slot
// file must read whole as the last save that finished or the one under way, and
// the preference store must open with every value it had committed.
//
// A kill costs a fork and a full read-back, so the kills are shared out among a
// few supervising processes, each with a data folder of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "support/Headless.h"

namespace dv {
namespace {

constexpr int kKills = 1000;
constexpr int kSupervisors = 4;
constexpr int kSlots = SaveDataMngr::kLevelSlotCount + 1;  // the level slots and the custom slot
constexpr int kPrefKeys = 4;
// Kills land up to this long after the child has loaded the store: a few save
// steps (a slot and two preferences, each flushed to the disk), so that kills
// fall in every part of a step.
constexpr int kKillWindowMicros = 25000;

// Every save carries its sequence number in several fields and a list whose
// length follows it, so a file that mixed two saves would not read as either.
void Stamp(SaveData& record, int64_t sequence) {
  record.saved = true;
  record.dayCount = static_cast<int>(sequence);
  record.totalCoin = static_cast<int>(sequence * 7);
  record.time = static_cast<float>(sequence) * 0.5f;
  record.invenItems.assign(static_cast<size_t>(sequence % 5), ItemData(static_cast<int>(sequence % 176), 1, 0, 0));
}

bool StampMatches(const SaveData& record, int64_t sequence) {
  SaveData expected;
  Stamp(expected, sequence);
  if (record.invenItems.size() != expected.invenItems.size()) return false;
  for (size_t i = 0; i < record.invenItems.size(); ++i)
    if (record.invenItems[i].itemID != expected.invenItems[i].itemID) return false;
  return record.saved && record.totalCoin == expected.totalCoin && record.time == expected.time;
}

SaveData& SlotOf(SaveDataMngr& store, int slot) {
  return slot < SaveDataMngr::kLevelSlotCount ? store.SaveDataList[static_cast<size_t>(slot)] : store.customSaveData;
}

std::string SecretKey(int key) { return "KilledWrites" + std::to_string(key); }
std::string PlainKey(int key) { return "KilledWritesPlain" + std::to_string(key); }

// One step of the game being saved: a slot, then an enciphered and a plain preference.
bool SaveStep(SaveDataMngr& store, int64_t sequence) {
  const int slot = static_cast<int>(sequence % kSlots);
  Stamp(SlotOf(store, slot), sequence);
  const bool saved = slot < SaveDataMngr::kLevelSlotCount ? store.SaveData(slot) : store.SaveCustomData();
  if (!saved) return false;
  const int key = static_cast<int>(sequence % kPrefKeys);
  SecretPlayerPrefs::SetString(SecretKey(key), std::to_string(sequence));
  engine::PlayerPrefs::SetInt(PlainKey(key), static_cast<int32_t>(sequence));
  return true;
}

SaveDataMngr& FreshStore() {
  engine::FrameLoop::ResetAll();
  return *engine::GameObject::Create("SaveDataMngr")->AddComponent<SaveDataMngr>();
}

bool WriteNumber(int fd, int64_t number) { return write(fd, &number, sizeof number) == sizeof number; }
bool ReadNumber(int fd, int64_t& number) { return read(fd, &number, sizeof number) == sizeof number; }

// Loads the store, says so, then saves from `first` on and reports each finished
// step, until killed.
[[noreturn]] void SaveUntilKilled(int report, int64_t first) {
  SaveDataMngr& store = FreshStore();
  if (!WriteNumber(report, first - 1)) _exit(4);
  for (int64_t sequence = first;; ++sequence) {
    if (!SaveStep(store, sequence)) _exit(3);
    if (!WriteNumber(report, sequence)) _exit(4);
  }
}

// The value found must be the one held before the round or one written in it; of
// those, only the last finished step of its kind or the step under way.
bool Allowed(int64_t found, int64_t before, int64_t firstOfRound, int64_t lastFinished, int64_t modulus,
             int64_t index) {
  auto finishedLater = [&](int64_t after) {
    for (int64_t s = std::max(after + 1, firstOfRound); s <= lastFinished; ++s)
      if (s % modulus == index) return true;
    return false;
  };
  if (found == before) return !finishedLater(before);
  return found >= firstOfRound && found <= lastFinished + 1 && found % modulus == index && !finishedLater(found);
}

struct Totals {
  int64_t kills = 0, stepsFinished = 0, slotLandedAtKill = 0, prefLandedAtKill = 0, temporariesLeft = 0;
};

// What a save killed before its rename leaves: ".<name>.tmp<pid>-<n>".
int Temporaries(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    count += name.size() > 1 && name[0] == '.' && name.find(".tmp") != std::string::npos;
  }
  return count;
}

// Kills a saver `kills` times in the current data folder, checking after each.
// Returns what went wrong, or nothing.
class Supervisor {
 public:
  Supervisor(std::filesystem::path folder, uint32_t seed) : folder_(std::move(folder)), random_(seed) {}

  std::string Run(int kills, Totals& totals) {
    // Every slot and preference starts out holding a save, so every later state is one.
    SaveDataMngr& store = FreshStore();
    for (; next_ < kSlots * kPrefKeys; ++next_)
      if (!SaveStep(store, next_)) return "the first saves failed";
    for (int slot = 0; slot < kSlots; ++slot) slotHolds_[slot] = next_ - kSlots + slot;
    for (int key = 0; key < kPrefKeys; ++key) secretHolds_[key] = plainHolds_[key] = next_ - kPrefKeys + key;
    engine::PlayerPrefs::Close();  // a child must open the store itself

    for (int round = 0; round < kills; ++round) {
      const int64_t first = next_;
      int64_t lastFinished = first - 1;
      if (std::string error = KillOnce(first, lastFinished); !error.empty()) return Round(round, error);
      if (std::string error = Check(first, lastFinished, totals); !error.empty()) return Round(round, error);
      totals.kills++;
      totals.stepsFinished += lastFinished - first + 1;
      next_ = lastFinished + 2;  // the step under way may have landed: never reuse its number
    }
    // The next run tidies the folder: what the killed saves left beside their files goes.
    totals.temporariesLeft = Temporaries(folder_);
    engine::RemoveStaleTemporaries(folder_);
    if (const int left = Temporaries(folder_); left != 0)
      return std::to_string(left) + " temporary files of killed saves are still there after tidying";
    return {};
  }

 private:
  std::string Round(int round, const std::string& error) const {
    return folder_.filename().string() + ", kill " + std::to_string(round + 1) + ": " + error;
  }

  std::string KillOnce(int64_t first, int64_t& lastFinished) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
      close(ends[0]);
      SaveUntilKilled(ends[1], first);
    }
    close(ends[1]);
    int64_t reported = 0;
    const bool started = ReadNumber(ends[0], reported);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, kKillWindowMicros)(random_)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (ReadNumber(ends[0], reported)) lastFinished = reported;
    close(ends[0]);
    if (!started) return "the saving child did not start";
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
      return "the saving child stopped by itself (status " + std::to_string(status) + ")";
    return {};
  }

  std::string Check(int64_t first, int64_t lastFinished, Totals& totals) {
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    std::ostringstream error;
    SaveDataMngr& store = FreshStore();
    for (int slot = 0; slot < kSlots && error.str().empty(); ++slot) {
      const SaveData& record = SlotOf(store, slot);
      const int64_t found = record.dayCount;
      if (!StampMatches(record, found))
        error << "slot " << slot << " reads as no save";
      else if (!Allowed(found, slotHolds_[slot], first, lastFinished, kSlots, slot))
        error << "slot " << slot << " holds save " << found << "; before it held " << slotHolds_[slot]
              << ", the last save that finished was " << lastFinished;
      totals.slotLandedAtKill += found == lastFinished + 1;
      slotHolds_[slot] = found;
    }
    for (int key = 0; key < kPrefKeys && error.str().empty(); ++key) {
      const int64_t secret = std::stoll(SecretPlayerPrefs::GetString(SecretKey(key), "-1"));
      const int64_t plain = engine::PlayerPrefs::GetInt(PlainKey(key), -1);
      if (!Allowed(secret, secretHolds_[key], first, lastFinished, kPrefKeys, key))
        error << "enciphered preference " << key << " holds " << secret << "; before it held " << secretHolds_[key]
              << ", the last step that finished was " << lastFinished;
      else if (!Allowed(plain, plainHolds_[key], first, lastFinished, kPrefKeys, key))
        error << "preference " << key << " holds " << plain << "; before it held " << plainHolds_[key]
              << ", the last step that finished was " << lastFinished;
      totals.prefLandedAtKill += secret == lastFinished + 1;
      secretHolds_[key] = secret;
      plainHolds_[key] = plain;
    }
    engine::PlayerPrefs::Close();
    engine::Log::SetSink(nullptr);
    if (!error.str().empty()) return error.str();
    if (!logged.empty()) return "reading back logged: " + logged.front();
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().filename().string().find(".damaged") != std::string::npos)
        return entry.path().filename().string() + " was found damaged";
    return {};
  }

  std::filesystem::path folder_;
  std::mt19937 random_;
  int64_t next_ = 0;
  // What each slot and preference held when last looked at.
  std::array<int64_t, kSlots> slotHolds_{};
  std::array<int64_t, kPrefKeys> secretHolds_{}, plainHolds_{};
};

class KilledWrites : public dvtest::Headless {};

TEST_F(KilledWrites, EverySlotAndPreferenceSurvivesAThousandKills) {
  struct Running {
    pid_t pid;
    int report;
  };
  std::vector<Running> running;
  for (int s = 0; s < kSupervisors; ++s) {
    const std::filesystem::path folder = dataDir() / ("supervisor" + std::to_string(s));
    std::filesystem::create_directory(folder);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ends[0]);
      engine::SetPersistentDataPath(folder);
      Totals totals;
      // A fixed seed per supervisor: a failing kill repeats.
      const std::string error = Supervisor(folder, 20 + static_cast<uint32_t>(s)).Run(kKills / kSupervisors, totals);
      std::array<int64_t, 5> numbers{totals.kills, totals.stepsFinished, totals.slotLandedAtKill,
                                     totals.prefLandedAtKill, totals.temporariesLeft};
      bool sent = write(ends[1], numbers.data(), sizeof numbers) == sizeof numbers &&
                  write(ends[1], error.data(), error.size()) == static_cast<ssize_t>(error.size());
      engine::FrameLoop::ResetAll();
      _exit(sent && error.empty() ? 0 : 1);
    }
    close(ends[1]);
    running.push_back({pid, ends[0]});
  }

  Totals all;
  for (const Running& r : running) {
    std::array<int64_t, 5> numbers{};
    const bool got = read(r.report, numbers.data(), sizeof numbers) == sizeof numbers;
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(r.report, buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
    close(r.report);
    int status = 0;
    ASSERT_EQ(waitpid(r.pid, &status, 0), r.pid);
    EXPECT_TRUE(got && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (message.empty() ? "a supervisor died (status " + std::to_string(status) + ")" : message);
    all.kills += numbers[0];
    all.stepsFinished += numbers[1];
    all.slotLandedAtKill += numbers[2];
    all.prefLandedAtKill += numbers[3];
    all.temporariesLeft += numbers[4];
  }
  EXPECT_EQ(all.kills, kKills);
  std::printf("killed writes: %lld kills, %lld save steps finished; the save under way had landed at %lld kills, "
              "its enciphered preference at %lld; %lld temporaries of killed saves tidied away\n",
              static_cast<long long>(all.kills), static_cast<long long>(all.stepsFinished),
              static_cast<long long>(all.slotLandedAtKill), static_cast<long long>(all.prefLandedAtKill),
              static_cast<long long>(all.temporariesLeft));
}

}  // namespace
}  // namespace dv
