#pragma once
// A sapling the player planted, tagged "TorchPlant": in the field it grows in two
// steps into the tree it was planted for, or at once when the player tends it.
// On the sapling structure; the structure manager places it and saves its step.
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace dv {

class PlantScript : public engine::Behaviour {
 public:
  int itemID = -1;        // the sapling's own item
  int outputTreeID = -1;  // the natural tree it becomes
  int step = 0;           // 0 small, 1 grown to double size
  bool grown = false;     // it has become its tree

  // Showing starts a sapling small; CallChangeToTree comes after it.
  void OnEnable() override;

  // Sets the tree and the step (a saved one in a continued game) and, in the
  // field, starts growing; saplings in a side zone stay saplings.
  void CallChangeToTree(int id, int stepNumber);
  // The sapling becomes its tree at once.
  void JustChangeToTree();

 private:
  engine::Routine ChangeToTree();
  void BecomeTree();
};

}  // namespace dv
