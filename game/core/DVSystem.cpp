#include "game/core/DVSystem.h"

#include "engine/core/World.h"
#include "game/building/HomeSystem.h"
#include "game/core/BalanceMngr.h"
#include "game/core/TimeMngr.h"
#include "game/data/ItemDatabase.h"

namespace dv {
namespace {

template <class T>
T* OnTagged(const char* tag) {
  engine::GameObject* holder = engine::FindWithTag(tag);
  return holder ? holder->GetComponent<T>() : nullptr;
}

}  // namespace

void DVSystem::Awake() {
  balanceMngr = OnTagged<BalanceMngr>("GameManager");
  timeMngr = OnTagged<TimeMngr>("GameManager");
  homeSystem = OnTagged<HomeSystem>("UIManager");
  database = OnTagged<ItemDatabase>("ItemDatabase");
}

}  // namespace dv
