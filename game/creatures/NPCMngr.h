#pragma once
// The creature manager of the field. One per game scene, on the object tagged
// "NPCMngr", reached as NPCMngr::instance. Rebuilt with every game scene.
//
// So far only what the world build, the visibility chunks and the mornings ask
// of it: the creature set-up shows the first chunks, the chunks tell it what to
// show, the save asks for the faction warriors, and every 10th morning draws for
// the unicorn. The creatures themselves come with the creature work.
#include "engine/core/Component.h"

namespace dv {

class DVSystem;

class NPCMngr : public engine::Behaviour {
 public:
  static inline NPCMngr* instance = nullptr;

  DVSystem* DV = nullptr;
  int unicornSpawnPer = 30;  // out of 101
  bool unicornOut = false;

  void Awake() override;
  void Start() override;

  // The creature set-up at the end of the world build: shows the chunks around
  // the player and starts their routine.
  void FirstAllSetting();
  // A chunk turned visible or invisible: its animals follow (none yet).
  void ShowOptimizeTileNPC(bool show, int index);
  // Writes the living faction warriors into the save record, one record each
  // (none yet: the list is emptied).
  void ReturnFactionAmount();

  // Every 10th morning: unless the unicorn is out or play has stopped, a draw
  // below unicornSpawnPer calls it.
  void SpawnUnicorn();
  // The unicorn's chance in a custom game, by the length of a whole day.
  static int CustomUnicornPer(int dayAndNightSeconds);
};

}  // namespace dv
