#pragma once
// One action-bar or bag slot of the inventory: it owns the live item in it, draws
// it (icon, count, durability bar) and takes the pointer's presses, drags and drops.
// Its children are the icon (0), the count (1) and the durability bar (2).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Item.h"

namespace dv {

class DVSystem;
class Inventory;
class StorageSystem;

enum class SlotType { Action = 0, Inven = 1 };

class SlotScript : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IDropHandler,
                   public engine::IEndDragHandler {
 public:
  DVSystem* DV = nullptr;
  Inventory* inventory = nullptr;
  StorageSystem* storageSystem = nullptr;
  int slotNumber = 0;
  SlotType slotType = SlotType::Action;
  Item item;
  engine::Image* itemImage = nullptr;
  engine::Text* itemAmount = nullptr;
  int tempValue = 0;
  engine::Image* durBar = nullptr;

  void Awake() override;
  void Start() override;

  void RenewalSlot();
  // One unit (or `amount`) of a stackable item used; the last one empties the slot.
  void UseItem();
  void UseItem(int amount);
  // One durability lost; at 0 the item breaks.
  void SetDurability();
  void RestoreDurability();
  // The slot empties as a used-up stack does: tooltip, bag selection, action button.
  void Clear();
  // Half of a stack (rounded down) into the first free slot.
  void HalfItem();
  // After a drop onto it: this slot becomes the selected one.
  void ResetSelectslot();
  bool IsEmpty() const { return item.itemType == Item::ItemType::None; }

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnDrop(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;

 private:
  void TakeChildren();
  // The hand joins this slot's stack; what does not fit stays in the hand.
  void MergeHand(Item& hand);
  void DropEquipmentPiece();
  void DropChestItem();
  void DropInventoryItem();
  bool taken_ = false;
};

// Child `index` of a slot's object, by its component: a slot's parts in their order.
template <class T>
T* ChildComponent(const engine::GameObject& parent, size_t index) {
  const auto& children = parent.transform().children();
  return index < children.size() ? children[index]->gameObject().template GetComponent<T>() : nullptr;
}

// The fill and colour of a durability bar: shared by the bag and the equipment slots.
void DrawDurabilityBar(engine::Image* bar, const Item& item);
// Whether an item's durability is below the warning share.
bool FewDurability(const Item& item);
// The hand joins the stack `target` of the same stackable item, up to `cap`: a
// structure's hit points become the count-weighted average; what does not fit
// stays in the hand as a fresh unit of the target's values, else the hand
// empties. The total of the two, before the cap. Shared by the bag and the chest.
int MergeStack(Item& target, Item& hand, int cap);

}  // namespace dv
