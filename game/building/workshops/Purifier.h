#pragma once
// A water purifier: a structure that turns dirty water into clean water.
//
// So far its two amounts, which a continued game restores; the purifying and its
// window come with the structures' own work.
#include "engine/core/Component.h"

namespace dv {

class Purifier : public engine::Behaviour {
 public:
  int dirtyWater = 0;
  int cleanWater = 0;

  void ForceSetValue(int dirty, int clean);
};

}  // namespace dv
