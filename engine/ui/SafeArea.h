#pragma once
// Keeps an element on the screen's safe area: its rectangle becomes exactly the
// safe area whenever the screen changes. Put it on a child of a screen-space canvas
// (whose rectangle is the whole screen) and lay the interface out inside it.
#include "engine/core/Component.h"

namespace engine {

class SafeArea : public Behaviour {
 public:
  void Apply();
  void OnEnable() override { Apply(); }
};

}  // namespace engine
