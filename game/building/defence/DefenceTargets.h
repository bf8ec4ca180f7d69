#pragma once
// What the defence's components share about the things they strike: the list of
// creatures inside a trigger volume (in order of entry, once each), the rule
// that an area strike reaches each object once, however many colliders it has,
// the blast of a bomb or a missile that goes through what it found, and the
// point a shot aims at.
#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace dv {

class BuildItem;
class CreatureBase;

using CreatureList = std::vector<engine::Ref<CreatureBase>>;
using StructureList = std::vector<engine::Ref<BuildItem>>;

// A collider tagged "Creature" entered: its creature is appended unless it is
// listed already. True for a creature's collider.
bool ListCreature(CreatureList& list, engine::Collider& other);
// A collider tagged "Creature" left: every entry of its object goes. True for a
// creature's collider.
bool UnlistCreature(CreatureList& list, engine::Collider& other);
// A collider tagged "Structure" entered: its structure is appended unless it is
// listed already. True for a structure's collider.
bool ListStructure(StructureList& list, engine::Collider& other);
// Whether a listed creature is still one to strike: there, shown and alive.
bool StrikeableCreature(const CreatureBase* creature);

// Where a shot at `target` aims: the world centre of the body on its object (its
// sphere, capsule or box collider, a solid one first), or its position when it has
// none. A creature's origin lies on the ground under its body, which a shot flying
// at the origin would pass under.
engine::Vector3 AimPoint(const engine::Transform& target);

// The objects already struck by one area strike: overlaps report colliders, and a
// body of several colliders is struck once.
class StruckOnce {
 public:
  // True the first time `target` is offered.
  bool First(const void* target) {
    if (!target || std::find(seen_.begin(), seen_.end(), target) != seen_.end()) return false;
    seen_.push_back(target);
    return true;
  }

 private:
  std::vector<const void*> seen_;
};

// A blast's strikes, in the order found: each shown creature takes
// CreatureBase.Hurt(power), each standing rock or tree NaturalObject.HurtFromBomb
// (power), once per object; after each rock or tree (and each creature too when
// `pauseAfterCreature`) it waits `pause`, and what was hidden or felled meanwhile
// is passed over. Structures, the player and the pet are never struck. `targets`
// belongs to the host behaviour that awaits this.
engine::Routine BlastInOrder(const std::vector<engine::Ref<engine::Collider>>* targets, float power,
                             engine::Seconds pause, bool pauseAfterCreature);

}  // namespace dv
