/*
 * Gives objects their identity in the slot table: the constructor takes a freed slot before it
 * grows the table, and the destructor empties the slot and moves its generation on before offering
 * it for reuse.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace detail {
namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

std::vector<ObjectSlot>& ObjectSlots() {
  // Slot 0 is reserved so that index 0 with generation 0 means "no object".
  static std::vector<ObjectSlot> slots(1);
  return slots;
}

bool IsShown(const Object* object) {
  if (auto* go = dynamic_cast<const GameObject*>(object)) return go->activeInHierarchy();
  // Asked before the plain component case, which a behaviour would also match, losing its enabled
  // flag.
  if (auto* behaviour = dynamic_cast<const Behaviour*>(object)) return behaviour->isActiveAndEnabled();
  if (auto* component = dynamic_cast<const Component*>(object)) return component->gameObject().activeInHierarchy();
  return false;
}
}  // namespace detail

Object::Object() {
  auto& slots = detail::ObjectSlots();
  auto& free = detail::FreeSlots();
  if (!free.empty()) {
    index_ = free.back();
    free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index_].object = this;
  generation_ = slots[index_].generation;
}

Object::~Object() {
  auto& slots = detail::ObjectSlots();
  auto& slot = slots[index_];
  slot.object = nullptr;
  // Skips 0 on wrapping, as that marks an empty handle: 4294967295 is followed by 1.
  if (++slot.generation == 0) slot.generation = 1;
  detail::FreeSlots().push_back(index_);
}

}  // namespace engine
