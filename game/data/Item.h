#pragma once
// An item: a row of the item table, and also the live thing in a slot, on the
// ground or in a chest, which is always a fresh copy made from its row's columns
// with its own count, hit points and durability.
#include <string>

#include "engine/resources/Resources.h"

namespace dv {

struct Item {
  enum class ItemType : int {
    None = 0,
    Chest = 1,
    Shoes = 2,
    Weapon = 3,
    Axe = 4,
    Pickax = 5,
    Wrench = 6,
    Hammer = 7,
    Drill = 8,
    Fishingrod = 9,
    Structure = 10,
    Seed = 11,
    Resource = 12,
    Bowl = 13,
    Food = 14,
    Water = 15,
    Medicine = 16,
    Flower = 17,
    Consumable = 18,
  };

  std::string itemName;  // icon sprite and model file name; never shown
  int itemID = -1;       // -1: an empty slot
  std::string itemDesc;  // display name
  engine::SpritePtr itemIcon;
  engine::ModelPtr itemModel;
  int itemValue = 0;  // the stack count of a live item
  int updateID = -1;  // next upgrade or cooked form; -1 none; 0 the locked last step of a chain
  ItemType itemType = ItemType::None;
  bool canInstall = false;
  bool hittable = false;
  bool plural = false;  // stacks up to 99
  float itemPower = 0;
  float itemSpeed = 0;
  float itemRange = 0;
  float hp = 0;  // maximum hit points, or what the kind makes of it
  float curHp = 0;
  float durability = 0;  // -1 never wears; -2 marks the power-tower steps
  float curDur = 0;
  float elecPower = 0;
  std::string itemAct;  // ingredient text; empty for items nobody makes

  // The empty item: what an empty slot holds.
  Item() = default;
  Item(std::string name, int id, std::string desc, int value, int update, ItemType type, bool install, bool hit,
       bool plural, float power, float speed, float range, float maxHp, float dur, float elec, std::string act);

  void SetSpriteImg();
  void SetItemModel();
  void ChangeLanguage(std::string desc);
  void ChangeLanguage(std::string desc, std::string act);
};

}  // namespace dv
