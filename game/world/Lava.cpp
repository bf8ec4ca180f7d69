#include "game/world/Lava.h"

namespace dv {

bool Lava::DownLavaAmount(float take) {
  if (empty) return false;
  amount -= take;
  if (amount <= 0) {
    amount = 0;
    empty = true;
  }
  return true;
}

}  // namespace dv
