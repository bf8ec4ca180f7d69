#pragma once
// A saved placed structure or sapling.
#include "engine/json/Json.h"
#include "engine/math/Mathf.h"

namespace dv {

struct BuildData {
  int itemID = -1;  // the structure's item id; for a sapling the natural object it grows into
  engine::Vector3 pos{0, 0, 0};
  float hp = 0;    // current hit points; for a sapling its growth step
  int numA = 0;    // a door's rust state, the purifier's dirty water
  int numB = 0;    // the purifier's clean water
  float yAxis = 0;  // a door's rotation about the vertical axis, in degrees

  BuildData() = default;
  BuildData(int id, engine::Vector3 pos) : itemID(id), pos(pos) {}
  BuildData(int id, engine::Vector3 pos, float hp) : itemID(id), pos(pos), hp(hp) {}
  // A door. Pass the rotation as a real: a whole-number literal picks the purifier's form below.
  BuildData(int id, engine::Vector3 pos, float hp, int rust, float y)
      : itemID(id), pos(pos), hp(hp), numA(rust), yAxis(y) {}
  // The purifier.
  BuildData(int id, engine::Vector3 pos, float hp, int A, int B) : itemID(id), pos(pos), hp(hp), numA(A), numB(B) {}
};
DV_JSON_RECORD(BuildData, itemID, pos, hp, numA, numB, yAxis)

}  // namespace dv
