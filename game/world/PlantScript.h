#pragma once
// A sapling the player planted, tagged "TorchPlant": it grows into its tree.
//
// So far the sapling's ids and its instant growth; timed growth comes with the
// field's own work.
#include "engine/core/Component.h"

namespace dv {

class PlantScript : public engine::Behaviour {
 public:
  int itemID = -1;        // the sapling's own item
  int outputTreeID = -1;  // the natural tree it becomes
  int step = 0;           // 0 or 1
  bool grown = false;     // it has become its tree

  void CallChangeToTree(int id, int growStep);
  // The sapling becomes its tree at once.
  void JustChangeToTree();
};

}  // namespace dv
