#pragma once
// A bank trade: coins for a bundle of one item, and (when sold) a bundle for coins.
namespace dv {

struct BankItem {
  int sellAmount = 0;  // coins the player receives for handing over `amount` of the item
  int buyAmount = 0;   // coins the player pays for `amount` of the item; -1: the bank does not sell it
  int finalItemID = 0;
  int amount = 0;  // items per trade

  BankItem() = default;
  BankItem(int sellAmount, int buyAmount, int id, int amount)
      : sellAmount(sellAmount), buyAmount(buyAmount), finalItemID(id), amount(amount) {}
};

}  // namespace dv
