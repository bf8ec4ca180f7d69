/*
 * Builds a repair recipe by moving its lists and text into place, and lets the cost text be
 * replaced later.
 */
#include "game/data/Repairprint.h"

#include <utility>

namespace dv {

Repairprint::Repairprint(std::vector<int> ingredients, std::vector<int> amount, Item* item, std::string act)
    : ingredients(std::move(ingredients)), amount(std::move(amount)), finalItem(item), itemAct(std::move(act)) {}

void Repairprint::ChangeLanguage(std::string act) { itemAct = std::move(act); }

}  // namespace dv
