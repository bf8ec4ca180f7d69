#pragma once
// The purifier's two products. A component of the game scene on the object tagged
// "BlueprintDatabase", rebuilt with every game scene and never saved.
#include <vector>

#include "engine/core/Component.h"
#include "game/data/ItemDatabase.h"
#include "game/data/PurifierItem.h"

namespace dv {

class PurifierDatabase : public engine::Behaviour {
 public:
  static constexpr int kProductCount = 2;

  std::vector<PurifierItem> blueprints;
  ItemDatabase* database = nullptr;  // the item table, found by its tag at start-up

  // Needs the item table complete: every product is its row, taken by id.
  void Start() override;
};

}  // namespace dv
