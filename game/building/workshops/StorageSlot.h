#pragma once
// One of the 14 slots of the chest window: it draws slot `slotNumber` of the bound
// chest (icon, count, durability bar: its children 0, 1 and 2) and takes the
// pointer's presses, drags and drops. A drag from here shares the inventory's
// hand; drops of a chest item onto the bag are the bag slots' own.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Item.h"

namespace dv {

class Inventory;
class StorageSystem;

class StorageSlot : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IDropHandler,
                    public engine::IEndDragHandler {
 public:
  StorageSystem* storageSystem = nullptr;
  Inventory* inventory = nullptr;
  int slotNumber = 0;
  engine::Image* itemImage = nullptr;
  engine::Text* itemAmount = nullptr;
  int tempValue = 0;
  engine::Image* durBar = nullptr;

  void Awake() override;
  void Start() override;

  void RenewalSlot();
  // The hand goes back into this slot, whichever slot the drag began in.
  void ForceEndDrag();

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnDrop(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;

 private:
  bool Find();
  void TakeParts();
  Item* Own();
  // The hand joins this slot's stack; what does not fit stays in the hand.
  void MergeHand(Item& target, Item& hand);
  void TakeHandBack();
};

}  // namespace dv
