#pragma once
// The craft table's window (tag "CraftSystem"): four pages of tools, armour and
// small structures, turned with sounding arrows; a worn armour piece that is an
// ingredient is used before a copy in the bag. Rebuilt with every game scene.
#include "game/inventory/crafting/RecipeWindow.h"

namespace dv {

class CraftSystem : public RecipeWindow {
 protected:
  const std::vector<std::vector<int>>& PageLists() const override;
  bool HidesOtherPages() const override { return true; }
  bool ArrowSound() const override { return true; }
  bool UsesWornArmour() const override { return true; }
};

}  // namespace dv
