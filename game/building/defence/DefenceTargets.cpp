#include "game/building/defence/DefenceTargets.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/creatures/CreatureBase.h"

namespace dv {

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
  std::erase_if(list, [leaving](const engine::Ref<CreatureBase>& entry) {
    const CreatureBase* creature = entry.Get();
    return !creature || &creature->gameObject() == leaving;
  });
  return true;
}

bool StrikeableCreature(const CreatureBase* creature) {
  return creature && creature->gameObject().activeInHierarchy() && creature->isLive;
}

}  // namespace dv
