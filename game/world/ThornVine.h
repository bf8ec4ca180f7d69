#pragma once
// A thorn vine of the field: the player who walks into it is scratched and held
// on the vine's spot for a moment. On the vine models, whose collider is a
// trigger the player walks through. No state of its own.
#include "engine/core/Component.h"

namespace dv {

class ThornVine : public engine::Behaviour {
 public:
  float power = 1;       // damage per contact
  float tieTime = 2.5f;  // seconds the player is held

  // Each new entry; staying inside does nothing more.
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace dv
