#pragma once
// One tab of the bank window (0 Sell, 1 Buy): its children are the offers, in slot
// order, and it tells which of them can be traded now.
#include <vector>

#include "engine/core/Component.h"
#include "game/data/BankItemDatabase.h"

namespace dv {

class BankSlot;
class DVSystem;

class BankChildPage : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  BankItemDatabase* bankItemDatabase = nullptr;
  int thisPageIndex = 0;
  std::vector<BankSlot*> outputSlots;

  void FirstSetAllSlots(const std::vector<int>& list);
  // Re-tests every slot of the page.
  void ConfirmCrafting();
  // The first tally entry of `id` holds a whole trade of it.
  bool ConfirmApiece(int id);
  // The first row of the table for `id`, or none.
  const BankItem* RowOf(int id) const;
  // Whether `slot`'s trade is possible now; the sell page reads the tally as it was last rebuilt.
  bool Possible(const BankSlot& slot);

 private:
  bool Find();
};

}  // namespace dv
