#pragma once
// The water purifier's window (on the object tagged "BuildManager"), bound to
// the purifier at the player while open. So far an empty panel; the purifying
// comes with the structures' work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace dv {

class PurifierSystem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> curPurifier;

  void ResetShowPage() {}
  void MakingItem() {}
  void RenewalCurPurifier(engine::GameObject* purifier) { curPurifier = purifier; }
  void EmptyCurPurifier() { curPurifier = {}; }
};

}  // namespace dv
