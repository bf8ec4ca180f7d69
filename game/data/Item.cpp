/*
 * Builds an item from its row's columns and looks up its icon and model by itemName. An item
 * starts whole, with current hit points and durability equal to their maximums. The name is the
 * resource key, so a language change touches only the description and the ingredient text.
 */
#include "game/data/Item.h"

#include <utility>

namespace dv {

Item::Item(std::string name, int id, std::string desc, int value, int update, ItemType type, bool install, bool hit,
           bool plural, float power, float speed, float range, float maxHp, float dur, float elec, std::string act)
    : itemName(std::move(name)),
      itemID(id),
      itemDesc(std::move(desc)),
      itemValue(value),
      updateID(update),
      itemType(type),
      canInstall(install),
      hittable(hit),
      plural(plural),
      itemPower(power),
      itemSpeed(speed),
      itemRange(range),
      hp(maxHp),
      curHp(maxHp),
      durability(dur),
      curDur(dur),
      elecPower(elec),
      itemAct(std::move(act)) {
  SetSpriteImg();
  SetItemModel();
}

// A miss leaves itemIcon as it was, which is empty for an item still under construction.
void Item::SetSpriteImg() {
  // The sheet answers by exact name, which is the first sprite of that name.
  if (engine::SpritePtr sprite = engine::Resources::LoadSprite("Item_Icon", itemName)) itemIcon = std::move(sprite);
}

void Item::SetItemModel() {
  itemModel = engine::Resources::LoadModel("ItemOBJ/" + itemName);
  if (!itemModel) itemModel = engine::Resources::LoadModel("DroppedItem");
}

void Item::ChangeLanguage(std::string desc) { itemDesc = std::move(desc); }

void Item::ChangeLanguage(std::string desc, std::string act) {
  itemAct = std::move(act);
  itemDesc = std::move(desc);
}

}  // namespace dv
