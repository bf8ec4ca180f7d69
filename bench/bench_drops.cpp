// Frame cost of the ground drops on a built field: 300 drops lying, 40 falling
// or flying to the player, and the target scan that calls them, against the same
// field with none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/player/PlayerCtrl.h"
#include "game/scenes/Scenes.h"

using namespace engine;

namespace {

// Points the game's stored data at a temporary directory for as long as the object lives. Frame
// declares it before anything else, so it is in place before the first preference is written and
// is destroyed last.
struct Folder {
  std::filesystem::path path;
  Folder() {
    // mkdtemp overwrites the six X's in place, hence a mutable string; if it fails it returns null
    // and a fixed directory name is used.
    std::string pattern = (std::filesystem::temp_directory_path() / "dvbench-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path() / "dvbench-drops";
    setenv("DELVESTEAD_DATA_DIR", path.c_str(), 1);
    SetPersistentDataPath(path);
    PlayerPrefs::Close();
    Log::SetSink([](LogLevel, std::string_view) {});
  }
  // The world is reset and the preferences closed before their directory is deleted.
  ~Folder() {
    FrameLoop::ResetAll();
    PlayerPrefs::Close();
    Log::SetSink(nullptr);
    // With an error code, remove_all reports a failed deletion instead of throwing, which in a
    // destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void Frame(benchmark::State& state, bool drops) {
  Folder folder;
  FrameLoop::ResetAll();
  Random::InitState(7);
  PlayerPrefs::SetInt("LoadLevel", 0);
  PlayerPrefs::SetInt("BGLevel", 0);
  dv::RegisterScenes();
  dv::StartGame(0);
  FrameLoop::StepFrames(2, 1.0f / 60.0f);
  dv::DropItemMngr& ground = *dv::DropItemMngr::instance;
  dv::PlayerCtrl& player = *dv::DropItemMngr::instance->inventory->DV->playerCtrl;
  player.noDamage = true;
  // Current values and maxima are raised together, so the needs stay far from empty however many
  // frames are run.
  player.hunger = player.water = player.heat = player.hunger_Max = player.water_Max = player.heat_Max = 1e9f;
  const Vector3 at = player.transform().position();
  if (drops) {
    // Lying in a ring out of the player's reach, settled.
    for (int i = 0; i < 300; ++i) {
      // 300 steps of 0.021 rad make 6.3 rad, just over a full turn, so the drops spread around the
      // whole circle of radius 12.
      const float a = static_cast<float>(i) * 0.021f;
      ground.DropItem(6, at + Vector3(std::cos(a) * 12, 0.5f, std::sin(a) * 12));
    }
    FrameLoop::StepSeconds(3, 1.0f / 60.0f);
  }
  for (auto _ : state) {
    // Forty on the way: falling near the player, then flying in and taken; topped
    // up as they arrive.
    if (drops) {
      state.PauseTiming();
      // What is shown beyond the 300 lying drops is still on its way: with 325 shown, moving is 25
      // and 15 more are dropped.
      const int moving = static_cast<int>(ground.ShownItems().size()) - 300;
      // Emptying the slots each iteration keeps room for the drops that arrive.
      for (dv::SlotScript* slot : dv::Inventory::instance->slotScripts) slot->item = dv::Item();
      dv::Inventory::instance->emptyInven = true;
      // The x offsets run from -0.6 to 0.6 in steps of 0.3.
      for (int i = moving; i < 40; ++i) ground.DropItem(5, at + Vector3(static_cast<float>(i % 5) * 0.3f - 0.6f, 1, 1));
      state.ResumeTiming();
    }
    FrameLoop::StepFrames(1, 1.0f / 60.0f);
  }
  state.counters["dropsShown"] = static_cast<double>(ground.ShownItems().size());
  state.counters["colliders"] = static_cast<double>(Physics::colliderCount());
}
void BM_FrameWithDrops(benchmark::State& state) { Frame(state, true); }
void BM_FrameWithoutDrops(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_FrameWithDrops)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutDrops)->Unit(benchmark::kMicrosecond);

}  // namespace
