#pragma once
// A game started as the lobby starts one: the hand-over preferences, a prepared
// save slot, then the level scene with the shared game scene on top.
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/TimeMngr.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/player/PlayerCtrl.h"
#include "game/scenes/Scenes.h"
#include "support/Headless.h"

namespace dvtest {

class GameFixture : public Headless {
 protected:
  // Frames of a quarter second: the clock's sums stay exact.
  static constexpr float kFrame = 0.25f;

  static void Handover(int loadLevel, int bgLevel, int actor = 0, int hat = -1, int pet = -1) {
    engine::PlayerPrefs::SetInt("LoadLevel", loadLevel);
    engine::PlayerPrefs::SetInt("BGLevel", bgLevel);
    engine::PlayerPrefs::SetInt("ActorIndex", actor);
    engine::PlayerPrefs::SetInt("SelectHatIndex", hat);
    engine::PlayerPrefs::SetInt("SelectPetIndex", pet);
  }

  // The store's own record of a level slot or of the custom slot, to prepare before
  // the game starts.
  static dv::SaveData& Slot(int level) {
    dv::EnsureRunHolders();
    return dv::SaveDataMngr::instance->SaveDataList.at(static_cast<size_t>(level));
  }
  static dv::SaveData& CustomSlot() {
    dv::EnsureRunHolders();
    return dv::SaveDataMngr::instance->customSaveData;
  }
  // A slot holding a game that can be continued.
  static dv::SaveData& SavedSlot(dv::SaveData& slot, int dayCount, float time) {
    slot.saved = true;
    slot.dayCount = dayCount;
    slot.time = time;
    slot.hp = 100;
    slot.hunger = slot.water = slot.heat = 120;
    slot.poo = 20;
    return slot;
  }

  // Starts the level and runs its first frame, where the scene's set-up ends.
  static void Play(int level) {
    dv::RegisterScenes();
    dv::StartGame(level);
    Frames(1, kFrame);
  }
  // Gauges that the drain cannot empty within a test: a long run about the clock is
  // not ended by the player starving to death.
  static void KeepPlayerFed() {
    dv::PlayerCtrl& player = Player();
    player.hunger = player.hunger_Max = player.water = player.water_Max = player.heat = player.heat_Max = 1e9f;
  }
  static void PlaySeconds(float seconds) { Frames(static_cast<int>(seconds / kFrame), kFrame); }
  // The field's creatures fight the player; tests that measure something else keep
  // it unharmed (after a new game's get-up, which ends its own protection).
  static void KeepPlayerUnharmed() {
    for (int guard = 0; guard < 100 && dv::GameMngr::instance->DV->playerCtrl->noDamage; ++guard) Frames(1, kFrame);
    dv::GameMngr::instance->DV->playerCtrl->noDamage = true;
  }
  // Plays until the clock reads `time` seconds of play (it must be running).
  static void PlayUntil(float time) {
    for (int guard = 0; dv::GameMngr::instance->DV->timeMngr->curTime < time - 1e-3f && guard < 1000000; ++guard)
      Frames(1, kFrame);
  }

  // A new run on the same machine: what was stored stays, the objects go.
  static void NewRun() { engine::FrameLoop::ResetAll(); }
  // A fresh machine for the next row of a table.
  void FreshMachine() {
    engine::FrameLoop::ResetAll();
    engine::PlayerPrefs::DeleteAll();
    std::error_code ec;
    std::filesystem::remove(dataDir() / engine::LocalGamesService::kFileName, ec);
    std::filesystem::remove(dataDir() / engine::LocalAnalytics::kFileName, ec);
  }

  static dv::GameMngr& Game() { return *dv::GameMngr::instance; }
  static dv::DVSystem& DV() { return *Game().DV; }
  static dv::TimeMngr& Clock() { return *DV().timeMngr; }
  static dv::PlayerCtrl& Player() { return *DV().playerCtrl; }
};

}  // namespace dvtest
