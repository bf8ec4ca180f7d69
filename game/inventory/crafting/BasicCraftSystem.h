#pragma once
// The hand-crafting panel of the inventory window (tag "BasicCraftSystem"): one
// page of four products, made wherever the player is. Rebuilt with every game scene.
#include "game/inventory/crafting/RecipeWindow.h"

namespace dv {

class BasicCraftSystem : public RecipeWindow {
 public:
  using RecipeWindow::SelectSlot;
  void SelectSlot(int slotNumer) { SelectSlot(0, slotNumer); }
  // The panel's one page.
  RecipePage* basicCraftChildPage() const { return craftChildPages.empty() ? nullptr : craftChildPages.front(); }

 protected:
  const std::vector<std::vector<int>>& PageLists() const override;
};

}  // namespace dv
