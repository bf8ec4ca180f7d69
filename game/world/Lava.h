#pragma once
// A lava pool of the field, tagged "LAVA" on the lava layer (12).
//
// So far the amount of lava; its warmth and refilling come with the field's own work.
#include "engine/core/Component.h"

namespace dv {

class Lava : public engine::Behaviour {
 public:
  float amount = 10;
  bool empty = false;

  // Takes `take` lava unless the pool is empty; whether anything was taken.
  bool DownLavaAmount(float take);
};

}  // namespace dv
