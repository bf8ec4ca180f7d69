#include "game/building/workshops/Purifier.h"

namespace dv {

void Purifier::ForceSetValue(int dirty, int clean) {
  dirtyWater = dirty;
  cleanWater = clean;
}

}  // namespace dv
