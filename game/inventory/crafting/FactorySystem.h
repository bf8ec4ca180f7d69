#pragma once
// The factory's window (tag "FactorySystem").
// So far an empty panel that the window frame opens; its recipes come with the
// crafting work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace dv {

class FactorySystem : public engine::Behaviour {
 public:
  // Clears the selection and recounts what the shown page can make.
  void ResetShowPage() {}
  // Makes the selected recipe.
  void MakingItem() {}
};

}  // namespace dv
