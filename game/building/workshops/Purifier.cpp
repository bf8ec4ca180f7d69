/*
 * Runs the purifying of one structure as a routine that turns dirty units into clean ones, frame
 * by frame. Pouring water in starts it; it ends when the dirty water runs out or the clean water
 * reaches the maximum, and taking clean water starts it again. The window's display is only
 * written while inUse is set, so the work goes on without it.
 */
#include "game/building/workshops/Purifier.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/building/workshops/PurifierSystem.h"
#include "game/core/DVSystem.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/UIMngr.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

void Purifier::Awake() { purifierSystem = engine::OnTagged<PurifierSystem>("BuildManager"); }

PurifierSystem* Purifier::System() {
  if (!purifierSystem) purifierSystem = engine::OnTagged<PurifierSystem>("BuildManager");
  return purifierSystem.Get();
}

// Water is added even when the clean side is full; it then waits under a whole bar until a product
// takes clean water. The purifying test prevents a second routine from running beside the first.
void Purifier::CheckPurifier(int units) {
  dirtyWater += units;
  PurifierSystem* window = System();
  if (inUse && window) window->ShowDirtyWater(dirtyWater);
  if (cleanWater < (window ? window->cleanMaxAmount : 10)) {
    if (!purifying) Purify();
    return;
  }
  purifyCount = 1;
  if (inUse && window) window->ShowDirtyBar(1);
}

void Purifier::Purify() {
  // An inactive object starts nothing, and purifying stays false so that a later call can still
  // start the routine.
  if (!gameObject().activeInHierarchy()) return;
  StartRoutine("StartPurifying", StartPurifying());
}

engine::Routine Purifier::StartPurifying() {
  if (EffectMngr* effects = EffectMngr::instance)
    steamObj = effects->SetActiveReturnObject(System() ? System()->steamEffectID : 17, transform());
  purifying = true;
  purifyCount = 1;
  feedback::Sound("WaterPurifier");
  while (true) {
    if (!purifying) co_return;
    PurifierSystem* window = System();
    // At a speed of 0.1 a unit falls from 1 to 0 in 10 seconds of game time.
    purifyCount -= engine::Time::deltaTime * (window ? window->cutSpeed : 0.1f);
    if (purifyCount > 0) {
      if (inUse && window) window->ShowDirtyBar(purifyCount);
    } else {
      dirtyWater -= 1;
      purifyCount = 0;
      if (inUse && window) {
        window->ShowDirtyBar(0);
        window->ShowDirtyWater(dirtyWater);
      }
      // purifying is still true here, which keeps UpdateCleanWaterAmount from starting a second
      // routine for the remaining dirty water.
      UpdateCleanWaterAmount(1);
      if (dirtyWater <= 0) {
        purifying = false;
        offSteamEffect();
        co_return;
      }
      purifyCount = 1;
      if (cleanWater >= (window ? window->cleanMaxAmount : 10)) {
        if (inUse && window) window->ShowDirtyBar(1);
        purifying = false;
        offSteamEffect();
        co_return;
      }
      if (inUse) feedback::Sound("WaterPurifier");
    }
    co_await engine::NextFrame{};
  }
}

void Purifier::UpdateCleanWaterAmount(int change) {
  // A product's cost is tested before it is taken; the floor keeps a stale test
  // from leaving the purifier owing water.
  cleanWater = std::max(0, cleanWater + change);
  if (inUse)
    if (PurifierSystem* window = System()) window->CallConfirmCrafting();
  // Restarts a purifier that had stopped because it was full, once a product has taken some of its
  // clean water.
  if (!purifying && dirtyWater > 0) Purify();
}

// Clean water is set first because CheckPurifier compares it with the maximum. With a maximum of
// 10, a clean value of 12 becomes 10 and the dirty water waits.
void Purifier::ForceSetValue(int dirty, int clean) {
  const int most = System() ? System()->cleanMaxAmount : 10;
  cleanWater = std::clamp(clean, 0, most);
  if (dirty > 0) CheckPurifier(dirty);
}

void Purifier::offSteamEffect() {
  if (engine::GameObject* steam = steamObj.Get()) steam->SetActive(false);
  steamObj = {};
}

void Purifier::OnDisable() {
  offSteamEffect();
  if (inUse) {
    // The window closes only when it shows this purifier; at the scene's end the
    // interface may already be gone.
    UIMngr* ui = UIMngr::instance;
    if (ui && ui->openedWindow && ui->windowState == UIMngr::WindowState::Purifier) ui->ShowPurifier();
    inUse = false;
    // Unbinds the window only if it still points here, so another purifier's binding is left
    // alone.
    if (PurifierSystem* window = purifierSystem.Get(); window && window->curPurifier.Get() == this) {
      window->curPurifierObj = {};
      window->curPurifier = {};
    }
  }
  if (dirtyWater > 0 || cleanWater >= 1) {
    const PurifierSystem* window = purifierSystem.Get();
    feedback::Effect(window ? window->waterEffectID : 18, transform().position());
    const DVSystem* dv = engine::OnTagged<DVSystem>("GameManager");
    if (dv && dv->playerTr && SoundMngr::instance)
      feedback::Sound3D(SoundMngr::instance->waterBurst, transform().position());
  }
  // Cleared after the test above, which needs the old amounts. A purifying flag left true would
  // stop CheckPurifier from starting the routine when the object is used again.
  purifying = false;
  dirtyWater = 0;
  cleanWater = 0;
  purifyCount = 0;
}

}  // namespace dv
