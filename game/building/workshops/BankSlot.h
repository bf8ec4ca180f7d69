#pragma once
// One offer of the bank window: the item's icon with the units per trade, the
// price, and a dark cover while the trade is not possible. A release of the
// pointer on it trades.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv {

class BankChildPage;
class BankSystem;

class BankSlot : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  BankSystem* bank = nullptr;
  BankChildPage* bankChildPage = nullptr;
  int slotNumber = 0;
  int itemID = 0;
  bool operate = false;
  engine::Text* moneyAmount = nullptr;    // "Money/Coin_Amount"
  engine::Image* sourceImage = nullptr;   // "Item_Icon"
  engine::Text* sourceAmount = nullptr;   // "Item_Icon/Item_Amount"
  engine::Image* blackImg = nullptr;      // "BlackIcon"

  // The parts are taken at creation, before the window fills its page.
  void Awake() override;
  void FirstSetSlotState(int amount, int money);
  void ResetSlotState(bool possible);
  // The press is taken so that its release comes back here; the trade is on the release.
  void OnPointerDown(const engine::PointerEventData&) override {}
  void OnPointerUp(const engine::PointerEventData& eventData) override;
};

}  // namespace dv
