#pragma once
// The rock at the field's edge that hides the way into the cave. NaturalMngr
// places it, opens it when it is broken and has it collapse when the cave is
// left; one object serves every cave of the game scene. Its clip "Collapse" calls
// StartCollapse at its start and FinalCollapse at its end.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Animation;
class BoxCollider;
class Renderer;
}  // namespace engine

namespace dv {

class CameraShake;

class CaveEntryRock : public engine::Behaviour {
 public:
  CameraShake* cameraShake = nullptr;
  bool opened = false;
  engine::BoxCollider* collider = nullptr;
  engine::Renderer* meshRenderer = nullptr;
  engine::Ref<engine::GameObject> entryEffect;  // the entrance portal; else the child "Portal_CaveEnter"
  engine::Animation* ani = nullptr;

  void Awake() override;

  void ResetCaveEntryClosed();
  void CaveEntryOpen();
  void ForceCaveEntryOpen();
  void CaveEntryCollapse();
  // A save made inside the cave: the rock collapses 0.7 s into the game.
  engine::Routine DelayCaveEntryCollapse();
  void StartCollapse();
  void FinalCollapse();

 private:
  void Open(bool sound);
  void ShowEntry(bool show);
};

}  // namespace dv
