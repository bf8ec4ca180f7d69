#pragma once
// Hides its effect object when the effect's clip calls "End" at its end. Lives
// with its effect object.
#include "engine/core/Component.h"

namespace dv {

class EndFalse : public engine::Behaviour {
 public:
  void Awake() override;
  void End();
};

}  // namespace dv
