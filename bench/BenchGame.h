#pragma once
// A new game for a benchmark: a fresh data folder (made once per program), a
// fixed seed, the level's scenes started and played for `seconds`.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/scenes/Scenes.h"
#include "game/world/CaveEntryRock.h"
#include "game/world/EventZonePortal.h"
#include "game/world/NaturalMngr.h"

namespace dvbench {

inline void NewGame(int level, float seconds) {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "dvbench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return std::string(made ? made : "/tmp");
  }();
  setenv("DELVESTEAD_DATA_DIR", folder.c_str(), 1);
  engine::SetPersistentDataPath(folder);
  engine::PlayerPrefs::Close();
  engine::FrameLoop::ResetAll();
  engine::Random::InitState(7);
  engine::PlayerPrefs::SetInt("LoadLevel", 0);
  engine::PlayerPrefs::SetInt("BGLevel", level);
  dv::RegisterScenes();
  dv::StartGame(level);
  engine::FrameLoop::StepSeconds(seconds, 1.0f / 30.0f);
}

// Into the cave through an entry rock placed and broken open for it.
inline void EnterCave() {
  dv::NaturalMngr& field = *dv::NaturalMngr::instance;
  field.caveSpawnPer = 101;
  field.SpawnCaveEntryRock();
  dv::CaveEntryRock& rock = *field.caveEntryRock;
  field.CallOpenCaveEntry(rock.transform().position());
  rock.entryEffect->GetComponent<dv::EventZonePortal>()->IntoTheWormhole();
}

}  // namespace dvbench
