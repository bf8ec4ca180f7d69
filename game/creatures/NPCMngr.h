#pragma once
// The creature manager of the field. One per game scene, on the object tagged
// "NPCMngr", reached as NPCMngr::instance. Rebuilt with every game scene.
//
// So far only what the world build and the visibility chunks ask of it: the
// creature set-up shows the first chunks, the chunks tell it what to show, and
// the save asks for the faction warriors. The creatures themselves come with the
// creature work.
#include "engine/core/Component.h"

namespace dv {

class NPCMngr : public engine::Behaviour {
 public:
  static inline NPCMngr* instance = nullptr;

  void Awake() override;

  // The creature set-up at the end of the world build: shows the chunks around
  // the player and starts their routine.
  void FirstAllSetting();
  // A chunk turned visible or invisible: its animals follow (none yet).
  void ShowOptimizeTileNPC(bool show, int index);
  // Writes the living faction warriors into the save record, one record each
  // (none yet: the list is emptied).
  void ReturnFactionAmount();
};

}  // namespace dv
