#pragma once
// A water purifier: a structure that turns the dirty water poured into it into
// clean water, one unit every 10 s of game time, up to the window's maximum. It
// purifies while its window is closed and pauses with the game's time. Lives as
// long as its pooled object; taken off the field it loses its water, so one taken
// again from the pool starts empty.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace dv {

class PurifierSystem;

class Purifier : public engine::Behaviour {
 public:
  engine::Ref<PurifierSystem> purifierSystem;
  bool inUse = false;      // the window shows this purifier
  bool purifying = false;  // the purifying routine runs
  int dirtyWater = 0;
  int cleanWater = 0;
  float purifyCount = 0;  // what is left of the unit under way, from 1 down to 0
  engine::Ref<engine::GameObject> steamObj;

  void Awake() override;
  // Hidden (taken off the field, cleared with its zone) or switched off: the water is lost.
  void OnDisable() override;

  // `units` of dirty water poured in (or restored).
  void CheckPurifier(int units);
  // Clean water gained (+1) or taken by a product (minus its cost).
  void UpdateCleanWaterAmount(int change);
  // A continued game's amounts; the unit that was under way starts again whole.
  void ForceSetValue(int dirty, int clean);
  engine::Routine StartPurifying();
  void offSteamEffect();

 private:
  PurifierSystem* System();
  void Purify();
};

}  // namespace dv
