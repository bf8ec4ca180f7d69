#pragma once
// The recipe rules every window that turns items into other items shares: which
// recipes make a product, how often the carried items make one, whether a recipe
// can be made, and taking its ingredients. ConfirmCraft sits on the inventory's
// object (tag "Inventory") and keeps no state between calls; rebuilt with every
// game scene.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/BlueprintDatabase.h"

namespace dv {

class Inventory;

// How often the recipes of `productId` fit the tally `ids` / `counts`. The tally is
// a working copy, used up while counting and shared by all of the product's
// recipes, so the last recipe in table order decides; 0 without any recipe.
int MakeableCount(const BlueprintDatabase& table, int productId, std::vector<int> ids, std::vector<int> counts);

// How often one recipe's `ingredients` in their `amount`s fit the tally `ids` /
// `counts`: the least over its ingredients, the tally used up while counting;
// 0 for a recipe without ingredients. The workshops count their offers with it.
int MakeableTimes(const std::vector<int>& ingredients, const std::vector<int>& amount, std::vector<int>& ids,
                  std::vector<int>& counts);

// The start every making window shares, tested on what is carried now, since the
// count on show may be stale (a tool broke, coins went at the bank): below 1 it
// sounds the error and calls `refresh`, with a full bag it shows message 1, false
// either way; otherwise the product is in the bag and the press sounds.
bool BeginMaking(Inventory& inventory, const std::function<int()>& makeable, int productId,
                 const std::function<void()>& refresh);

// Whether `productId` is the product of some recipe of the table.
bool HasRecipe(const BlueprintDatabase& table, int productId);

class ConfirmCraft : public engine::Behaviour {
 public:
  Inventory* inventory = nullptr;
  BlueprintDatabase* blueprintDatabase = nullptr;
  bool operateCrafting = false;

  void Awake() override;

  // Every ingredient of the product's recipes is carried in at least its amount.
  // A product without a recipe does not pass: passing would make it from nothing.
  bool ConfirmCrafting(int id);
  // Takes the ingredients of the product's recipes; the caller tested them.
  void DeletInventoryItem(int id);
  // The first repair recipe of item `id`, -1 when it has none.
  int RepairIndexCheck(int id);
  // ConfirmCrafting's test on repair recipe `index`; false for an index out of the table.
  bool RepairConfirmCrafting(int index);
  void RepairDeletInventoryItem(int id);

 private:
  bool Find();
  bool Carried(const std::vector<int>& ingredients, const std::vector<int>& amount);
};

}  // namespace dv
