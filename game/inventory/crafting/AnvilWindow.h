#pragma once
// The anvil's repair window. So far an empty panel with the cool-down display that
// the interface manager drives; the repair itself comes with the crafting work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class AnvilWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> coolTimeObj;
  engine::Ref<engine::Text> coolTimeText;
  engine::Image* coolTimeBar = nullptr;

  // Redraws the window for the held item.
  void ResetWindow() {}
};

}  // namespace dv
