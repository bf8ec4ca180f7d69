#pragma once
// What the hand-craft panel, the craft table's window and the factory's window
// share: a controller with one or more pages of product slots. Each slot shows its
// product and how often the carried items make it, darkened at 0; a press selects
// the product, and the make button makes one unit. The three families differ only
// in their page lists and a few rules, which each one's class states.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/Item.h"

namespace dv {

class Inventory;
class RecipePage;
class RecipeWindow;

// One product slot; its children are the icon (0), the count (1) and the dark cover (2).
class RecipeSlot : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  RecipeWindow* controller = nullptr;
  RecipePage* page = nullptr;
  int slotNumber = 0;
  Item item;
  bool operateCrafting = false;
  int operateAmount = 0;
  engine::Image* itemImage = nullptr;
  engine::Text* operAmountText = nullptr;
  engine::Image* blackImg = nullptr;

  // The parts are taken at creation, before the window's set-up fills the slot.
  void Awake() override { TakeParts(); }
  void TakeParts();
  void FirstSetSlotState();
  void ResetSlotState(int amount);
  void OnPointerDown(const engine::PointerEventData& eventData) override;
};

// A page of product slots: its children are the slots, in slot order.
class RecipePage : public engine::Behaviour {
 public:
  BlueprintDatabase* blueprintDatabase = nullptr;
  int thisPageIndex = 0;
  int slotCount = 12;
  std::vector<RecipeSlot*> outputSlots;
  std::vector<int> itemID;
  std::vector<int> tempinvenItems, tempinvenItemCount;

  void FirstSetAllSlots(const std::vector<int>& list, RecipeWindow& controller);
  // Recounts every slot that holds a product.
  void ConfirmCrafting();
  // The makeable count of one slot's product, counted on a fresh copy of the tally.
  int CountOf(const RecipeSlot& slot);
  static int SeekTheNumber(const std::vector<int>& amount);
};

class RecipeWindow : public engine::Behaviour {
 public:
  Inventory* inventory = nullptr;
  BlueprintDatabase* blueprintDatabase = nullptr;
  std::vector<engine::Ref<engine::GameObject>> slotsPageObjs;  // the page objects, in page order
  std::vector<RecipePage*> craftChildPages;
  int curPageIndex = 0;
  int curSlotIndex = 0;
  engine::Image* selectSlotImg = nullptr;
  bool selectingItem = false;
  int selectItemID = -1;
  engine::Ref<engine::GameObject> makingButton, notMakingButton;
  engine::Ref<engine::Text> pageNumber, tooltipNameText, tooltipText;
  bool settingCraftSystem = false;

  // The windows start shown so that this runs, then hide themselves.
  void Start() override;
  void OnEnable() override;

  void SelectSlot(int page, int slotNumer);
  void UnSelectSlot();
  void UpdateMakingButton();
  void ResetShowPage();
  void MakingItem();
  void LeftPageClick();
  void RightPageClick();

  RecipePage* CurrentPage() const;
  RecipeSlot* SelectedSlot() const;

 protected:
  // The product lists, one per page from page 0; pages past them stay empty.
  virtual const std::vector<std::vector<int>>& PageLists() const = 0;
  // Pages other than the first start hidden.
  virtual bool HidesOtherPages() const { return false; }
  virtual bool ArrowSound() const { return false; }
  // A worn piece that is an ingredient of an armour product is used up first.
  virtual bool UsesWornArmour() const { return false; }
  // The bag shown beside the window starts shown with it.
  virtual bool HidesInventoryAtSetUp() const { return false; }

 private:
  void SetUp();
  void TurnPage(int step);
  void TakeIngredients(int productId);
};

// The hand-craft, craft and factory families' names for the pages and slots.
class BasicCraftChildPage : public RecipePage {};
class BasicCraftSlot : public RecipeSlot {};
class CraftChildPage : public RecipePage {};
class CraftSlot : public RecipeSlot {};
class FactoryChildPage : public RecipePage {};
class FactorySlot : public RecipeSlot {};

}  // namespace dv
