#pragma once
// One product of the purifier window: its icon (child 0), how many the clean
// water and the carried containers make (child 1), and a dark cover (child 2)
// while none can be made.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Item.h"

namespace dv {

class PurifierSystem;

class PurifierSlot : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  PurifierSystem* purifierSystem = nullptr;
  int slotNumber = 0;
  const Item* item = nullptr;  // the product's row of the item table, not a copy
  bool operate = false;
  int operateAmount = 0;
  engine::Image* itemImage = nullptr;
  engine::Text* operAmountText = nullptr;
  engine::Image* blackImg = nullptr;

  // The parts are taken at creation, before the window fills the slots.
  void Awake() override;
  void FirstSetSlotState();
  void ResetSlotState(int amount);
  void OnPointerDown(const engine::PointerEventData& eventData) override;
};

}  // namespace dv
