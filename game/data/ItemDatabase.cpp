/*
 * Keeps the items as one compile-time table and builds the live list from it when the component
 * starts. Start registers the item resources, turns each row into an Item, instantiates each model
 * to take its mesh, and then swaps in translated texts when the language index is not 0. The lists
 * of items, instances and meshes share one index, the item id, which a compile-time check ties to
 * the row order. Translation uses two mappings: NameRow finds the sheet row of a name, while
 * PatternOf and FillPattern rebuild the ingredient text.
 */
#include "game/data/ItemDatabase.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameMngr.h"
#include "game/data/ItemResources.h"
#include "game/localisation/Language.h"

namespace dv {
namespace {

using T = Item::ItemType;

// name, id, display name, value, next step, type, installable, hittable, stackable,
// power, speed, range, max hp, durability, power use, ingredient text
// clang-format off
constexpr ItemDatabase::Row kRows[] = {
    {"Plant", 0, "Tree Plant", 1, -1, T::Seed, true, false, true, 0, 0.5, 0, 50, -1, 0, ""},
    {"Plant", 1, "Tree Plant", 1, -1, T::Seed, true, false, true, 0, 0.5, 1, 50, -1, 0, ""},
    {"Plant", 2, "Tree Plant", 1, -1, T::Seed, true, false, true, 0, 0.5, 2, 50, -1, 0, ""},
    {"Plant", 3, "Tree Plant", 1, -1, T::Seed, true, false, true, 0, 0.5, 3, 50, -1, 0, ""},
    {"PlantApple", 4, "AppleTree Plant", 1, -1, T::Seed, true, false, true, 0, 0.5, 4, 50, -1, 0, ""},
    {"Wood", 5, "Wood", 1, -1, T::Resource, false, true, true, 1, 0, 0, 0, -1, 0, ""},
    {"Stone", 6, "Stone", 1, -1, T::Resource, false, true, true, 1, 0, 0, 0, -1, 0, ""},
    {"Sand", 7, "Sand", 1, -1, T::Resource, false, true, true, 1, 0, 0, 0, -1, 0, ""},
    {"Coal", 8, "Coal", 1, -1, T::Resource, false, true, true, 1, 0, 0, 0, -1, 0, ""},
    {"Iron", 9, "Iron", 1, -1, T::Resource, false, true, true, 2, 0, 0, 0, -1, 0, ""},
    {"Silver", 10, "Silver", 1, -1, T::Resource, false, true, true, 3, 0, 0, 0, -1, 0, ""},
    {"Gold", 11, "Gold", 1, -1, T::Resource, false, true, true, 4, 0, 0, 0, -1, 0, ""},
    {"Diamond", 12, "Diamond", 1, -1, T::Resource, false, true, true, 5, 0, 0, 0, -1, 0, ""},
    {"Stone_Green", 13, "Green Stone", 1, -1, T::Resource, false, true, true, 7, 0, 0, 0, -1, 0, ""},
    {"Stone_Red", 14, "Red Stone", 1, -1, T::Resource, false, true, true, 7, 0, 0, 0, -1, 0, ""},
    {"Stone_Yellow", 15, "Yellow Stone", 1, -1, T::Resource, false, true, true, 7, 0, 0, 0, -1, 0, ""},
    {"Chest_Iron", 16, "Iron Chestplate", 1, -1, T::Chest, false, true, false, 1, 0, 0, 50, 10, 0, "Leather 2, Iron 5"},
    {"Chest_Silver", 17, "Silver Chestplate", 1, -1, T::Chest, false, true, false, 2, 0, 0, 100, 20, 0, "Iron Chest, Leather 2, Silver 5"},
    {"Chest_Gold", 18, "Gold Chestplate", 1, -1, T::Chest, false, true, false, 3, 0, 0, 200, 30, 0, "Silver Chest, Leather 3, Gold 5"},
    {"Chest_Dia", 19, "Diamond Chestplate", 1, -1, T::Chest, false, true, false, 4, 0, 0, 300, 40, 0, "Gold Chest, Leather 4, Diamond 5"},
    {"Shoes_Iron", 20, "Iron Boots", 1, -1, T::Shoes, false, true, false, 1, 1, 0, 0.5, 10, 0, "Leather 2, Iron 5"},
    {"Shoes_Silver", 21, "Silver Boots", 1, -1, T::Shoes, false, true, false, 2, 2, 0, 1, 20, 0, "Iron Shoes, Leather 2, Silver 5"},
    {"Shoes_Gold", 22, "Gold Boots", 1, -1, T::Shoes, false, true, false, 3, 3, 0, 2, 30, 0, "Silver Shoes, Leather 3, Gold 5"},
    {"Shoes_Dia", 23, "Diamond Boots", 1, -1, T::Shoes, false, true, false, 4, 4, 0, 3, 40, 0, "Gold Shoes, Leather 4, Diamond 5"},
    {"Sword_Wood", 24, "Wood Sword", 1, -1, T::Weapon, false, true, false, 10, 0, 0, 0, 80, 0, "Wood 5"},
    {"Sword_Stone", 25, "Stone Sword", 1, -1, T::Weapon, false, true, false, 20, 0, 0, 0, 100, 0, "Wood Sword, Stone 5"},
    {"Sword_Iron", 26, "Iron Sword", 1, -1, T::Weapon, false, true, false, 30, 0, 0, 0, 120, 0, "Stone Sword, Iron 5"},
    {"Sword_Silver", 27, "Silver Sword", 1, -1, T::Weapon, false, true, false, 40, 0, 0, 0, 140, 0, "Iron Sword, Silver 3"},
    {"Sword_Gold", 28, "Gold Sword", 1, -1, T::Weapon, false, true, false, 60, 0, 0, 0, 180, 0, "Silver Sword, Gold 3"},
    {"Sword_Dia", 29, "Diamond Sword", 1, -1, T::Weapon, false, true, false, 80, 0, 0, 0, 220, 0, "Gold Sword, Diamond 3"},
    {"Axe_Wood", 30, "Wood Axe", 1, -1, T::Axe, false, true, false, 10, 0, 0, 0, 80, 0, "Wood 5"},
    {"Axe_Stone", 31, "Stone Axe", 1, -1, T::Axe, false, true, false, 20, 0, 0, 0, 100, 0, "Wood Axe, Stone 5"},
    {"Axe_Iron", 32, "Iron Axe", 1, -1, T::Axe, false, true, false, 40, 0, 0, 0, 120, 0, "Stone Axe, Iron 5"},
    {"Axe_Silver", 33, "Silver Axe", 1, -1, T::Axe, false, true, false, 60, 0, 0, 0, 140, 0, "Iron Axe, Silver 3"},
    {"Axe_Gold", 34, "Gold Axe", 1, -1, T::Axe, false, true, false, 80, 0, 0, 0, 180, 0, "Silver Axe, Gold 3"},
    {"Axe_Dia", 35, "Diamond Axe", 1, -1, T::Axe, false, true, false, 100, 0, 0, 0, 220, 0, "Gold Axe, Diamond 3"},
    {"Pickax_Wood", 36, "Wood Pickax", 1, -1, T::Pickax, false, true, false, 10, 0, 0, 0, 80, 0, "Wood 5"},
    {"Pickax_Stone", 37, "Stone Pickax", 1, -1, T::Pickax, false, true, false, 20, 0, 0, 0, 100, 0, "Wood Pickax, Stone 5"},
    {"Pickax_Iron", 38, "Iron Pickax", 1, -1, T::Pickax, false, true, false, 40, 0, 0, 0, 120, 0, "Stone Pickax, Iron 5"},
    {"Pickax_Silver", 39, "Silver Pickax", 1, -1, T::Pickax, false, true, false, 70, 0, 0, 0, 140, 0, "Iron Pickax, Silver 3"},
    {"Pickax_Gold", 40, "Gold Pickax", 1, -1, T::Pickax, false, true, false, 110, 0, 0, 0, 180, 0, "Silver Pickax, Gold 3"},
    {"Pickax_Dia", 41, "Diamond Pickax", 1, -1, T::Pickax, false, true, false, 150, 0, 0, 0, 220, 0, "Gold Pickax, Diamond 3"},
    {"FishingRod", 42, "FishingRod", 1, -1, T::Fishingrod, false, true, false, 1, 10, 0, 0, 15, 0, "Cobweb 2, Wood 3"},
    {"FishingRod_L", 43, "Lucky FishingRod", 1, -1, T::Fishingrod, false, true, false, 2, 20, 0, 0, 30, 0, "FishingRod, Wood 2, Diamond 3"},
    {"Wrench", 44, "Wrench", 1, -1, T::Wrench, false, true, false, 20, 0, 0, 0, 150, 0, "Iron 4, Silver"},
    {"Tent", 45, "Tent", 1, -1, T::Structure, true, false, false, 0, 1, 0, 400, -1, 0, "Leather 2, Wood 2"},
    {"Campfire", 46, "Campfire", 1, -1, T::Structure, true, false, true, 3, 0.5, 1, 350, -1, 0, "Wood 4, Coal 4"},
    {"Worktable", 47, "Worktable", 1, -1, T::Structure, true, false, false, 0, 0.6, 0, 350, -1, 0, "Wood 6"},
    {"Storage", 48, "Storage", 1, -1, T::Structure, true, false, false, 0, 3, 0, 600, -1, 0, "Wood 8, Iron 8"},
    {"Purifier", 49, "Purifier", 1, -1, T::Structure, true, false, false, 0, 2, 0, 600, -1, 0, "Wood 4, Coal 4, Iron 4"},
    {"Toilet", 50, "Toilet", 1, -1, T::Structure, true, false, false, 100, 3, 0, 500, -1, 0, "Grass4, Wood 4, Stone 6"},
    {"Factory", 51, "Factory", 1, -1, T::Structure, true, false, false, 0, 5, 0, 700, -1, 0, "Wood 8, Stone 4, Iron 4"},
    {"Bank", 52, "Bank", 1, -1, T::Structure, true, false, false, 0, 5, 0, 700, -1, 0, "Silver 4, Gold 8"},
    {"Laboratory", 53, "Laboratory", 1, -1, T::Structure, true, false, false, 0, 5, 0, 800, -1, 0, "Gold 4, Diamond 4"},
    {"Door_Wood", 54, "Wood Door", 1, 55, T::Structure, true, false, false, 0, 2, 0, 700, -1, 0, "Wood 3"},
    {"Door_Stone", 55, "Stone Door", 1, 56, T::Structure, true, false, false, 0, 2, 0, 900, -1, 0, "Wood 3, Stone 4"},
    {"Door_Iron", 56, "Iron Door", 1, 57, T::Structure, true, false, false, 0, 3, 0, 1100, -1, 0, "Stone 3, Iron 6"},
    {"Door_Silver", 57, "Silver Door", 1, 58, T::Structure, true, false, false, 0, 3, 0, 1400, -1, 0, "Iron 6, Silver 6"},
    {"Door_Gold", 58, "Gold Door", 1, 59, T::Structure, true, false, false, 0, 4, 0, 1800, -1, 0, "Silver 7, Gold 7"},
    {"Door_Dia", 59, "Diamond Door", 1, 141, T::Structure, true, false, false, 0, 5, 0, 2200, -1, 0, "Gold 8, Diamond 8"},
    {"Wall_Wood", 60, "Wood Wall", 1, 61, T::Structure, true, false, true, 0, 1, 0, 800, -1, 0, "Wood 3"},
    {"Wall_Stone", 61, "Stone Wall", 1, 62, T::Structure, true, false, true, 0, 2, 0, 1000, -1, 0, "Wood 3, Stone 4"},
    {"Wall_Iron", 62, "Iron Wall", 1, 63, T::Structure, true, false, true, 0, 3, 0, 1200, -1, 0, "Stone 3, Iron 6"},
    {"Wall_Silver", 63, "Silver Wall", 1, 64, T::Structure, true, false, true, 0, 4, 0, 1500, -1, 0, "Iron 6, Silver 6"},
    {"Wall_Gold", 64, "Gold Wall", 1, 65, T::Structure, true, false, true, 0, 5, 0, 1900, -1, 0, "Silver 7, Gold 7"},
    {"Wall_Dia", 65, "Diamond Wall", 1, 144, T::Structure, true, false, true, 0, 6, 0, 2300, -1, 0, "Gold 8, Diamond 8"},
    {"ATower_Wood", 66, "Wood Attack Tower", 1, 67, T::Structure, true, false, false, 20, 2, 4, 400, -1, 5, "Bone 2, Wood 12"},
    {"ATower_Stone", 67, "Stone Attack Tower", 1, 68, T::Structure, true, false, false, 30, 1.8, 4.5, 450, -1, 10, "Bone 2, Wood 6, Stone 10"},
    {"ATower_Iron", 68, "Iron Attack Tower", 1, 69, T::Structure, true, false, false, 40, 1.6, 5, 500, -1, 20, "Bone 2, Stone 6, Iron 10"},
    {"ATower_Silver", 69, "Silver Attack Tower", 1, 70, T::Structure, true, false, false, 50, 1.4, 5.5, 550, -1, 30, "Bone 2, Iron 6, Silver 10"},
    {"ATower_Gold", 70, "Gold Attack Tower", 1, 71, T::Structure, true, false, false, 60, 1.3, 6, 600, -1, 40, "Bone 2, Silver 6, Gold 10"},
    {"ATower_Dia", 71, "Dia Attack Tower", 1, 147, T::Structure, true, false, false, 70, 1.2, 6.5, 650, -1, 50, "Bone 2, Gold 6, Diamond 10"},
    {"Cannon_Wood", 72, "Wood Cannon", 1, 73, T::Structure, true, false, false, 35, 2.5, 4, 450, -1, 10, "Coal 2, Wood 12"},
    {"Cannon_Stone", 73, "Stone Cannon", 1, 74, T::Structure, true, false, false, 55, 2.4, 4.2, 500, -1, 20, "Coal 2, Wood 6, Stone 10"},
    {"Cannon_Iron", 74, "Iron Cannon", 1, 75, T::Structure, true, false, false, 75, 2.3, 4.5, 550, -1, 30, "Coal 2, Stone 6, Iron 10"},
    {"Cannon_Silver", 75, "Silver Cannon", 1, 76, T::Structure, true, false, false, 100, 2.2, 5, 600, -1, 40, "Coal 2, Iron 6, Silver 10"},
    {"Cannon_Gold", 76, "Gold Cannon", 1, 77, T::Structure, true, false, false, 120, 2.1, 5.5, 650, -1, 50, "Coal 2, Silver 6, Gold 10"},
    {"Cannon_Dia", 77, "Dia Cannon", 1, 150, T::Structure, true, false, false, 150, 2, 6, 700, -1, 60, "Coal 2, Gold 6, Diamond 10"},
    {"Tower_SpeedNerf", 78, "Speed DownTower", 1, -1, T::Structure, true, false, false, 0.5, 5, 5, 1000, -1, 50, "GreenStone 3, Silver 20"},
    {"Tower_PowerNerf", 79, "Power DownTower", 1, -1, T::Structure, true, false, false, 0.5, 5, 5, 1000, -1, 50, "RedStone 3, Silver 20"},
    {"Tower_HPBuff", 80, "Healing Tower", 1, -1, T::Structure, true, false, false, 0.1, 5, 5, 1000, -1, 90, "YellowStone 3, Silver 20"},
    {"Trap_Wood", 81, "Wood Trap", 1, 153, T::Structure, true, false, true, 20, 1.1, 0.65, 400, -1, 0, "Wood 3, Bone"},
    {"Altar", 82, "Summoning Altar", 1, -1, T::Structure, true, false, false, 100, 5, 2, 1400, -1, 0, "Bone Extract, GreenStone,\nRedStone, YellowStone, Beard"},
    {"Meat_Raw", 83, "Raw Meat", 1, 84, T::Food, false, false, true, 35, 0.2, 0, 20, -1, 0, ""},
    {"Meat_Cooked", 84, "Cooked Meat", 1, -1, T::Food, false, false, true, 40, 0.2, 0, 0, -1, 0, ""},
    {"Fish_Raw", 85, "Raw Fish", 1, 86, T::Food, false, false, true, 25, 0.2, 0, 10, -1, 0, ""},
    {"Fish_Cooked", 86, "Cooked Fish", 1, -1, T::Food, false, false, true, 30, 0.2, 0, 0, -1, 0, ""},
    {"Apple", 87, "Apple", 1, -1, T::Food, false, false, true, 20, 0.2, 3, 0, -1, 0, ""},
    {"Berry", 88, "Berry", 1, -1, T::Food, false, false, true, 10, 0.2, 1.5, 0, -1, 0, ""},
    {"Fish_Bone", 89, "Fish Bone", 1, -1, T::Resource, false, true, true, 0, 0, 0, 0, -1, 0, ""},
    {"Torch", 90, "Torch", 1, -1, T::Consumable, true, false, true, 1.5, 0.2, 4, 0, -1, 0, "Wood 2, Coal 2"},
    {"Bottle", 91, "Bottle", 1, -1, T::Bowl, false, true, true, 0, 0.5, 1, 0, -1, 0, "Sand 4"},
    {"WBottle_Dirty", 92, "Dirty Water Bottle", 1, -1, T::Water, false, false, true, 15, 0.2, 1, 10, -1, 0, ""},
    {"WBottle_Clean", 93, "Clean Water Bottle", 1, -1, T::Water, false, false, true, 30, 0.2, 1, 0, -1, 0, "Clean Water 1, Bottle"},
    {"Bucket", 94, "Bucket", 1, -1, T::Bowl, false, true, true, 0, 0.5, 2, 0, -1, 0, "Iron 4"},
    {"WBucket_Dirty", 95, "Dirty Water Bucket", 1, -1, T::Water, false, false, true, 25, 0.2, 2, 20, -1, 0, ""},
    {"WBucket_Clean", 96, "Clean Water Bucket", 1, -1, T::Water, false, false, true, 40, 0.2, 2, 0, -1, 0, "Clean Water 2, Bucket"},
    {"LavaBucket", 97, "LavaBucket", 1, -1, T::Resource, false, true, true, 2, 0.5, 0, 0, -1, 0, ""},
    {"Soda_Coke", 98, "Soda", 1, -1, T::Water, false, false, true, 30, 0.2, 0, 0, -1, 0, ""},
    {"Grass", 99, "Grass", 1, -1, T::Resource, false, true, true, 0, 0, 0, 0, -1, 0, ""},
    {"FlowerY_Pick", 100, "Yellow Flower", 1, -1, T::Flower, true, false, true, 0, 0.1, 28, 0, -1, 0, ""},
    {"FlowerO_Pick", 101, "Orange Flower", 1, -1, T::Flower, true, false, true, 0, 0.1, 29, 0, -1, 0, ""},
    {"FlowerW_Pick", 102, "White Flower", 1, -1, T::Flower, true, false, true, 0, 0.1, 30, 0, -1, 0, ""},
    {"MushroomB_Pick", 103, "Blue Mushroom", 1, 135, T::Food, false, false, true, 5, 0.2, 0, 0, -1, 0, ""},
    {"MushroomP_Pick", 104, "Purple Mushroom", 1, 135, T::Food, false, false, true, 5, 0.2, 0, 10, -1, 0, ""},
    {"Leather", 105, "Leather", 1, -1, T::Resource, false, true, true, 0, 0, 0, 0, -1, 0, ""},
    {"Bone", 106, "Bone", 1, -1, T::Resource, false, true, true, 0, 0, 0, 0, -1, 0, ""},
    {"Cobweb", 107, "Cobweb", 1, -1, T::Resource, false, true, true, 0, 0, 0, 0, -1, 0, ""},
    {"Poo", 108, "Poo", 1, -1, T::Resource, false, true, true, 0, 0.5, 0, 0, -1, 0, ""},
    {"Bandage", 109, "Bandage", 1, -1, T::Medicine, false, false, true, 20, 0.3, 0, 0, -1, 0, "Grass 2, White Flower"},
    {"MedicalKit", 110, "MedicalKit", 1, -1, T::Medicine, false, false, true, 50, 0.3, 0, 0, -1, 0, ""},
    {"Bone_Extract", 111, "Bone Extract", 1, -1, T::Consumable, false, false, true, 0, 0.2, 0, 0, -1, 0, "Purple Mushroom 5, Bone 30, Fish_Bone 10"},
    {"Hearthstone", 112, "Hearthstone", 1, -1, T::Consumable, false, false, true, 0, 1, 0, 0, -1, 0, "GreenStone, RedStone, YellowStone"},
    {"RubberDuck", 113, "RubberDuck", 1, -1, T::Resource, false, true, true, 2, 0, 0, 0, -1, 0, ""},
    {"LevelKey", 114, "Key", 1, -1, T::Consumable, false, false, true, 10, 0.2, 0, 0, -1, 0, ""},
    {"Nuclear", 115, "NuclearMissile", 1, -1, T::Consumable, false, false, true, 1000, 0.2, 10, 0, -1, 0, ""},
    {"RandomBoxW", 116, "RandomBox", 1, -1, T::Consumable, false, false, true, 10, 0.2, 0, 0, -1, 0, ""},
    {"RandomBoxY", 117, "RandomBox", 1, -1, T::Consumable, false, false, true, 10, 0.2, 0, 0, -1, 0, ""},
    {"RandomBoxP", 118, "RandomBox", 1, -1, T::Consumable, false, false, true, 10, 0.2, 0, 0, -1, 0, ""},
    {"Anvil", 119, "Anvil", 1, -1, T::Structure, true, false, false, 0, 1, 0, 600, -1, 0, "Iron 8"},
    {"TransTower_Step01", 120, "Power Tower Phase 1", 1, 121, T::Structure, true, false, false, 20, 1, 0, 450, -2, 0, "Stone 4, Iron 4"},
    {"TransTower_Step02", 121, "Power Tower Phase 2", 1, 122, T::Structure, true, false, false, 50, 1.5, 0, 500, -2, 0, "Stone 8, Iron 8"},
    {"TransTower_Step03", 122, "Power Tower Phase 3", 1, 123, T::Structure, true, false, false, 100, 2, 0, 550, -2, 0, "Stone 12, Iron 12"},
    {"TransTower_Step04", 123, "Power Tower Phase 4", 1, 124, T::Structure, true, false, false, 200, 2.5, 0, 600, -2, 0, "Stone 16, Iron 16"},
    {"TransTower_Step05", 124, "Power Tower Phase 5", 1, 125, T::Structure, true, false, false, 400, 3, 0, 650, -2, 0, "Iron 20, GreenStone 4, RedStone 4"},
    {"TransTower_Step06", 125, "Power Tower Phase 6", 1, 155, T::Structure, true, false, false, 800, 3.5, 0, 700, -2, 0, "Iron 24, GreenStone 8, RedStone 8"},
    {"Seed", 126, "Seed", 1, -1, T::Seed, true, false, true, 0, 0.2, 43, 0, -1, 0, ""},
    {"Fruit_Strawberry", 127, "Strawberry", 1, -1, T::Food, false, false, true, 4, 0.2, 4, 0, -1, 0, ""},
    {"Fruit_Grape", 128, "Grape", 1, -1, T::Food, false, false, true, 4, 0.2, 10, 0, -1, 0, ""},
    {"Fruit_Carrot", 129, "Carrot", 1, -1, T::Food, false, false, true, 8, 0.2, 0, 0, -1, 0, ""},
    {"Fruit_Banana", 130, "Banana", 1, -1, T::Food, false, false, true, 10, 0.2, 0, 0, -1, 0, ""},
    {"Fruit_Pineapple", 131, "A Slice Of Pineapple", 1, -1, T::Food, false, false, true, 6, 0.2, 6, 0, -1, 0, ""},
    {"Fruit_Watermelon", 132, "A Slice Of Watermelon", 1, -1, T::Food, false, false, true, 8, 0.2, 8, 0, -1, 0, ""},
    {"Hammer", 133, "Hammer", 1, -1, T::Hammer, false, true, false, 5, 30, 0, 0, 50, 0, "Wood 4, Iron 4"},
    {"Hammer_Dia", 134, "Dia Hammer", 1, -1, T::Hammer, false, true, false, 10, 51, 0, 0, 60, 0, "Hammer, Iron 4, Diamond 5"},
    {"Mushroom_Cooked", 135, "Cooked Mushroom", 1, -1, T::Food, false, false, true, 8, 0.2, 0, 0, -1, 0, ""},
    {"Egg", 136, "Egg", 1, 137, T::Food, false, false, true, 3, 0.2, 3, 0, -1, 0, ""},
    {"Egg_Cooked", 137, "Cooked Egg", 1, -1, T::Food, false, false, true, 12, 0.2, 0, 0, -1, 0, ""},
    {"Mithril", 138, "Mithril", 1, -1, T::Resource, false, true, true, 8, 0, 0, 0, -1, 0, ""},
    {"Adamantium", 139, "Adamantium", 1, -1, T::Resource, false, true, true, 8, 0, 0, 0, -1, 0, ""},
    {"Orichalcon", 140, "Orichalcon", 1, -1, T::Resource, false, true, true, 8, 0, 0, 0, -1, 0, ""},
    {"Door_Mit", 141, "Mithril Door", 1, 142, T::Structure, true, false, false, 0, 5, 0, 2700, -1, 0, "Diamond 8, Mithril 12"},
    {"Door_Ada", 142, "Adamantium Door", 1, 143, T::Structure, true, false, false, 0, 5, 0, 3200, -1, 0, "Mithril 8, Adamantium 12"},
    {"Door_Ori", 143, "Orichalcon Door", 1, 0, T::Structure, true, false, false, 0, 5, 0, 3700, -1, 0, "Adamantium 8, Orichalcon 12"},
    {"Wall_Mit", 144, "Mithril Wall", 1, 145, T::Structure, true, false, true, 0, 6, 0, 2800, -1, 0, "Diamond 8, Mithril 12"},
    {"Wall_Ada", 145, "Adamantium Wall", 1, 146, T::Structure, true, false, true, 0, 6, 0, 3300, -1, 0, "Mithril 8, Adamantium 12"},
    {"Wall_Ori", 146, "Orichalcon Wall", 1, 0, T::Structure, true, false, true, 0, 6, 0, 3800, -1, 0, "Adamantium 8, Orichalcon 12"},
    {"ATower_Mit", 147, "Mithril Tesla Tower", 1, 148, T::Structure, true, false, false, 70, 1.8, 5, 900, -1, 90, "Bone 2, Diamond 8, Mithril 14"},
    {"ATower_Ada", 148, "Adamantium Tesla Tower", 1, 149, T::Structure, true, false, false, 80, 1.7, 5.5, 1050, -1, 120, "Bone 2, Mithril 8, Adamantium 14"},
    {"ATower_Ori", 149, "Orichalcon Tesla Tower", 1, 0, T::Structure, true, false, false, 90, 1.6, 6, 1200, -1, 150, "Bone 2, Adamantium 8, Orichalcon 14"},
    {"Cannon_Mit", 150, "Mithril Mortar", 1, 151, T::Structure, true, false, false, 150, 3.5, 5, 950, -1, 100, "Coal 2, Diamond 8, Mithril 14"},
    {"Cannon_Ada", 151, "Adamantium Mortar", 1, 152, T::Structure, true, false, false, 150, 3.4, 6, 1100, -1, 130, "Coal 2, Mithril 8, Adamantium 14"},
    {"Cannon_Ori", 152, "Orichalcon Mortar", 1, 0, T::Structure, true, false, false, 150, 3.3, 7, 1250, -1, 160, "Coal 2, Adamantium 8, Orichalcon 14"},
    {"Trap_Iron", 153, "Iron Trap", 1, 0, T::Structure, true, false, true, 24, 1, 0.65, 500, -1, 0, "Iron 3, Bone"},
    {"MagicDrill_Dia", 154, "Drill Of Three Stars", 1, -1, T::Drill, false, true, false, 240, 0, 0, 0, 230, 0, "Dia Pickax,\nGreenStone, RedStone, YellowStone"},
    {"TransTower_Step07", 155, "Power Tower Phase 7", 1, 0, T::Structure, true, false, false, 1600, 4, 0, 850, -2, 0, "Iron 28, GreenStone 12, RedStone 12"},
    {"Meat_Steak", 156, "Steak", 1, -1, T::Food, false, false, true, 43, 0.2, 0, 0, -1, 0, ""},
    {"Egg_Fried", 157, "Sunny Side Up", 1, -1, T::Food, false, false, true, 14, 0.2, 0, 0, -1, 0, ""},
    {"MobEgg_Green", 158, "Insect's Egg", 1, -1, T::Consumable, false, false, true, 300, 0.2, 0, 0, -1, 0, ""},
    {"MobEgg_Purple", 159, "Tarantula's Egg", 1, -1, T::Consumable, false, false, true, 300, 0.2, 0, 0, -1, 0, ""},
    {"MobEgg_Red", 160, "Dragon's Egg", 1, -1, T::Consumable, false, false, true, 300, 0.2, 0, 0, -1, 0, ""},
    {"MobEgg_Black", 161, "Dragon's Egg", 1, -1, T::Consumable, false, false, true, 300, 0.2, 0, 0, -1, 0, ""},
    {"ColorDart_Y", 162, "Color Dart", 1, -1, T::Consumable, false, false, true, 30, 0.05, 12, 0, -1, 0, ""},
    {"Shuriken_FourAngle", 163, "Shuriken", 1, -1, T::Consumable, false, false, true, 30, 0.05, 12, 0, -1, 0, ""},
    {"Shuriken_Genji", 164, "Shimada Shuriken", 1, -1, T::Consumable, false, false, true, 30, 0.05, 12, 0, -1, 0, ""},
    {"Dynamite", 165, "Dynamite", 1, -1, T::Consumable, true, false, true, 150, 0.2, 2, 0, -1, 0, ""},
    {"DynamiteBundle", 166, "Dynamite Bundle", 1, -1, T::Consumable, true, false, true, 400, 0.2, 3, 0, -1, 0, ""},
    {"Bomb", 167, "Bomb", 1, -1, T::Consumable, true, false, true, 500, 0.2, 4, 0, -1, 0, ""},
    {"LandMine", 168, "Land Mine", 1, -1, T::Consumable, true, false, true, 500, 0.2, 4, 0, -1, 0, ""},
    {"StreetLampA", 169, "Street Lamp", 1, -1, T::Structure, true, false, false, 0, 1, 0, 400, -1, 0, ""},
    {"StreetLampB", 170, "Street Lamp", 1, -1, T::Structure, true, false, false, 0, 1, 0, 400, -1, 0, ""},
    {"StreetLampC", 171, "Street Lamp", 1, -1, T::Structure, true, false, false, 0, 1, 0, 400, -1, 0, ""},
    {"Tent_Bulb", 172, "Tent", 1, -1, T::Structure, true, false, false, 0, 1, 0, 600, -1, 0, ""},
    {"Campfire_Grill", 173, "Campfire", 1, -1, T::Structure, true, false, false, 3, 1, 1, 450, -1, 0, ""},
    {"Scale_Enchanted", 174, "Enchanted Scale", 1, -1, T::Resource, false, true, true, 0, 0, 0, 0, -1, 0, ""},
    {"Sword_Magic3Stars", 175, "Enchanted Sword Of Three Stars", 1, -1, T::Weapon, false, true, false, 90, 0, 0, 0, 260, 0, "Dia Sword, Enchanted Scale\nGreenStone, RedStone, YellowStone"},
};
// clang-format on

static_assert(std::size(kRows) == ItemDatabase::kItemCount);
// ProductFor uses an id directly as an index into items, and Start fills items in row order, so a
// row out of place would hand out the wrong item. The lambda is called on the spot during
// compilation, which turns a misplaced, skipped or repeated id into a build error. A new item
// therefore goes at the end with the next id, and kItemCount grows with it.
static_assert([] {
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (kRows[i].itemID != static_cast<int>(i)) return false;
  return true;
}(), "an item's id is its index in the table");

// The language pass's ingredient texts: [n] is the name in sheet 1 row n, [S0 n] the
// text of sheet 0 row n; everything else, the amounts included, is kept as written.
struct IngredientPattern {
  // The search key of PatternOf. Entries must stay in ascending order of this id, which the
  // assertion after the table enforces, because the lookup is a binary search. Items without an
  // ingredient text need no entry.
  int itemID;
  // The bracketed numbers are sheet rows, not item ids. The two agree up to 160 and drift apart
  // after that: item 175 needs the Enchanted Scale, which is item 174, yet its pattern says [169]
  // because that is what NameRow(174) gives. A pattern for a later item has to be written with the
  // result of NameRow. Amounts stand here as well as in the item table, so a changed recipe text
  // has to be edited in both places.
  const char* text;
};
// clang-format off
constexpr IngredientPattern kPatterns[] = {
    {16, "[105] 2, [9] 5"},
    {17, "[16], [105] 2, [10] 5"},
    {18, "[17], [105] 3, [11] 5"},
    {19, "[18], [105] 4, [12] 5"},
    {20, "[105] 2, [9] 5"},
    {21, "[20], [105] 2, [10] 5"},
    {22, "[21], [105] 3, [11] 5"},
    {23, "[22], [105] 4, [12] 5"},
    {24, "[5] 5"},
    {25, "[24], [6] 5"},
    {26, "[25], [9] 5"},
    {27, "[26], [10] 3"},
    {28, "[27], [11] 3"},
    {29, "[28], [12] 3"},
    {30, "[5] 5"},
    {31, "[30], [6] 5"},
    {32, "[31], [9] 5"},
    {33, "[32], [10] 3"},
    {34, "[33], [11] 3"},
    {35, "[34], [12] 3"},
    {36, "[5] 5"},
    {37, "[36], [6] 5"},
    {38, "[37], [9] 5"},
    {39, "[38], [10] 3"},
    {40, "[39], [11] 3"},
    {41, "[40], [12] 3"},
    {42, "[107] 2, [5] 3"},
    {43, "[42], [5] 2, [12] 3"},
    {44, "[9] 4, [10]"},
    {45, "[105] 2, [5] 2"},
    {46, "[5] 4, [8] 4"},
    {47, "[5] 6"},
    {48, "[5] 8, [9] 8"},
    {49, "[5] 4, [8] 4, [9] 4"},
    {50, "[99] 4, [5] 4, [6] 6"},
    {51, "[5] 8, [6] 4, [9] 4"},
    {52, "[10] 4, [11] 8"},
    {53, "[11] 4, [12] 4"},
    {54, "[5] 3"},
    {55, "[5] 3, [6] 4"},
    {56, "[6] 3, [9] 6"},
    {57, "[9] 6, [10] 6"},
    {58, "[10] 7, [11] 7"},
    {59, "[11] 8, [12] 8"},
    {60, "[5] 3"},
    {61, "[5] 3, [6] 4"},
    {62, "[6] 3, [9] 6"},
    {63, "[9] 6, [10] 6"},
    {64, "[10] 7, [11] 7"},
    {65, "[11] 8, [12] 8"},
    {66, "[106] 2, [5] 12"},
    {67, "[106] 2, [5] 6, [6] 10"},
    {68, "[106] 2, [6] 6, [9] 10"},
    {69, "[106] 2, [9] 6, [10] 10"},
    {70, "[106] 2, [10] 6, [11] 10"},
    {71, "[106] 2, [11] 6, [12] 10"},
    {72, "[8] 2, [5] 12"},
    {73, "[8] 2, [5] 6, [6] 10"},
    {74, "[8] 2, [6] 6, [9] 10"},
    {75, "[8] 2, [9] 6, [10] 10"},
    {76, "[8] 2, [10] 6, [11] 10"},
    {77, "[8] 2, [11] 6, [12] 10"},
    {78, "[13] 3, [10] 20"},
    {79, "[14] 3, [10] 20"},
    {80, "[15] 3, [10] 20"},
    {81, "[5] 3, [106]"},
    {82, "[111], [13],\n[14], [15], [S0 95]"},
    {90, "[5] 2, [8] 2"},
    {91, "[7] 4"},
    {93, "[S0 96] 1, [91]"},
    {94, "[9] 4"},
    {96, "[S0 96] 2, [94]"},
    {109, "[99] 2, [102]"},
    {111, "[104] 5, [106] 30, [89] 10"},
    {112, "[13], [14], [15]"},
    {119, "[9] 8"},
    {120, "[6] 4, [9] 4"},
    {121, "[6] 8, [9] 8"},
    {122, "[6] 12, [9] 12"},
    {123, "[6] 16, [9] 16"},
    {124, "[9] 20, [13] 4, [14] 4"},
    {125, "[9] 24, [13] 8, [14] 8"},
    {133, "[5] 4, [9] 4"},
    {134, "[133], [9] 4, [12] 5"},
    {141, "[12] 8, [138] 12"},
    {142, "[138] 8, [139] 12"},
    {143, "[139] 8, [140] 12"},
    {144, "[12] 8, [138] 12"},
    {145, "[138] 8, [139] 12"},
    {146, "[139] 8, [140] 12"},
    {147, "[106] 2, [12] 8, [138] 14"},
    {148, "[106] 2, [138] 8, [139] 14"},
    {149, "[106] 2, [139] 8, [140] 14"},
    {150, "[8] 2, [12] 8, [138] 14"},
    {151, "[8] 2, [138] 8, [139] 14"},
    {152, "[8] 2, [139] 8, [140] 14"},
    {153, "[9] 3, [106]"},
    {154, "[41], [13],\n[14], [15]"},
    {155, "[9] 28, [13] 12, [14] 12"},
    {175, "[29], [169],\n[13], [14], [15]"},
};
// clang-format on

static_assert(std::is_sorted(std::begin(kPatterns), std::end(kPatterns),
                             [](const IngredientPattern& a, const IngredientPattern& b) { return a.itemID < b.itemID; }));

// Gives the pattern of an item, or null when the item has none. The null is an ordinary answer,
// since gathered items such as Wood have no ingredient text, and ChangeLanguage then translates
// only the name.
const char* PatternOf(int itemID) {
  // Finds the first entry whose id is not below itemID. The comparison takes an entry on the left
  // and a plain id on the right, the argument order lower_bound uses.
  auto it = std::lower_bound(std::begin(kPatterns), std::end(kPatterns), itemID,
                             [](const IngredientPattern& p, int id) { return p.itemID < id; });
  // The search stops at the next higher id when the wanted one is absent, so the id is compared
  // again. For item 83 it stops at the entry for 90, and the answer is null; for an id above 175
  // it reaches the end, which must be tested before the entry is read.
  return it != std::end(kPatterns) && it->itemID == itemID ? it->text : nullptr;
}

}  // namespace

// Sheet 1 lists each distinct name once from item 161 on, so the later items share rows.
int ItemDatabase::NameRow(int itemID) {
  // The valid ids run from 0 to 175. Anything else, including the -1 of an empty slot, gives -1
  // instead of a row, so it cannot fall through to the subtractions below and borrow another
  // item's name.
  if (itemID < 0 || itemID >= ItemDatabase::kItemCount) return -1;
  // Up to here the sheet has a row for each item, even where names repeat: the three items called
  // RandomBox, 116 to 118, keep rows 116 to 118.
  if (itemID <= 160) return itemID;
  // Items 160 and 161 are both called Dragon's Egg, so 161 takes the row of 160 and has none of
  // its own. That is the first gap between ids and rows.
  if (itemID == 161) return 160;
  // Ids 162 to 169 lag by the one row that 161 did not use: 162 reads row 161, and 169, the first
  // Street Lamp, reads row 168.
  if (itemID <= 169) return itemID - 1;
  // Lamps 170 and 171 have the same name as lamp 169 and share its row, 168.
  if (itemID <= 171) return 168;
  // The Tent_Bulb item is displayed as Tent, so it uses the row of the plain Tent, item 45. The
  // next test does the same for Campfire_Grill and the Campfire, item 46.
  if (itemID == 172) return 45;
  if (itemID == 173) return 46;
  // Five ids took no row of their own by now: 161, 170, 171, 172 and 173. That is where the 5
  // comes from. An item added after 175 keeps this offset only if it has a name not yet on the
  // sheet; a repeated name needs its own test above and a larger offset for the ids behind it.
  return itemID - 5;  // 174 and 175: rows 169 and 170
}

namespace {

// Nothing when a row the pattern names is missing, so the caller keeps the English text whole.
std::optional<std::string> FillPattern(std::string_view pattern, const GlobalLanguage& table, int language) {
  // Copies the pattern from left to right, taking literal text as it stands and replacing each
  // bracket with text from the language sheets. For "[105] 2, [9] 5" the result is the name in row
  // 105, then " 2, ", then the name in row 9, then " 5". The view shrinks from the front as it
  // goes, so the offsets found in each round count from what is left, not from the start of the
  // pattern.
  std::string text;
  while (!pattern.empty()) {
    const size_t open = pattern.find('[');
    // The literal part is added before the test for a missing bracket. When no bracket is left,
    // open is npos and substr returns the whole rest, so a tail such as " 5" is kept before the
    // loop ends.
    text += pattern.substr(0, open);
    if (open == std::string_view::npos) break;
    // The position is used unchecked, both for the length of the reference and for the step
    // forward at the end of the loop. Each '[' in a pattern therefore needs its ']', and a pattern
    // cannot use '[' as ordinary text.
    const size_t close = pattern.find(']', open);
    std::string_view reference = pattern.substr(open + 1, close - open - 1);
    // A bare number means the sheet of item names. Only the prefix "S0 ", with its blank, selects
    // sheet 0, and its three characters are cut off so that just digits remain: "[S0 96]" becomes
    // sheet 0, row 96.
    int sheet = 1;
    if (reference.starts_with("S0 ")) {
      sheet = 0;
      reference.remove_prefix(3);
    }
    // The result of from_chars is not examined, and it leaves its output untouched when it finds
    // no number. Starting at -1 means that a reference without digits asks for row -1 rather than
    // silently taking the text of row 0.
    int row = -1;
    // It takes a begin and an end pointer, so it can read the digits in place; the view is a slice
    // of a longer literal and has no terminator after the number.
    std::from_chars(reference.data(), reference.data() + reference.size(), row);
    const GlobalLanguage::Param* param = table.Row(sheet, row);
    // The text gathered so far is thrown away, because a recipe with one ingredient left out would
    // mislead the player.
    if (!param) return std::nullopt;
    text += param->ReturnString(language);
    // Drops everything through the closing bracket. In "[105] 2, [9] 5" close is 4, so five
    // characters go and " 2, [9] 5" is left for the next round.
    pattern.remove_prefix(close + 1);
  }
  return text;
}

// Without a game manager the index is 0, the same value at which Start keeps the texts written in
// the table. A scene run without the manager therefore still gets a usable item list.
int LanguageIndex() { return GameMngr::instance ? GameMngr::instance->languageIndex : 0; }

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run and can be read
// before Start has filled items.
std::span<const ItemDatabase::Row> ItemDatabase::Rows() { return kRows; }

// Searches the constant table rather than items, so it works before Start and is unaffected by the
// language. The match is exact and case-sensitive, against the resource name and not the displayed
// one. Names are not unique: "Plant" belongs to ids 0 to 3, and the search returns the row with id
// 0. Null means that no row has the name.
const ItemDatabase::Row* ItemDatabase::FindRow(std::string_view itemName) {
  for (const Row& row : kRows)
    if (itemName == row.itemName) return &row;
  return nullptr;
}

// The order matters. Resources are registered first because the Item constructor already loads its
// sprite and model, the instances need those finished items, and the translation overwrites texts
// that the constructor has set.
void ItemDatabase::Start() {
  RegisterItemResources();
  // Makes room for all rows at once, so the items are not moved again and again while the list
  // grows. The loop appends to items without clearing it, so this has to run once on an empty list
  // for index and id to agree.
  items.reserve(std::size(kRows));
  for (const Row& r : kRows)
    items.emplace_back(r.itemName, r.itemID, r.itemDesc, r.itemValue, r.updateID, r.itemType, r.canInstall,
                       r.hittable, r.plural, r.itemPower, r.itemSpeed, r.itemRange, r.hp, r.durability, r.elecPower,
                       r.itemAct);
  // Runs after the loop because it walks the finished list and reads the model that each item
  // loaded in its constructor.
  SetItemMesh();
  // Index 0 uses the texts of the table as they are, so the language sheets are not consulted at
  // the start.
  if (LanguageIndex() != 0) ChangeLanguage();
}

// Finds the item table for a caller that does not hold a pointer to it. The two text arguments
// serve only the error message: reader says who asked and without says what will be lacking. With
// "Shop" and "prices" the log reads: Shop: no item table tagged "ItemDatabase"; no prices. The
// caller must still check for null.
ItemDatabase* ItemDatabase::FindForReader(std::string_view reader, std::string_view without) {
  engine::GameObject* holder = engine::FindWithTag("ItemDatabase");
  // A missing object and an object without the component end in the same null, so one message
  // covers both cases.
  ItemDatabase* found = holder ? holder->GetComponent<ItemDatabase>() : nullptr;
  if (!found)
    engine::Log::Error(std::string(reader) + ": no item table tagged \"ItemDatabase\"; no " + std::string(without));
  return found;
}

// Looks an item up by id and logs the reader's name when there is no such item. The result points
// at the entry in items, not at a copy, so a change made through it changes the table's item for
// everyone who reads it afterwards.
Item* ItemDatabase::ProductFor(int id, std::string_view reader) {
  // The bound is the live list, not kItemCount. Before Start has filled items, each id is refused
  // and logged, even a valid one. An empty slot's -1 is refused too, so callers that may hold an
  // empty slot should test for it first to avoid the error.
  if (id < 0 || static_cast<size_t>(id) >= items.size()) {
    engine::Log::Error(std::string(reader) + ": item " + std::to_string(id) + " is not in the item table");
    return nullptr;
  }
  return &items[static_cast<size_t>(id)];
}

// Instantiates each item's model under this object, so the copies follow its transform, and
// records both the instance and its mesh. Both lists are only appended to, so a second run would
// add another full set behind the first.
void ItemDatabase::SetItemMesh() {
  for (const Item& item : items) {
    engine::GameObject* instance = engine::Resources::Instantiate(item.itemModel, &transform());
    // Stays null when there is no instance or no mesh filter is found in it, so whoever reads
    // itemsMesh has to expect empty entries.
    engine::MeshPtr mesh;
    if (instance) {
      if (auto* filter = instance->GetComponentInChildren<engine::MeshFilter>(true)) mesh = filter->mesh;
      // The instance is switched off rather than destroyed, because itemsObj goes on referring to
      // it; left active, one copy of each item would stand in the scene.
      instance->SetActive(false);
    }
    // Both lists get an entry even when the model gave no instance or mesh. Skipping one would
    // shift the later entries, and index 50 would no longer belong to item 50.
    itemsObj.emplace_back(instance);
    itemsMesh.push_back(std::move(mesh));
  }
}

// Rewrites the displayed name and ingredient text of each item in place for the current language.
// Ids, counts, icons and models are not touched, so the entries keep their places and pointers
// from ProductFor stay valid.
void ItemDatabase::ChangeLanguage() {
  // Both the language object and its table may be absent. In that case the pass ends early and the
  // items keep their present texts.
  const GlobalLanguage* table = Language::instance ? Language::instance->GL.get() : nullptr;
  if (!table) return;
  // Read once before the loop, so that all names and ingredient texts of one pass come out in the
  // same language.
  const int language = LanguageIndex();
  for (Item& item : items) {
    // Starts from the text the item has now. If the sheet lacks the name's row, this same text is
    // handed back below, and the item keeps a readable name instead of an empty one.
    std::string desc = item.itemDesc;
    if (const GlobalLanguage::Param* name = table->Row(1, NameRow(item.itemID)))
      desc = name->ReturnString(language);
    // Stays empty in two cases: the item has no pattern, or a row its pattern names is missing.
    // Both lead to the overload that takes only the name.
    std::optional<std::string> act;
    // The null test comes first because FillPattern takes a string_view, which cannot be built
    // from a null pointer. For item 93 the pattern "[S0 96] 1, [91]" gives the text of sheet 0 row
    // 96, then " 1, ", then the name in row 91.
    if (const char* pattern = PatternOf(item.itemID)) act = FillPattern(pattern, *table, language);
    // Tests whether a text was built, not whether it has characters. The shorter overload leaves
    // itemAct alone, so an ingredient text that could not be rebuilt stays as it was while the
    // name still changes.
    if (act)
      item.ChangeLanguage(std::move(desc), std::move(*act));
    else
      item.ChangeLanguage(std::move(desc));
  }
}

}  // namespace dv
