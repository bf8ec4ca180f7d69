#pragma once
// What every creature is to the rest of the game: its hit points, whether it
// lives, and the two ways damage reaches it. Creature objects carry the tag
// "Creature" and this component on the object that owns their collider.
//
// So far only the damage contract; the creature table's row, states, clips,
// drops and the pools come with the creatures' own work.
#include "engine/core/Component.h"

namespace dv {

class CreatureBase : public engine::Behaviour {
 public:
  float hp = 100;
  bool isLive = true;  // false from the creature's death on

  // Damage from any source. True while the creature lives on, false when this
  // blow killed it; a creature already at 0 answers true and takes nothing.
  virtual bool Hurt(float damage);
  // The player's hit; kinds that take the player's blows their own way replace it.
  virtual void HurtFromPlayer(float damage);
};

}  // namespace dv
