#pragma once
// A saved item: an inventory slot or a chest place in a save slot's record.
#include "engine/json/Json.h"

namespace dv {

struct ItemData {
  int itemID = -1;  // -1: an empty slot or place
  int value = 0;    // count in the stack
  float curHp = 0;
  float curDur = 0;

  ItemData() = default;
  ItemData(int id, int count, float hp, float dur) : itemID(id), value(count), curHp(hp), curDur(dur) {}
};
DV_JSON_RECORD(ItemData, itemID, value, curHp, curDur)

}  // namespace dv
