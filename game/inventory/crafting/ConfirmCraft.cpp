/*
 * Matches recipes to products by item id and compares their ingredients with the inventory's
 * tally, the parallel lists `invenItems` and `invenItemCount`. The free functions count and start
 * a making; the class answers yes or no for a product or a repair and takes the ingredients. A
 * test rebuilds the tally before reading it, while the taking methods test nothing, so a caller
 * must confirm first and take afterwards. Ingredient and amount lists are read in pairs up to the
 * shorter one.
 */
#include "game/inventory/crafting/ConfirmCraft.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerFeedback.h"

namespace dv {

namespace {

bool Makes(const Blueprint& recipe, int productId) { return recipe.finalItem && recipe.finalItem->itemID == productId; }
bool Repairs(const Repairprint& recipe, int itemId) { return recipe.finalItem && recipe.finalItem->itemID == itemId; }

// Takes every ingredient of the recipes of `list` that `matches` accepts.
template <class Recipe, class Match>
void TakeIngredients(Inventory& inventory, const std::vector<Recipe>& list, Match matches) {
  // The loop does not stop at the first match: every recipe accepted by `matches` has its
  // ingredients taken, just as ConfirmCrafting demands that every recipe of a product be covered.
  for (const Recipe& recipe : list) {
    if (!matches(recipe)) continue;
    for (size_t i = 0; i < recipe.ingredients.size() && i < recipe.amount.size(); ++i)
      inventory.DeleteItems(recipe.ingredients[i], recipe.amount[i]);
  }
}

}  // namespace

int MakeableTimes(const std::vector<int>& ingredients, const std::vector<int>& amount, std::vector<int>& ids,
                  std::vector<int>& counts) {
  if (ingredients.empty()) return 0;
  int least = std::numeric_limits<int>::max();
  // Needs of 2 and 3 against counts of 7 and 6 give 3 and 2 times, so the result is 2. An
  // ingredient missing from the tally stays at 0 and brings the whole recipe to 0.
  for (size_t i = 0; i < ingredients.size() && i < amount.size(); ++i) {
    const int need = amount[i];
    int times = 0;
    for (size_t t = 0; t < ids.size() && t < counts.size(); ++t) {
      // A need of zero or less is skipped, since the subtraction below would never bring the count
      // under it and the loop would not end.
      if (ids[t] != ingredients[i] || need <= 0) continue;
      while (counts[t] >= need) {
        counts[t] -= need;
        ++times;
      }
    }
    least = std::min(least, times);
  }
  return least;
}

int MakeableCount(const BlueprintDatabase& table, int productId, std::vector<int> ids, std::vector<int> counts) {
  int makeable = 0;
  for (const Blueprint& recipe : table.blueprints)
    if (Makes(recipe, productId)) makeable = MakeableTimes(recipe.ingredients, recipe.amount, ids, counts);
  return makeable;
}

bool BeginMaking(Inventory& inventory, const std::function<int()>& makeable, int productId,
                 const std::function<void()>& refresh) {
  // The tally must be rebuilt before `makeable` is called, because that callback counts from the
  // inventory's lists.
  inventory.ResetInvenItemList();
  if (makeable() < 1) {
    feedback::Sound("ErrorSound");
    refresh();
    return false;
  }
  // The product goes in before the caller takes any ingredients, so a full bag ends the attempt
  // with nothing spent.
  if (!inventory.AddItem(productId)) {
    feedback::Message(1);
    return false;
  }
  feedback::Sound("ButtonDownSound");
  return true;
}

bool HasRecipe(const BlueprintDatabase& table, int productId) {
  return std::any_of(table.blueprints.begin(), table.blueprints.end(),
                     [productId](const Blueprint& recipe) { return Makes(recipe, productId); });
}

void ConfirmCraft::Awake() { Find(); }

// Prefers the Inventory on its own object and falls back to the tag. Every public test or taking
// calls this first, so none depends on Awake having run.
bool ConfirmCraft::Find() {
  if (!inventory) inventory = GetComponent<Inventory>();
  if (!inventory) inventory = engine::OnTagged<Inventory>("Inventory");
  if (!blueprintDatabase) blueprintDatabase = engine::OnTagged<BlueprintDatabase>("BlueprintDatabase");
  return inventory && blueprintDatabase;
}

// Tests each ingredient against the full tally without using it up, unlike MakeableTimes.
// `operateCrafting` serves as a per-ingredient "found" mark: an ingredient without an entry fails,
// and so does an entry below its amount, such as 2 carried where 3 are needed. An empty ingredient
// list passes.
bool ConfirmCraft::Carried(const std::vector<int>& ingredients, const std::vector<int>& amount) {
  for (size_t i = 0; i < ingredients.size() && i < amount.size(); ++i) {
    operateCrafting = false;
    for (size_t t = 0; t < inventory->invenItems.size() && t < inventory->invenItemCount.size(); ++t) {
      if (inventory->invenItems[t] != ingredients[i]) continue;
      if (inventory->invenItemCount[t] < amount[i]) return false;
      operateCrafting = true;
    }
    if (!operateCrafting) return false;
  }
  operateCrafting = false;
  return true;
}

bool ConfirmCraft::ConfirmCrafting(int id) {
  if (!Find()) return false;
  inventory->ResetInvenItemList();
  operateCrafting = false;
  // Tells a product whose recipes all passed from one that has no recipe, for which the loop
  // refuses nothing.
  bool found = false;
  for (const Blueprint& recipe : blueprintDatabase->blueprints) {
    if (!Makes(recipe, id)) continue;
    found = true;
    if (!Carried(recipe.ingredients, recipe.amount)) return false;
  }
  return found;
}

void ConfirmCraft::DeletInventoryItem(int id) {
  if (!Find()) return;
  TakeIngredients(*inventory, blueprintDatabase->blueprints, [id](const Blueprint& recipe) { return Makes(recipe, id); });
}

int ConfirmCraft::RepairIndexCheck(int id) {
  if (!Find()) return -1;
  const auto& prints = blueprintDatabase->repairPrints;
  for (size_t i = 0; i < prints.size(); ++i)
    if (Repairs(prints[i], id)) return static_cast<int>(i);
  return -1;
}

bool ConfirmCraft::RepairConfirmCrafting(int index) {
  // Find comes first because the size test reads through `blueprintDatabase`. The -1 of
  // RepairIndexCheck ends here as a plain false.
  if (!Find() || index < 0 || static_cast<size_t>(index) >= blueprintDatabase->repairPrints.size()) return false;
  inventory->ResetInvenItemList();
  operateCrafting = false;
  const Repairprint& recipe = blueprintDatabase->repairPrints[static_cast<size_t>(index)];
  return Carried(recipe.ingredients, recipe.amount);
}

void ConfirmCraft::RepairDeletInventoryItem(int id) {
  if (!Find()) return;
  TakeIngredients(*inventory, blueprintDatabase->repairPrints, [id](const Repairprint& recipe) { return Repairs(recipe, id); });
}

}  // namespace dv
