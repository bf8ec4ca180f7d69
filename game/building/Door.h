#pragma once
// A door: a structure that turns and rusts, its rust shown by a warning sign.
//
// So far the rust state that a continued game restores and a repair clears; the
// rusting itself, opening and the door button come with the structures' own work.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class Door : public engine::Behaviour {
 public:
  bool rust = false;
  engine::Ref<engine::GameObject> warningUI;  // the rust warning above the door

  // The saved rust state of a continued game.
  void FirstSet(bool rusted);
  // A repair stroke at full hit points clears the rust.
  void RepairedDoor();
};

}  // namespace dv
