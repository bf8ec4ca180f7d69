#pragma once
// The cooking of a campfire (item 46) or a grill (173): what lies in the fire is
// cooked at the structure's interval, the first time as soon as it falls in. On
// the fire's trigger volume, a child of the structure whose BuildItem gives the
// interval; lives as long as its pooled structure.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace dv {

class DroppedItem;

class Campfire : public engine::Behaviour {
 public:
  bool grillType = false;  // the grill's own results
  std::vector<engine::Ref<DroppedItem>> droppedItemList;
  bool cooking = false;
  float reloadTime = 1;  // replaced at the first frame by the structure's itemSpeed
  int dropItemLayer = 21;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine CheckState();
};

}  // namespace dv
