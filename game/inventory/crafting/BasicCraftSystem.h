#pragma once
// The hand-crafting panel of the inventory window (tag "BasicCraftSystem").
// So far an empty panel that the window frame opens; its recipes come with the
// crafting work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace dv {

class BasicCraftSystem : public engine::Behaviour {
 public:
  // Clears the selection and recounts what the shown page can make.
  void ResetShowPage() {}
  // Makes the selected recipe.
  void MakingItem() {}
};

}  // namespace dv
