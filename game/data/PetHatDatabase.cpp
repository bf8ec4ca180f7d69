/*
 * Holds the hat and pet tables as literal rows, turns them into live objects when the run's first
 * instance wakes, and answers lookups by id. Awake claims the instance, has InitData build both
 * vectors, then runs the language pass that gives the rows their names. The literal rows are
 * static and can be read without an instance, while the vectors stay empty until InitData has run.
 * A lookup uses the id as a plain index, so the order of the rows is part of the data.
 */
#include "game/data/PetHatDatabase.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameMngr.h"
#include "game/data/ActorResources.h"
#include "game/localisation/Language.h"

namespace dv {

// A row's position has to equal its hatID, because HatAt goes by position and nothing compares the
// two: id 18 is the nineteenth row and so becomes hats[18]. Inserting or removing a row in the
// middle would shift every later id, including ids already stored in preferences or saves. A
// change in the number of rows needs kHatCount changed with it, or the static_assert stops the
// build.
std::span<const PetHatDatabase::HatRow> PetHatDatabase::HatRows() {
  using T = Hat::HatType;
  // The kind comes from the first column, never from the file name: hats 6 to 9 are called
  // Hat_Deco_ but are Heat hats. The scale of power depends on the kind, so values of different
  // kinds cannot be compared: Heat, Hunger and Water rows hold -0.05 to -0.2, Light rows 2.5 or 5,
  // ElecPower rows 30 or 60.
  constexpr T Deco = T::Deco, Heat = T::Heat, Hunger = T::Hunger, Water = T::Water, ElecPower = T::ElecPower,
              Light = T::Light, Power = T::Power;
  // clang-format off
  // hatType, hatID, fileName, hp, power, percent, nameIndex
  static constexpr HatRow rows[] = {
      {Deco,       0, "Hat_Deco_CatW",          5,     0, 100, 114},
      {Deco,       1, "Hat_Deco_CatB",          5,     0, 100, 115},
      {Deco,       2, "Hat_Deco_RabbitW",       5,     0, 100, 116},
      {Deco,       3, "Hat_Deco_RabbitP",       5,     0, 100, 117},
      {Deco,       4, "Hat_Deco_RibbonR",       5,     0, 100, 118},
      {Deco,       5, "Hat_Deco_RibbonP",       5,     0, 100, 119},
      {Heat,       6, "Hat_Deco_CapB",          5, -0.05,  80, 120},
      {Heat,       7, "Hat_Deco_CapY",          5, -0.05,  80, 121},
      {Heat,       8, "Hat_Deco_CapBear",       5, -0.05,  80, 122},
      {Heat,       9, "Hat_Deco_CapRabbit",     5, -0.05,  80, 123},
      {Deco,      10, "Hat_Deco_CowboyB",       5,     0, 100, 124},
      {Deco,      11, "Hat_Deco_CowboyR",       5,     0, 100, 125},
      {Deco,      12, "Hat_Deco_Magician",      5,     0, 100, 126},
      {Deco,      13, "Hat_Deco_Wizard",        5,     0, 100, 127},
      {Heat,      14, "Hat_Warm_EarmuffB",      5,  -0.1,  60, 128},
      {Heat,      15, "Hat_Warm_EarmuffP",      5,  -0.1,  60, 129},
      {Hunger,    16, "Hat_Hungry_SocksR",      5,  -0.1,  60, 130},
      {Hunger,    17, "Hat_Hungry_SocksY",      5,  -0.1,  60, 131},
      {Water,     18, "Hat_Cool_CabbageG",      5,  -0.1,  60, 132},
      {Water,     19, "Hat_Cool_CabbageR",      5,  -0.1,  60, 133},
      {ElecPower, 20, "Hat_Elec_SparkB",        5,    30,  60, 134},
      {ElecPower, 21, "Hat_Elec_SparkY",        5,    30,  60, 135},
      {Light,     22, "Hat_Light_BulbY",        5,   2.5,  60, 136},
      {Light,     23, "Hat_Light_BulbR",        5,   2.5,  60, 137},
      {Power,     24, "Hat_Battle_SoldierB",   10,     5,  60, 138},
      {Power,     25, "Hat_Battle_SoldierG",   10,     5,  60, 139},
      {Power,     26, "Hat_Battle_VikingB",    10,     5,  60, 140},
      {Power,     27, "Hat_Battle_VikingR",    10,     5,  60, 141},
      {Heat,      28, "Hat_Warm_SantaR",        5,  -0.2,  30, 142},
      {Heat,      29, "Hat_Warm_SantaG",        5,  -0.2,  30, 143},
      {Hunger,    30, "Hat_Hungry_SungrasW",    5,  -0.2,  30, 144},
      {Hunger,    31, "Hat_Hungry_SungrasC",    5,  -0.2,  30, 145},
      {Water,     32, "Hat_Cool_Watermelon",    5,  -0.2,  30, 146},
      {Water,     33, "Hat_Cool_Strawberry",    5,  -0.2,  30, 147},
      {Water,     34, "Hat_Cool_StrawR",        5,  -0.2,  30, 148},
      {Water,     35, "Hat_Cool_StrawB",        5,  -0.2,  30, 149},
      {ElecPower, 36, "Hat_Elec_SolarS",        5,    60,  30, 150},
      {ElecPower, 37, "Hat_Elec_SolarR",        5,    60,  30, 151},
      {Light,     38, "Hat_Light_MineY",        5,     5,  30, 152},
      {Light,     39, "Hat_Light_MineG",        5,     5,  30, 153},
      {Power,     40, "Hat_Battle_PirateB",    20,    10,  20, 154},
      {Power,     41, "Hat_Battle_PirateY",    20,    10,  20, 155},
      {Power,     42, "Hat_Battle_TroyS",      20,    10,  20, 156},
      {Power,     43, "Hat_Battle_TroyG",      20,    10,  20, 157},
  };
  // clang-format on
  static_assert(std::size(rows) == kHatCount);
  // The span views the static array without copying it, so it stays valid after the call.
  return rows;
}

// The same rule of position equals id holds here, with kPetCount as the checked size. The
// nameIndex has to be written out and not computed from the id: pets 0 to 44 use 158 to 202, but
// pet 45 uses 204, skipping 203. The percent column is a weight, not a share of 100; the rows add
// up to 1500 + 600 + 50 + 240 + 0 = 2390.
std::span<const PetHatDatabase::PetRow> PetHatDatabase::PetRows() {
  using T = Pet::PetType;
  // For a Repair pet atkPower is a fraction, so 0.06 gives back 3 points of a structure with 50,
  // while a Combat pet's 8 is plain damage. Every row has a limitDist of 25, which puts the change
  // from walkSpeed to runSpeed at 12.5 from the player.
  constexpr T NoFunction = T::NoFunction, DropItem = T::DropItem, Repair = T::Repair, Combat = T::Combat,
              BossPet = T::BossPet;
  // A drop pet's atkPower is the id of the item it gives, but pet 24's 10 is the
  // number of coins it drops; pets 25 and 26 draw a resource instead.
  // clang-format off
  // petType, petID, fileName, MTLIndex, walkSpeed, runSpeed, atkPower, atkDist, followDist, limitDist, percent, nameIndex
  static constexpr PetRow rows[] = {
      {NoFunction,  0, "Pet_Chick_Y",              0,   2, 4.5,    5,   2,   2, 25, 100, 158},
      {NoFunction,  1, "Pet_Chick_G",              0,   2, 4.5,    5,   2,   2, 25, 100, 159},
      {NoFunction,  2, "Pet_Chick_P",              0,   2, 4.5,    5,   2,   2, 25, 100, 160},
      {NoFunction,  3, "Pet_Snail_B",              0,   3, 5.5,    5,   2,   2, 25, 100, 161},
      {NoFunction,  4, "Pet_Snail_R",              0,   3, 5.5,    5,   2,   2, 25, 100, 162},
      {NoFunction,  5, "Pet_Snail_P",              0,   4,   6,    5,   2,   2, 25, 100, 163},
      {NoFunction,  6, "Pet_Parrot_B",             0,   3,   5,    5,   2,   2, 25, 100, 164},
      {NoFunction,  7, "Pet_Parrot_R",             0,   3,   5,    5,   2,   2, 25, 100, 165},
      {NoFunction,  8, "Pet_Parrot_Y",             0,   3,   5,    5,   2,   2, 25, 100, 166},
      {NoFunction,  9, "Pet_Rabbit_B",             0,   3,   5,    5,   2,   2, 25, 100, 167},
      {NoFunction, 10, "Pet_Rabbit_P",             0,   3,   5,    5,   2,   2, 25, 100, 168},
      {NoFunction, 11, "Pet_Rabbit_W",             0,   3,   5,    5,   2,   2, 25, 100, 169},
      {NoFunction, 12, "Pet_Chin_O",               0,   3,   5,    5, 2.5, 2.5, 25, 100, 170},
      {NoFunction, 13, "Pet_Chin_B",               0,   3,   5,    5, 2.5, 2.5, 25, 100, 171},
      {NoFunction, 14, "Pet_Chin_Y",               0,   3,   5,    5, 2.5, 2.5, 25, 100, 172},
      {DropItem,   15, "Pet_Mushroom_O",           1,   2,   5,  103,   2, 2.5, 25,  50, 173},
      {DropItem,   16, "Pet_Mushroom_B",           1,   2,   5,  103,   2, 2.5, 25,  50, 174},
      {DropItem,   17, "Pet_Mushroom_R",           1,   2,   5,  103,   2, 2.5, 25,  50, 175},
      {DropItem,   18, "Pet_Chicken_W",            0, 2.5,   5,  136,   2, 2.5, 25,  50, 176},
      {DropItem,   19, "Pet_Chicken_B",            0, 2.5,   5,  136,   2, 2.5, 25,  50, 177},
      {DropItem,   20, "Pet_Toucan",               0,   3,   5,   88,   2, 2.5, 25,  50, 178},
      {DropItem,   21, "Pet_Seagull",              0,   3,   5,   85,   2, 2.5, 25,  50, 179},
      {DropItem,   22, "Pet_Pelican",              0,   3,   5,   85,   2, 2.5, 25,  50, 180},
      {DropItem,   23, "Pet_Pig_B",                0,   3,   5,  108,   2, 2.5, 25,  50, 181},
      {DropItem,   24, "Pet_Pig_Y",                0,   3,   5,   10,   2, 2.5, 25,  50, 182},
      {DropItem,   25, "Pet_Box_P",                1,   2,   5,    5,   2, 2.5, 25,  50, 183},
      {DropItem,   26, "Pet_Box_G",                1,   2,   5,    5,   2, 2.5, 25,  50, 184},
      {Repair,     27, "Pet_Otter_B",              1,   3,   5, 0.06,   3, 2.5, 25,  10, 185},
      {Repair,     28, "Pet_Otter_Y",              1,   3,   5, 0.06,   3, 2.5, 25,  10, 186},
      {Repair,     29, "Pet_Raccoon_G",            1,   3,   5, 0.06,   3, 2.5, 25,  10, 187},
      {Repair,     30, "Pet_Raccoon_O",            1,   3,   5, 0.06,   3, 2.5, 25,  10, 188},
      {Repair,     31, "Pet_SCV_R",                1,   3,   5, 0.06,   3, 2.5, 25,   5, 189},
      {Repair,     32, "Pet_SCV_B",                1,   3,   5, 0.06,   3, 2.5, 25,   5, 190},
      {Combat,     33, "Pet_Cat_Y",                1,   3,   5,    8,   2, 2.5, 25,  20, 191},
      {Combat,     34, "Pet_Cat_B",                1,   3,   5,    8,   2, 2.5, 25,  20, 192},
      {Combat,     35, "Pet_Cat_W",                1,   3,   5,    8,   2, 2.5, 25,  20, 193},
      {Combat,     36, "Pet_Cat_P",                1,   3,   5,    8,   2, 2.5, 25,  20, 194},
      {Combat,     37, "Pet_Dog_Shiba",            1,   3,   5,    8,   2, 2.5, 25,  20, 195},
      {Combat,     38, "Pet_Dog_Husky",            1,   3,   5,    8,   2, 2.5, 25,  20, 196},
      {Combat,     39, "Pet_Dog_Bulldog",          1,   3,   5,    8,   2, 2.5, 25,  20, 197},
      {Combat,     40, "Pet_Dog_French",           1,   3,   5,    8,   2, 2.5, 25,  20, 198},
      {Combat,     41, "Pet_Fox_O",                1,   3,   5,    8,   2, 2.5, 25,  20, 199},
      {Combat,     42, "Pet_Fox_W",                1,   3,   5,    8,   2, 2.5, 25,  20, 200},
      {Combat,     43, "Pet_Eagle",                0,   3,   5,    8,   2, 2.5, 25,  20, 201},
      {Combat,     44, "Pet_Falcon",               0,   3,   5,    8,   2, 2.5, 25,  20, 202},
      {BossPet,    45, "Pet_Larva_G",              1, 3.5, 5.5,   12, 2.3, 2.5, 25,   0, 204},
      {BossPet,    46, "Pet_BabySpider_Y",         1,   4,   6,   12,   2, 2.5, 25,   0, 205},
      {BossPet,    47, "Pet_BabyDragon_Red",       1, 4.7,   6,   14, 2.7, 2.8, 25,   0, 206},
      {BossPet,    48, "Pet_BabyDragon_Skeleton",  1, 4.7,   6,   16, 2.7, 2.8, 25,   0, 207},
  };
  // clang-format on
  static_assert(std::size(rows) == kPetCount);
  return rows;
}

void PetHatDatabase::Awake() {
  // A later twin stops here, before it spends time on a second set of rows that would go away with
  // its object.
  if (!BindRunInstance(instance)) return;
  // The rows come before the names, since the language pass walks the vectors and would do nothing
  // on empty ones.
  InitData();
  // Names come only from the language pass, English included; it runs here, where
  // the run's holders are made (the language table's holder is made before this
  // one), so every way into a game has them. The lobby runs it again on a change.
  ChangeNameLanguage(GameMngr::StoredLanguageIndex());
}

// Clearing first makes a repeated call give 44 hats and 49 pets again, not twice as many. Such a
// call leaves the pets' names empty until ChangeNameLanguage runs, and pointers handed out earlier
// by HatAt or PetAt no longer hold.
void PetHatDatabase::InitData() {
  // This has to precede the loops: the Pet constructor asks for its model immediately, so the
  // model provider must already be in place.
  RegisterActorResources();
  hats.clear();
  pets.clear();
  hats.reserve(kHatCount);
  pets.reserve(kPetCount);
  // Appending in table order is what makes the index match the id; r.id is stored but does not
  // choose the slot.
  for (const HatRow& r : HatRows()) hats.emplace_back(r.type, r.id, r.fileName, r.hp, r.power, r.percent, r.nameIndex);
  for (const PetRow& r : PetRows())
    pets.emplace_back(r.type, r.id, r.fileName, r.MTL, r.walkSpeed, r.runSpeed, r.atkPower, r.atkDist, r.followDist,
                      r.limitDist, r.percent, r.nameIndex);
}

// Only the names are overwritten, in place, so pointers to rows stay good and the pass can be
// repeated on each language change. For hat 0 in language 2 the lookup is Text(0, 114, 2).
void PetHatDatabase::ChangeNameLanguage(int index) {
  for (Hat& hat : hats)
    if (const std::string* text = Language::Text(0, hat.nameIndex, index)) hat.hatName = *text;
  // Hats and pets share the sheet, hats at rows 114 to 157 and pets from 158 on, so a wrong
  // nameIndex can quietly show another entry's name.
  for (Pet& pet : pets)
    if (const std::string* text = Language::Text(0, pet.nameIndex, index)) pet.petName = *text;
}

// The pointer leads into the vector itself, so callers see later name changes, but should not keep
// it across another InitData.
const Hat* PetHatDatabase::HatAt(int hatIndex) const {
  // The limit is the vector's real size and not kHatCount, so any id gives nullptr before the rows
  // are filled. Once they are, 43 is the last id that passes.
  if (hatIndex < 0 || static_cast<size_t>(hatIndex) >= hats.size()) return nullptr;
  return &hats[static_cast<size_t>(hatIndex)];
}

// Being left out of the draw does not hide a pet: boss pets 45 to 48 have weight 0 and are still
// found here by id.
const Pet* PetHatDatabase::PetAt(int petIndex) const {
  if (petIndex < 0 || static_cast<size_t>(petIndex) >= pets.size()) return nullptr;
  return &pets[static_cast<size_t>(petIndex)];
}

}  // namespace dv
