#pragma once
// A tent: a structure that may be made the player's home in the home window.
#include "engine/core/Component.h"

namespace dv {

class HomeSystem;

class Tent : public engine::Behaviour {
 public:
  HomeSystem* homeSystem = nullptr;  // on the object tagged "UIManager"

  void Awake() override;
  // The tent leaves the field; when it was the home, the home is cancelled.
  void OffTent();
};

}  // namespace dv
