/*
 * Holds the helpers that towers, shells and bombs use to pick and strike targets. The list
 * functions are called from trigger callbacks and keep entries unique, while AimPoint turns a
 * target's collider into a world point. BlastInOrder walks a list of found colliders over several
 * frames, so it checks an entry again just before striking it.
 */
#include "game/building/defence/DefenceTargets.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "game/building/BuildItem.h"
#include "game/creatures/CreatureBase.h"
#include "game/world/NaturalObject.h"

namespace dv {

// The result tells whether the tag matched, not whether the list grew: a tagged collider without a
// CreatureBase, or one already listed, still gives true.
bool ListCreature(CreatureList& list, engine::Collider& other) {
  if (!other.CompareTag("Creature")) return false;
  CreatureBase* creature = other.GetComponent<CreatureBase>();
  if (!creature) return true;
  for (const engine::Ref<CreatureBase>& entry : list)
    if (entry.Get() == creature) return true;
  list.emplace_back(creature);
  return true;
}

bool UnlistCreature(CreatureList& list, engine::Collider& other) {
  if (!other.CompareTag("Creature")) return false;
  const engine::GameObject* leaving = &other.gameObject();
  // Entries whose creature no longer exists go in the same pass, so they do not pile up.
  std::erase_if(list, [leaving](const engine::Ref<CreatureBase>& entry) {
    const CreatureBase* creature = entry.Get();
    return !creature || &creature->gameObject() == leaving;
  });
  return true;
}

bool ListStructure(StructureList& list, engine::Collider& other) {
  if (!other.CompareTag("Structure")) return false;
  // The component is searched for up the parents, unlike a creature's, which must sit on the
  // collider's own object.
  BuildItem* structure = other.GetComponentInParent<BuildItem>();
  if (!structure) return true;
  for (const engine::Ref<BuildItem>& entry : list)
    if (entry.Get() == structure) return true;
  list.emplace_back(structure);
  return true;
}

bool StrikeableCreature(const CreatureBase* creature) {
  return creature && creature->gameObject().activeInHierarchy() && creature->isLive;
}

namespace {

// The centre of a sphere, capsule or box collider in its object's space; false for other shapes.
bool LocalCentre(const engine::Collider& collider, engine::Vector3& centre) {
  if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    centre = sphere->center();
  } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    centre = capsule->center();
  } else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    centre = box->center();
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The first solid collider ends the search at once; otherwise the first trigger's centre is kept.
// A centre of (0, 1, 0) on an unrotated target at (4, 0, 2) with scale 2 gives (4, 2, 2).
engine::Vector3 AimPoint(const engine::Transform& target) {
  // A trigger on the object (a sensing volume) is its body only when it has no solid one.
  bool found = false;
  engine::Vector3 centre(0.0f);
  for (const engine::Collider* collider : target.gameObject().GetComponents<engine::Collider>()) {
    engine::Vector3 local;
    // Shapes without a known centre are passed over, so a target with nothing else falls back to
    // its position.
    if (!LocalCentre(*collider, local)) continue;
    if (!collider->isTrigger()) return target.TransformPoint(local);
    if (!found) centre = local;
    found = true;
  }
  return found ? target.TransformPoint(centre) : target.position();
}

engine::Routine BlastInOrder(const std::vector<engine::Ref<engine::Collider>>* targets, float power,
                             engine::Seconds pause, bool pauseAfterCreature) {
  StruckOnce struck;
  // The index and the size are read afresh after a wait, so a list cleared meanwhile ends the loop
  // instead of leaving a stale iterator.
  for (size_t i = 0; i < targets->size(); ++i) {
    engine::Collider* found = (*targets)[i].Get();
    if (!found || !found->gameObject().activeInHierarchy()) continue;
    if (found->CompareTag("Creature")) {
      CreatureBase* creature = found->GetComponent<CreatureBase>();
      if (!creature || !struck.First(creature)) continue;
      creature->Hurt(power);
      if (pauseAfterCreature) co_await pause;
    } else if (found->CompareTag("Rock") || found->CompareTag("Vegetation")) {
      NaturalObject* natural = found->GetComponentInParent<NaturalObject>();
      // isLive is tested before First, so something already felled is neither recorded nor waited
      // for.
      if (!natural || !natural->isLive || !struck.First(natural)) continue;
      natural->HurtFromBomb(power);
      co_await pause;
    }
  }
}

}  // namespace dv
