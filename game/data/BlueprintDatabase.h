#pragma once
// What the player can make at a workbench and what a worn item costs to repair.
// A component of the game scene (tag "BlueprintDatabase"), rebuilt with every game
// scene and never saved. Every product occurs once in each list, so a recipe is
// found by scanning for the row whose product has the wanted item id.
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Blueprint.h"
#include "game/data/ItemDatabase.h"
#include "game/data/Repairprint.h"

namespace dv {

class BlueprintDatabase : public engine::Behaviour {
 public:
  static constexpr int kBlueprintCount = 92;
  static constexpr int kRepairprintCount = 33;

  std::vector<Blueprint> blueprints;
  std::vector<Repairprint> repairPrints;
  ItemDatabase* database = nullptr;  // the item table, found by its tag at start-up

  // Needs the item table complete: every product is its row, taken by id.
  void Start() override;

  // Repair texts rebuilt from the translated names of their ingredients.
  void ChangeLanguage();
};

}  // namespace dv
