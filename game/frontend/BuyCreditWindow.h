#pragma once
// The exchange confirmation's texts: the rubies to pay and the credits to get of
// the offer the player picked, written each time the window is shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace dv {

class BuyCreditWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> rubyText, creditText;

  void OnEnable() override;
};

}  // namespace dv
