#pragma once
// A tent: a structure that may be the player's home.
//
// So far its leaving the field, which cancels the home there; sleeping and the
// home window come with the structures' own work.
#include "engine/core/Component.h"

namespace dv {

class Tent : public engine::Behaviour {
 public:
  // The tent leaves the field; when it was the home, the home is cancelled (message 9).
  void OffTent();
};

}  // namespace dv
