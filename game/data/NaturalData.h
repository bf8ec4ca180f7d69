#pragma once
// A saved thing that is only an id at a position: a planted tree, a farm plot, a
// placed torch or explosive, a faction warrior.
#include "engine/json/Json.h"
#include "engine/math/Mathf.h"

namespace dv {

struct NaturalData {
  int itemID = -1;  // a natural-object, item or creature id, by the list that holds it
  engine::Vector3 pos{0, 0, 0};

  NaturalData() = default;
  NaturalData(int id, engine::Vector3 pos) : itemID(id), pos(pos) {}
};
DV_JSON_RECORD(NaturalData, itemID, pos)

}  // namespace dv
