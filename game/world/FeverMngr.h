#pragma once
// The fever side zone far east of the field. Set in the scene, reached through DV.
//
// So far where the player stood when entering it, which a save keeps instead of a
// spot inside the zone, and the least of leaving it; entering and the zone's
// contents come with the zones' own work.
#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace dv {

class FeverMngr : public engine::Behaviour {
 public:
  engine::Vector3 tempEnterPosition{0.0f};

  // Back to the field; with `playerMove` the player is placed where it entered.
  void GoOutFeverZone(bool playerMove);
};

}  // namespace dv
