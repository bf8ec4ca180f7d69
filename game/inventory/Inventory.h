#pragma once
// The player's item store: 28 slots, the first 7 the action bar (the selected one
// is the held item), the other 21 the bag; stackable items stack up to 99 per
// slot. It also keeps the tally of owned items for the recipe windows, the
// player's hands on the slots (selection, drag and drop, split, the backup slot)
// and its share of the save. One per game scene (tag "Inventory"), reached as
// Inventory::instance; rebuilt with every game scene.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Item.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/SlotScript.h"

namespace dv {

class Btn_Action;
class CharacterWindow;
class DVSystem;
class GetItemIcon;

class Inventory : public engine::Behaviour {
 public:
  static constexpr int kSlotCount = 28;
  static constexpr int kActionSlots = 7;
  static constexpr int kPickupIcons = 5;

  static inline Inventory* instance = nullptr;

  DVSystem* DV = nullptr;
  CharacterWindow* characterWindow = nullptr;
  Btn_Action* btn_Action = nullptr;
  ItemDatabase* database = nullptr;  // the item table, found by its tag
  engine::Ref<engine::GameObject> mainInventory;
  engine::Ref<engine::GameObject> actionSlotGroup, mainSlotGroup;
  std::vector<SlotScript*> slotScripts;
  engine::Ref<engine::GameObject> draggedItemObj;
  engine::Image* draggedItemImg = nullptr;
  engine::Ref<engine::Text> tooltipText;
  engine::Image* selectInvenSlotImg = nullptr;
  bool selectingInvenItem = false;
  int selectInvenSlotIndex = 0;
  engine::Image* selectActSlotImg = nullptr;
  int selectActSlotIndex = 0;
  bool draggingItem = false;
  Item draggedTempItem;
  int indexOfDraggedItem = 0;
  bool succeedMove = false;
  engine::RectTransform* canvasTr = nullptr;
  engine::RectTransform* dragImgTr = nullptr;
  bool emptyInven = true;  // a slot may be free: a hint, not a count
  std::optional<Item> backupItem;
  engine::Image* backupItemImg = nullptr;
  engine::Text* backupItemAmount = nullptr;
  std::vector<int> invenItems, invenItemCount;  // the tally: ids, and their counts
  engine::Ref<engine::GameObject> itemIconGroup;
  std::array<GetItemIcon*, kPickupIcons> getItemIcons{};
  engine::Vector3 eatItemIconPos{0, -45, 0};
  int eatItemIndex = 0;
  float durFewAmount = 0.4f;
  engine::Color muchDurColor{0.35f, 0.85f, 0.35f}, fewDurColor{0.9f, 0.25f, 0.2f};
  int number99 = 99;  // the stack cap

  void Awake() override;
  // After the slots, the item table, the player's set-up and the equipment window:
  // a continued game's slots, or a new game's start items.
  void Start() override;

  Item& HeldItem() { return SlotItem(selectActSlotIndex); }
  Item& SlotItem(int slot) { return slotScripts.at(static_cast<size_t>(slot))->item; }

  // Placing.
  bool AddItem(int id);
  bool AddDropItem(Item item);
  bool AddItems(int id, int amount);
  bool AddItems(int id, int amount, int slot);
  bool AddExistingItem(Item item);
  bool AddItemAtEmptySlot(Item item);
  bool CheckItemExist(int id) const;
  bool CheckItemExist(int id, Item item);
  bool CheckStructItemExist(int id, Item item);
  void CheckManyItemExist(int id, Item item);
  void CheckManyStructItemExist(int id, Item item);

  // Taking away.
  void DeleteItem(int slot);
  void DeleteItems(int id, int amount);
  void CallUseItem(int slot);
  void CallUseItem(int slot, int amount);
  void ChangeItem(int id);
  void DropItemOnCampfire();
  void DropAllActSlotItems();
  void DurabilityDown();
  void DurabilityRestore();

  void RenewalEmptyInven();
  void ResetInvenItemList();
  void SaveAll();
  void LoadAll();
  void SetEatItemIcon();
  void ShowEatItemIcon(const Item& item);
  void HideInventory();
  // A developer's fill: called by tests only.
  void AddAllItem();
  void UserTest() {}

  // The player's hands on the slots.
  void SelectActionSlot(int slot);
  void SelectInvenSlot(int slot);
  void UnSelectInvenSlot();
  void LeftArrowClick();
  void RightArrowClick();
  void ShowDraggedItem(Item item, int source);
  void CloseDraggedItem();
  void CallHalfItem();
  void DeleteItem();
  void RenewalBackupSlot();
  void ReviveBackupSlot();
  void ShowTooltip(bool show);
  // A piece in hand goes back where it came from (its window closes).
  void ReturnDraggedItem();

  // A fresh copy of the table's row `id`, or none for an id the table lacks.
  std::optional<Item> CopyOfRow(int id);
  void RefreshActButton();

 private:
  void FindDatabase();
  void TakeSlots();
  void AddStartItems();
  engine::Routine ShowDragging();
};

}  // namespace dv
