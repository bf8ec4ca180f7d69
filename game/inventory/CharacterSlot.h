#pragma once
// One equipment slot: 0 the chestplate, 1 the boots. It owns the worn piece, draws
// it (outline, icon, durability bar, the main screen's warning icon) and takes the
// drags that put pieces on and off. Children: outline (0), icon (1), bar (2).
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/data/Item.h"

namespace dv {

class DVSystem;

class CharacterSlot : public engine::Behaviour,
                      public engine::IDragHandler,
                      public engine::IDropHandler,
                      public engine::IEndDragHandler {
 public:
  DVSystem* DV = nullptr;
  int slotNumber = 0;
  Item item;
  engine::Image* itemImage = nullptr;
  engine::Image* baseImage = nullptr;
  engine::Image* durBar = nullptr;

  void Awake() override;
  void Start() override;

  void RenewalSlot();
  // Removed without a drop; its bonus goes with it.
  void DeleteItem();
  // Worn on loading: shown, with its bonus.
  void ForceSetSlot(Item piece);
  // One durability lost under a wearing hurt; at 0 the piece breaks.
  void SetDurability();
  void ForceEndDrag();
  void ShowSetDurUI(bool show);
  bool IsEmpty() const { return item.itemType == Item::ItemType::None; }
  Item::ItemType Accepts() const { return slotNumber == 0 ? Item::ItemType::Chest : Item::ItemType::Shoes; }

  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnDrop(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;

 private:
  void TakeChildren();
  void TakeBack();
};

}  // namespace dv
