#pragma once
// One offer of the laboratory window: the product's icon (child 0), its count
// (child 1) and the dark cover (child 2) while none can be made.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Item.h"

namespace dv {

class Laboratory;

class LaboratorySlot : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  Laboratory* laboratory = nullptr;
  int slotNumber = 0;
  const Item* item = nullptr;  // the product's row of the item table
  std::string buyMoneyAmount;
  bool operate = false;
  int operateAmount = 0;
  engine::Image* itemImage = nullptr;
  engine::Text* operAmountText = nullptr;
  engine::Image* blackImg = nullptr;

  // The parts are taken at creation, before the window's set-up uses them.
  void Awake() override;
  void FirstSetSlotState(int buyMoney);
  void ResetSlotState(int amount);
  void OnPointerDown(const engine::PointerEventData& eventData) override;
};

}  // namespace dv
