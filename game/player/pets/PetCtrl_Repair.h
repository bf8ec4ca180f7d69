#pragma once
// A pet that mends: it looks around itself once a second for the nearest damaged
// structure, walks to it and repairs it at its attack clip's hit frame until it is
// whole; between structures it follows the player.
#include "engine/core/Object.h"
#include "game/player/PetAIBase.h"

namespace dv {

class BuildItem;

class PetCtrl_Repair : public PetAIBase {
 public:
  engine::Ref<engine::GameObject> nearBuildTr;
  engine::Ref<BuildItem> nearBuildScript;

  void StartSet(int petIndex, bool playerPet) override;
  engine::Routine CheckCreatureState() override { return TraceEveryPass(); }
  void Attack() override;
  engine::Routine FindBuildTarget() { return SearchEverySecond(); }
  void StartTracing();
  void EndTracing() override;

 protected:
  engine::GameObject* TracedObject() const override { return nearBuildTr.Get(); }
  void SearchTarget() override;
};

}  // namespace dv
