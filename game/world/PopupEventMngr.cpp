#include "game/world/PopupEventMngr.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"

namespace dv {
namespace {

// The draws give up after this many and the candidates are then scanned in order.
constexpr int kDrawLimit = 10000;

bool AboveGround(int x, int z) {
  const auto hit = engine::Physics::Raycast({static_cast<float>(x), 5.0f, static_cast<float>(z)}, {0, -1, 0}, 6.0f);
  return hit && hit->collider && hit->tag() == "DIRT";
}

}  // namespace

void PopupEventMngr::Start() { DV = engine::OnTagged<DVSystem>("GameManager"); }

void PopupEventMngr::CallStartPopupEvent() {
  if (onPopup || eventing || IsRoutineRunning("CountingEvent")) return;
  if (engine::Random::Range(0, 101) < eventPer) StartRoutine("CountingEvent", CountingEvent());
}

engine::Routine PopupEventMngr::CountingEvent() {
  co_await engine::Seconds{engine::Random::Range(5.0f, 100.0f)};
  // The supply-box offer comes with the field events.
}

std::optional<engine::Vector3> PopupEventMngr::SearchPosOutCamera(bool emptyCheck) const {
  const engine::Vector3 player = DV && DV->playerTr ? DV->playerTr->position() : engine::Vector3(0.0f);
  const int px = engine::RoundToInt(player.x), pz = engine::RoundToInt(player.z);
  for (int attempt = 0; attempt < kDrawLimit; ++attempt) {
    int x = 0, z = 0;
    if (engine::Random::Range(0, 101) < 50) {
      const int a = engine::Random::Range(11, 20);
      const int s = engine::Random::Range(0, 101);
      z = engine::Random::Range(pz - 20, pz + 20);
      x = s < 50 ? px + a : px - a;
    } else {
      x = engine::Random::Range(px - 20, px + 20);
      const int a = engine::Random::Range(11, 20);
      const int s = engine::Random::Range(0, 101);
      z = s < 50 ? pz + a : pz - a;
    }
    if (!emptyCheck || AboveGround(x, z)) return engine::Vector3(x, 0, z);
  }
  for (int a = 11; a < 20; ++a)
    for (int along = -20; along < 20; ++along)
      for (const auto& [x, z] : {std::pair{px + a, pz + along}, std::pair{px - a, pz + along},
                                 std::pair{px + along, pz + a}, std::pair{px + along, pz - a}})
        if (AboveGround(x, z)) return engine::Vector3(x, 0, z);
  return std::nullopt;
}

engine::Routine PopupEventMngr::StateEvent_CaveLight() { co_return; }

engine::Routine PopupEventMngr::StateEvent_AddCaveTime() { co_return; }

void PopupEventMngr::StateEvent_OffCaveLight() {}

}  // namespace dv
