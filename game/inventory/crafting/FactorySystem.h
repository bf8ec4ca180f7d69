#pragma once
// The factory's window (tag "FactorySystem"): one page of the first tiers of the
// defences and the workshops; its arrows are silent. Rebuilt with every game scene.
#include "game/inventory/crafting/RecipeWindow.h"

namespace dv {

class FactorySystem : public RecipeWindow {
 public:
  const std::vector<RecipePage*>& factoryChildPages() const { return craftChildPages; }

 protected:
  const std::vector<std::vector<int>>& PageLists() const override;
  bool HidesInventoryAtSetUp() const override { return true; }
};

}  // namespace dv
