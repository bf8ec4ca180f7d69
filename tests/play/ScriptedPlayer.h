#pragma once
// A scripted player: it plays a level on the headless runner (fixed frames, a seed,
// a data folder of its own) the way a person would, through engine/input only
// (keys, touches, the on-screen buttons it can see), and writes down what happens
// that matters: days and nights, saves and loads, what the bag gains and loses,
// structures, hurts and deaths. Nothing in the log depends on the machine, so a
// run compares line by line with a golden file.
//
// What it does is an ordered list of goals; each frame the first goal that wants
// to act does. A feature that a person can use gets its goal here (gather, eat,
// craft, build, fight, ...), added to DefaultGoals in the order a person would
// put them first.
#include <filesystem>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/frontend/CustomSaveData.h"

namespace dvplay {

// What a person can see on the screen, read once a frame. Goals decide from this
// and from what stands where on the field (trees, creatures, pools, structures),
// which they read but never touch: everything they do goes through Hands.
struct View {
  // An element on the screen that takes the pointer.
  struct Button {
    std::string name;        // the element object's name
    engine::Vector2 centre;  // in screen pixels
  };
  bool inGame = false;   // a game runs: the clock and the player are there
  bool playing = false;  // not over, not paused
  bool night = false;
  int day = 0;
  float clock = 0;  // seconds played, as the clock shows them
  float hp = 0, hpMax = 0;
  float hunger = 0, water = 0, heat = 0, poo = 0;
  bool dead = false;
  engine::Vector3 playerAt{0, 0, 0};
  // The action bar's items (-1 for an empty slot), the one selected, and the whole
  // bag's counts by item.
  std::array<int, 7> actionBar{-1, -1, -1, -1, -1, -1, -1};
  int selectedSlot = 0;
  std::map<int, int> bag;
  int Has(int itemID) const {
    auto it = bag.find(itemID);
    return it == bag.end() ? 0 : it->second;
  }
  // What the target sign hangs over.
  enum class Target { None, Natural, Creature, Structure };
  Target target = Target::None;
  engine::Vector3 targetAt{0, 0, 0};
  bool targetRock = false;  // the target is a rock (a pickax's work)
  int targetNatural = -1;   // the natural row of a natural target (what it drops), -1 for none
  // The structure whose button shows beside the action button (its item), -1 for none.
  int nearStructure = -1;
  float phaseLeft = 0;      // seconds left of the day (or of the night), as the clock's arrow shows
  bool windowOpen = false;  // a window of the frame (the bag, a recipe window, ...)
  bool building = false;    // a structure's ghost waits at the cursor

  // The first shown element of that name (a card, a slot, a button); `under`, a
  // path of names ("CraftWindow/Page1"), narrows it to what lies inside them.
  std::optional<Button> FindElement(std::string_view name, std::string_view under = {}) const;
};

// The player's hands: everything it does goes through engine/input.
class Hands {
 public:
  void Tap(engine::Vector2 at);
  // A finger put down, moved over `frames` frames and lifted.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames);
  // A finger kept on the screen until LiftFinger (the action button held).
  void HoldFinger(engine::Vector2 at);
  void LiftFinger();
  bool FingerDown() const { return finger_; }
  // Holds the key until Release (or ReleaseAll); a key already held stays.
  void Hold(engine::KeyCode key);
  void Release(engine::KeyCode key);
  void ReleaseAll();
  bool Holding(engine::KeyCode key) const;

 private:
  std::vector<engine::KeyCode> held_;
  bool finger_ = false;
};

class Goal {
 public:
  virtual ~Goal() = default;
  virtual std::string_view Name() const = 0;
  virtual bool Wants(const View& view) = 0;
  virtual void Act(const View& view, Hands& hands) = 0;
};

// The goals a person works through, most pressing first; the last always wants.
std::vector<std::unique_ptr<Goal>> DefaultGoals();
// A player who only lets the time go by.
std::vector<std::unique_ptr<Goal>> QuietGoals();

// One line a meaningful event: "day <n> [night] <clock>s: <what>", the clock in
// whole seconds played, as the clock shows them.
class EventLog {
 public:
  void Add(const View& view, std::string what);
  const std::vector<std::string>& lines() const { return lines_; }
  std::string Text() const;

 private:
  std::vector<std::string> lines_;
};

struct RunConfig {
  int level = 0;  // 0 Forest, 1 Desert, 2 Winter, 3 Lava, 4 Easy
  uint32_t seed = 20;
  // Plays until this many mornings have come (or the player dies, or maxSeconds pass).
  int mornings = 3;
  float maxSeconds = 0;  // 0: as long as the days take
  std::filesystem::path dataDir;
  // Continues the level's saved game through the lobby's continue window instead
  // of starting a new one.
  bool continueSaved = false;
  // Stops right after the first save of the run, as a person quitting once it is saved.
  bool quitAfterFirstSave = false;
  // Only waits from the first save of the run on (QuietGoals), so that what follows
  // a save depends on the saved game alone, not on the player's plans.
  bool quietAfterFirstSave = false;
  // A new custom game with this setting instead of a normal game: stored as the
  // custom-game window's last setting, which its "Last Setting" button brings back.
  std::optional<dv::CustomSaveData> custom;
  // Counts the pools every frame and samples them each morning (the soak).
  bool watchPools = false;
  // Once it has got up the player takes no hurt: the soak plays ten days before the
  // scripted player can fight what hunts it.
  bool unharmed = false;
  // Goals of the run's own instead of the scripted player's (random presses, say).
  std::function<std::vector<std::unique_ptr<Goal>>()> goals;
  // Once a frame in play, after the watcher has seen it (the first call comes in
  // the game's first frame); the run ends when it answers false.
  std::function<bool(const View&, EventLog&)> watch;
};

// Sampled each morning by the soak.
struct PoolSample {
  int day = 0;
  std::string pool;
  int size = 0;       // objects the pool holds, shown or hidden
  int start = 0;      // what it held when the scene was built
  int peakShown = 0;  // the most of them shown at once so far in the run
};

struct RunResult {
  EventLog log;
  std::vector<PoolSample> pools;
  int frames = 0;
  bool saved = false;  // the run saved at least once
};

// Plays one run. The engine is reset before and after; the data folder is kept.
RunResult Play(const RunConfig& config);

// Compares a log with the golden file: empty when they match, else a short
// account of the first difference. With DV_UPDATE_GOLDEN=1 in the environment the
// golden file is written instead (the diff in the commit then says what changed).
std::string CompareWithGolden(const EventLog& log, const std::filesystem::path& golden);

// tests/play/golden/, beside this file.
std::filesystem::path GoldenFolder();

}  // namespace dvplay
