/*
 * Fills pages of slots with products, counts how often each can be made, and turns a press into a
 * selection and a making. Start runs the set-up once, which binds slots to their page and
 * controller and then hides the window; each later showing goes through OnEnable to ResetShowPage,
 * which recounts. A slot's press comes back to SelectSlot, and MakingItem works on what was
 * selected there. The make button depends on the slot's `operateCrafting`, so a recount has to
 * come before UpdateMakingButton.
 */
#include "game/inventory/crafting/RecipeWindow.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "game/core/DVSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/crafting/ConfirmCraft.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(show);
}
void SetShown(engine::Component* part, bool show) {
  if (part) part->gameObject().SetActive(show);
}

}  // namespace

// --- the slot ----------------------------------------------------------------------

void RecipeSlot::TakeParts() {
  // Fills only parts that are still null, so it can run from both Awake and the page's set-up,
  // whichever comes first.
  if (!itemImage) itemImage = ChildComponent<engine::Image>(gameObject(), 0);
  if (!operAmountText) operAmountText = ChildComponent<engine::Text>(gameObject(), 1);
  if (!blackImg) blackImg = ChildComponent<engine::Image>(gameObject(), 2);
}

void RecipeSlot::FirstSetSlotState() {
  if (itemImage) {
    itemImage->sprite = item.itemIcon;
    itemImage->gameObject().SetActive(true);
  }
  // Until the first recount the slot looks unmakeable: covered and without a number.
  SetShown(operAmountText, false);
  SetShown(blackImg, true);
}

void RecipeSlot::ResetSlotState(int amount) {
  operateAmount = amount;
  // An amount of 3 shows "3" and lifts the cover; 0 hides the number and darkens the icon.
  // UpdateMakingButton later reads this flag instead of counting again.
  operateCrafting = amount != 0;
  if (operateCrafting && operAmountText) operAmountText->text = std::to_string(amount);
  SetShown(operAmountText, operateCrafting);
  SetShown(blackImg, !operateCrafting);
}

void RecipeSlot::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
  // A slot not yet bound to a controller ignores the press, and one without a page counts as being
  // on page 0.
  if (controller) controller->SelectSlot(page ? page->thisPageIndex : 0, slotNumber);
}

// --- the page ----------------------------------------------------------------------

void RecipePage::FirstSetAllSlots(const std::vector<int>& list, RecipeWindow& controller) {
  if (!blueprintDatabase) blueprintDatabase = controller.blueprintDatabase;
  // Both lists are rebuilt from nothing, so filling a page again does not leave duplicates.
  outputSlots.clear();
  itemID.clear();
  const auto& children = transform().children();
  const ItemDatabase* table = blueprintDatabase ? blueprintDatabase->database : nullptr;
  for (int i = 0; i < slotCount && static_cast<size_t>(i) < children.size(); ++i) {
    RecipeSlot* slot = children[static_cast<size_t>(i)]->gameObject().GetComponent<RecipeSlot>();
    if (!slot) continue;
    slot->TakeParts();
    slot->controller = &controller;
    slot->page = this;
    slot->slotNumber = i;
    outputSlots.push_back(slot);
    // An item id doubles as its position in the item table, so it is checked against both ends of
    // the table before use. A slot past the end of the list fails the first test.
    const bool product = static_cast<size_t>(i) < list.size() && table && list[static_cast<size_t>(i)] >= 0 &&
                         static_cast<size_t>(list[static_cast<size_t>(i)]) < table->items.size();
    if (product) {
      itemID.push_back(list[static_cast<size_t>(i)]);
      slot->item = table->items[static_cast<size_t>(list[static_cast<size_t>(i)])];
      slot->FirstSetSlotState();
    } else {
      // An unused slot stays in `outputSlots`, so the slots after it keep their positions, but it
      // shows nothing.
      slot->item = Item();
      SetShown(slot->itemImage, false);
      SetShown(slot->operAmountText, false);
      SetShown(slot->blackImg, false);
    }
  }
}

int RecipePage::SeekTheNumber(const std::vector<int>& amount) {
  return amount.empty() ? 0 : *std::min_element(amount.begin(), amount.end());
}

// Reads the tally as it stands, so the caller must have run ResetInvenItemList; ConfirmCrafting
// and BeginMaking both do. MakeableCount receives copies, so the two member lists are not used up
// by the count.
int RecipePage::CountOf(const RecipeSlot& slot) {
  tempinvenItems = Inventory::instance ? Inventory::instance->invenItems : std::vector<int>{};
  tempinvenItemCount = Inventory::instance ? Inventory::instance->invenItemCount : std::vector<int>{};
  if (!blueprintDatabase || slot.item.itemType == Item::ItemType::None) return 0;
  return MakeableCount(*blueprintDatabase, slot.item.itemID, tempinvenItems, tempinvenItemCount);
}

void RecipePage::ConfirmCrafting() {
  // One rebuild serves all slots. Each slot is then counted as if it alone were made, so two
  // products sharing an ingredient may both show 1 when the bag holds enough for just one of them.
  if (Inventory::instance) Inventory::instance->ResetInvenItemList();
  for (RecipeSlot* slot : outputSlots)
    if (slot->item.itemType != Item::ItemType::None) slot->ResetSlotState(CountOf(*slot));
}

// --- the window --------------------------------------------------------------------

void RecipeWindow::Start() {
  if (!inventory) inventory = engine::OnTagged<Inventory>("Inventory");
  if (!blueprintDatabase) blueprintDatabase = engine::OnTagged<BlueprintDatabase>("BlueprintDatabase");
  SetUp();
}

void RecipeWindow::SetUp() {
  // The set-up runs once; a second pass would hide the window again.
  if (settingCraftSystem) return;
  craftChildPages.clear();
  const auto& lists = PageLists();
  for (size_t i = 0; i < slotsPageObjs.size(); ++i) {
    engine::GameObject* object = slotsPageObjs[i].Get();
    RecipePage* page = object ? object->GetComponent<RecipePage>() : nullptr;
    if (!page) continue;
    // The index follows the pages actually found, while the product list follows the object's
    // place. If object 1 has no RecipePage, object 2 becomes page 1 but still takes list 2.
    page->thisPageIndex = static_cast<int>(craftChildPages.size());
    page->blueprintDatabase = blueprintDatabase;
    page->FirstSetAllSlots(i < lists.size() ? lists[i] : std::vector<int>{}, *this);
    craftChildPages.push_back(page);
    if (HidesOtherPages() && i > 0) object->SetActive(false);
  }
  curPageIndex = 0;
  if (engine::Text* number = pageNumber.Get()) number->text = "1";
  SetShown(makingButton, false);
  // Set before the window hides itself, so the next OnEnable finds the pages ready. An OnEnable
  // that comes before Start does nothing.
  settingCraftSystem = true;
  if (HidesInventoryAtSetUp() && inventory) inventory->HideInventory();
  gameObject().SetActive(false);
}

void RecipeWindow::OnEnable() {
  if (settingCraftSystem) ResetShowPage();
}

// Returns null for an index outside the pages, including when there are none, so callers test the
// result.
RecipePage* RecipeWindow::CurrentPage() const {
  return curPageIndex >= 0 && static_cast<size_t>(curPageIndex) < craftChildPages.size()
             ? craftChildPages[static_cast<size_t>(curPageIndex)]
             : nullptr;
}

// Answers from `curSlotIndex` alone, which keeps its old value after a deselection. A result
// therefore does not mean that something is selected; callers check `selectingItem` too.
RecipeSlot* RecipeWindow::SelectedSlot() const {
  const RecipePage* page = CurrentPage();
  return page && curSlotIndex >= 0 && static_cast<size_t>(curSlotIndex) < page->outputSlots.size()
             ? page->outputSlots[static_cast<size_t>(curSlotIndex)]
             : nullptr;
}

void RecipeWindow::UnSelectSlot() {
  SetShown(selectSlotImg, false);
  SetShown(tooltipNameText.Get(), false);
  SetShown(tooltipText.Get(), false);
  selectingItem = false;
  UpdateMakingButton();
}

void RecipeWindow::UpdateMakingButton() {
  const RecipeSlot* slot = SelectedSlot();
  // Three conditions must hold: a live selection, an existing slot, and a last recount that was
  // not 0.
  const bool able = selectingItem && slot && slot->operateCrafting;
  SetShown(makingButton, able);
  SetShown(notMakingButton, !able);
}

void RecipeWindow::ResetShowPage() {
  // The selection is dropped first because `curSlotIndex` would otherwise point at the same
  // position on a different page.
  UnSelectSlot();
  // Pages are counted from 0 but shown from 1, so index 2 reads "3".
  if (engine::Text* number = pageNumber.Get()) number->text = std::to_string(curPageIndex + 1);
  RecipePage* page = CurrentPage();
  if (!page) return;
  page->gameObject().SetActive(true);
  page->ConfirmCrafting();
}

void RecipeWindow::SelectSlot(int page, int slotNumer) {
  // Done for every press, even one that is turned away below, so the bag's own selection is
  // cleared either way.
  if (inventory) {
    inventory->UnSelectInvenSlot();
    inventory->ShowTooltip(false);
  }
  // Only the page on show takes presses.
  if (page != curPageIndex) return;
  const RecipePage* shown = CurrentPage();
  const RecipeSlot* slot = shown && slotNumer >= 0 && static_cast<size_t>(slotNumer) < shown->outputSlots.size()
                               ? shown->outputSlots[static_cast<size_t>(slotNumer)]
                               : nullptr;
  // Pressing an empty slot works as a deselection. `curSlotIndex` and `selectItemID` keep their
  // old values, which is why `selectingItem` has to be cleared.
  if (!slot || slot->item.itemType == Item::ItemType::None) {
    SetShown(selectSlotImg, false);
    SetShown(tooltipNameText.Get(), false);
    SetShown(tooltipText.Get(), false);
    selectingItem = false;
    UpdateMakingButton();
    return;
  }
  curSlotIndex = slotNumer;
  selectingItem = true;
  // MakingItem uses this stored id for both the product it adds and the ingredients it takes.
  selectItemID = slot->item.itemID;
  if (selectSlotImg) {
    selectSlotImg->transform().SetPosition(slot->transform().position());
    selectSlotImg->gameObject().SetActive(true);
  }
  SetShown(tooltipNameText.Get(), true);
  SetShown(tooltipText.Get(), true);
  feedback::Sound("SelectSlotSound");
  if (engine::Text* text = tooltipText.Get()) text->text = slot->item.itemAct;
  if (engine::Text* text = tooltipNameText.Get()) text->text = slot->item.itemDesc;
  UpdateMakingButton();
}

void RecipeWindow::MakingItem() {
  RecipeSlot* slot = SelectedSlot();
  RecipePage* page = CurrentPage();
  if (!selectingItem || !slot || !page || !inventory || !blueprintDatabase) return;
  // The count is taken anew inside BeginMaking instead of trusting the number on the slot. If it
  // falls below 1, the second callback redraws the page and the button to match.
  if (!BeginMaking(
          *inventory, [&] { return page->CountOf(*slot); }, selectItemID,
          [&] {
            page->ConfirmCrafting();
            UpdateMakingButton();
          }))
    return;
  // Reached only once the product is in the bag. The recount that follows updates every slot,
  // since other products may share the ingredients just spent, and the selection stays so that
  // another press makes one more.
  TakeIngredients(selectItemID);
  page->ConfirmCrafting();
  UpdateMakingButton();
}

// MakingItem has already tested `inventory` and `blueprintDatabase`, which are used here without a
// check. As in ConfirmCraft, the ingredients of every recipe of the product are taken.
void RecipeWindow::TakeIngredients(int productId) {
  const ItemDatabase* table = blueprintDatabase->database;
  const Item::ItemType type = table && productId >= 0 && static_cast<size_t>(productId) < table->items.size()
                                  ? table->items[static_cast<size_t>(productId)].itemType
                                  : Item::ItemType::None;
  // The product's type picks the equipment slot to look in: 0 for a chest piece, 1 for shoes. With
  // -1 everything comes from the bag.
  const int wornSlot = type == Item::ItemType::Chest ? 0 : type == Item::ItemType::Shoes ? 1 : -1;
  CharacterWindow* equipment = inventory->characterWindow;
  for (const Blueprint& recipe : blueprintDatabase->blueprints) {
    if (!recipe.finalItem || recipe.finalItem->itemID != productId) continue;
    for (size_t i = 0; i < recipe.ingredients.size() && i < recipe.amount.size(); ++i) {
      int amount = recipe.amount[i];
      // The tally counted the worn piece, which the bag's taking never reaches.
      if (UsesWornArmour() && wornSlot >= 0 && equipment) {
        // The slot is read again for each ingredient, because a deletion in an earlier round may
        // have changed what is worn.
        const CharacterSlot* worn = equipment->SlotAt(wornSlot);
        if (worn && worn->item.itemID == recipe.ingredients[i] && amount > 0) {
          equipment->CallDeleteItem(wornSlot);
          // The worn piece covers one unit: an amount of 3 leaves 2 for the bag, and an amount of
          // 1 leaves 0.
          --amount;
        }
      }
      inventory->DeleteItems(recipe.ingredients[i], amount);
    }
  }
}

void RecipeWindow::TurnPage(int step) {
  const int pages = static_cast<int>(craftChildPages.size());
  // Without pages the remainder below would divide by zero.
  if (pages == 0) return;
  // The old page must be hidden while `curPageIndex` still points at it; ResetShowPage shows the
  // new one.
  if (RecipePage* page = CurrentPage()) page->gameObject().SetActive(false);
  // A remainder in C++ keeps the sign of the dividend, so the page count is added before the
  // second one. With 4 pages, going left from 0 gives -1, then 3; going right from 3 gives 0.
  curPageIndex = ((curPageIndex + step) % pages + pages) % pages;
  if (ArrowSound()) feedback::Sound("OpenWindowSound");
  ResetShowPage();
}

void RecipeWindow::LeftPageClick() { TurnPage(-1); }
void RecipeWindow::RightPageClick() { TurnPage(1); }

}  // namespace dv
