#pragma once
// The bank's ten trades. A component of the game scene on the object tagged
// "BlueprintDatabase", rebuilt with every game scene and never saved. The bank
// window takes the first row whose item id matches.
#include <vector>

#include "engine/core/Component.h"
#include "game/data/BankItem.h"

namespace dv {

class BankItemDatabase : public engine::Behaviour {
 public:
  static constexpr int kTradeCount = 10;

  std::vector<BankItem> blueprints;

  void Start() override;
};

}  // namespace dv
