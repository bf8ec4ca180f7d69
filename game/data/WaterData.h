/*
 * Pairs an amount with a frozen flag as one JSON record; a pool built from an amount alone starts
 * unfrozen.
 */
#pragma once
// A saved water pool.
#include "engine/json/Json.h"

namespace dv {

struct WaterData {
  float amount = 0;
  bool freeze = false;

  WaterData() = default;
  explicit WaterData(float amount) : amount(amount) {}
  WaterData(float amount, bool freeze) : amount(amount), freeze(freeze) {}
};
DV_JSON_RECORD(WaterData, amount, freeze)

}  // namespace dv
