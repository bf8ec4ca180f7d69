#pragma once
// A portal between the field and a side zone. Every portal object carries one;
// its kind says which way it leads. Its trigger stays off for 1.5 s each time it
// is shown, so a portal that appears under the player does not take the player
// at once, and goes off as soon as it is hidden.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class SphereCollider;
}

namespace dv {

class EventZonePortal : public engine::Behaviour {
 public:
  enum class WormholeType { EntranceFeverZone = 0, ExitFeverZone = 1, EntranceCaveZone = 2, ExitCaveZone = 3 };

  engine::SphereCollider* sphereCollider = nullptr;
  WormholeType wormholeType = WormholeType::EntranceFeverZone;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void IntoTheWormhole();

 private:
  engine::Routine EnableCollider();
};

}  // namespace dv
