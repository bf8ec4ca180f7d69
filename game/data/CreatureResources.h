#pragma once
// Stand-in creature models: the original models are not ours, so "CreatureOBJ/"
// answers a capsule sized and coloured by the creature's kind.
#include <string>

#include "game/data/CreatureDatabase.h"

namespace dv {

// The clips of a creature's four sounds (its voice on the move and growl, its
// attack, its cry of pain, its death): its family's own, such as "wolf_walk", or
// the plain creature's ("creature_walk") for one without a family of sounds, the
// cave bosses and the ghost among them.
struct CreatureSoundNames {
  std::string walk, attack, hurt, death;
};
CreatureSoundNames CreatureSoundsOf(const CreatureDatabase::Row& row);

// Safe to call any number of times; the provider is added once per run.
void RegisterCreatureResources();

}  // namespace dv
