/*
 * Holds the fixed table of natural objects and, at start-up, expands it into the list of Natural
 * objects that carry loaded models. Rows() is the plain data and can be read at any time, while
 * naturalObjects is filled only once Start has run. Start registers the model resources first,
 * because constructing each Natural loads its model at once.
 */
#include "game/data/NaturalDatabase.h"

#include "game/data/NaturalResources.h"

namespace dv {

// Ids run from 0 to 74 without gaps and equal the row's position, so an id can index the list
// Start builds. World objects refer to rows by id, so a new row belongs at the end; inserting or
// reordering would make existing ids mean something else. Names are no key: "Rock_Coal" is both
// row 14 (Rock) and row 61 (CaveRock), and both load the same model path. Nor are types
// contiguous: Rock covers 12 to 18, 22 to 25 and 70, so test the type rather than an id range.
const std::vector<NaturalDatabase::Row>& NaturalDatabase::Rows() {
  using T = Natural::NaturalType;
  // Short names for the type column below. In the rows, dropItems repeats an id once per item:
  // Tree_Apple's {5, 5, 5, 5, 87, 87} is four of item 5 and two of item 87, and an empty list, as
  // for the cacti and Redbox, drops nothing from the table. Where percent is a threshold it falls
  // within its group: 90, 60, 30 for the meteors and 100, 70, 30 for the faction flags.
  constexpr T Vegetation = T::Vegetation, Rock = T::Rock, Meteor = T::Meteor, Grass = T::Grass, Flag = T::Flag,
              Farm = T::Farm, Billboard = T::Billboard, Etc = T::Etc, CaveTree = T::CaveTree,
              CaveRock = T::CaveRock;
  // clang-format off
  // type, id, name, maxHp, percent, dropItems
  static const std::vector<Row> rows = {
      {Vegetation, 0,  "Tree_Big",          300,  100, {5, 5, 5, 5}},
      {Vegetation, 1,  "TreeDesert_Big",    300,  100, {5, 5, 5, 5}},
      {Vegetation, 2,  "TreeWinter_Big",    300,  100, {5, 5, 5, 5}},
      {Vegetation, 3,  "TreeDark_Big",      300,  100, {5, 5, 5, 5}},
      {Vegetation, 4,  "Tree_Apple",        400,  100, {5, 5, 5, 5, 87, 87}},
      {Vegetation, 5,  "BerryBush",         250,  100, {5, 88, 88}},
      {Vegetation, 6,  "Tree_Small",        220,  100, {5, 5}},
      {Vegetation, 7,  "TreeDesert_Small",  220,  100, {5, 5}},
      {Vegetation, 8,  "TreeWinter_Small",  220,  100, {5, 5}},
      {Vegetation, 9,  "TreeDark_Small",    220,  100, {5, 5}},
      {Vegetation, 10, "Cactus",            150,  5,   {}},
      {Vegetation, 11, "Cactus_Small",      80,   2,   {}},
      {Rock,       12, "Rock_Stone",        350,  100, {6, 6, 6, 6}},
      {Rock,       13, "Rock_Sand",         350,  100, {6, 6, 7, 7, 7, 7}},
      {Rock,       14, "Rock_Coal",         350,  100, {6, 6, 8, 8, 8, 8}},
      {Rock,       15, "Rock_Iron",         600,  100, {6, 6, 9, 9, 9, 9}},
      {Rock,       16, "Rock_Silver",       800,  100, {6, 6, 10, 10, 10, 10}},
      {Rock,       17, "Rock_Gold",         1000, 100, {6, 6, 11, 11, 11, 11}},
      {Rock,       18, "Rock_Diamond",      1300, 100, {12, 12, 12, 12}},
      {Meteor,     19, "Rock_Green",        1800, 90,  {13, 13, 13, 13}},
      {Meteor,     20, "Rock_Red",          1900, 60,  {14, 14, 14, 14}},
      {Meteor,     21, "Rock_Yellow",       2000, 30,  {15, 15}},
      {Rock,       22, "Tombstone",         600,  100, {6, 6, 106, 106}},
      {Rock,       23, "AnimalSkull",       320,  100, {106, 106, 106}},
      {Rock,       24, "AnimalSpine_A",     280,  100, {106, 106, 106, 106}},
      {Rock,       25, "AnimalSpine_B",     280,  100, {106, 106}},
      {Grass,      26, "Weed",              10,   100, {99}},
      {Grass,      27, "Weed_Small",        10,   100, {99}},
      {Grass,      28, "FlowerY",           10,   100, {100}},
      {Grass,      29, "FlowerO",           10,   100, {101}},
      {Grass,      30, "FlowerW",           10,   100, {102}},
      {Grass,      31, "MushroomB",         10,   100, {103}},
      {Grass,      32, "MushroomP",         10,   100, {104}},
      {Etc,        33, "Silverbox",         200,  100, {8, 8, 8, 8, 9, 9, 107}},
      {Etc,        34, "Silverbox",         230,  80,  {8, 8, 8, 9, 9, 9, 98}},
      {Etc,        35, "Silverbox",         260,  60,  {8, 8, 9, 9, 9, 9, 110}},
      {Etc,        36, "Goldbox",           300,  40,  {9, 9, 9, 10, 10, 10, 93}},
      {Etc,        37, "Goldbox",           330,  25,  {10, 10, 10, 11, 11, 11, 98}},
      {Etc,        38, "Goldbox",           360,  10,  {11, 11, 11, 12, 12, 12, 110}},
      {Flag,       39, "FactionFlag",       2100, 100, {106, 106, 106, 106, 109, 109, 109, 111, 116, 116, 115}},
      {Flag,       40, "FactionFlag",       2200, 70,  {106, 106, 106, 106, 109, 110, 110, 111, 116, 117, 115, 115}},
      {Flag,       41, "FactionFlag",       2300, 30,  {106, 106, 106, 106, 109, 110, 110, 111, 116, 118, 112, 112}},
      {Billboard,  42, "Billboard",         50,   100, {9, 9, 9, 10, 10, 10}},
      {Farm,       43, "Farm_Step00",       50,   100, {126}},
      {Farm,       44, "Farm_Step01",       80,   100, {126}},
      {Farm,       45, "Farm_Step02",       80,   100, {99}},
      {Farm,       46, "Farm_Step03",       80,   100, {99, 99}},
      {Farm,       47, "Farm_Strawberry",   100,  100, {127, 127, 127, 127, 127}},
      {Farm,       48, "Farm_Grape",        100,  100, {128, 128, 128}},
      {Farm,       49, "Farm_Carrot",       100,  100, {129, 129, 129, 129, 129}},
      {Farm,       50, "Farm_Banana",       100,  100, {130, 130, 130, 130, 130}},
      {Farm,       51, "Farm_Pineapple",    100,  100, {131, 131, 131, 131, 131}},
      {Farm,       52, "Farm_Watermelon",   100,  100, {132, 132, 132, 132, 132}},
      {Etc,        53, "Redbox",            10,   100, {}},
      {Vegetation, 54, "ThornVineA",        80,   100, {5}},
      {Vegetation, 55, "ThornVineB",        90,   100, {5}},
      {CaveTree,   56, "ThornVineB",        90,   100, {5, 5}},
      {CaveTree,   57, "WoodenJarA",        60,   100, {5, 99, 99, 99, 8}},
      {CaveTree,   58, "WoodenJarA",        60,   100, {5, 88, 88, 8}},
      {CaveTree,   59, "WoodenJarB",        90,   100, {5, 109, 88, 88, 8}},
      {CaveTree,   60, "WoodenJarB",        90,   100, {5, 98, 99, 99, 8}},
      {CaveRock,   61, "Rock_Coal",         350,  100, {6, 6, 8, 8, 8, 8}},
      {CaveRock,   62, "Rock_Gold",         1000, 100, {6, 6, 11, 11, 11, 11}},
      {CaveRock,   63, "Rock_Diamond",      1300, 100, {12, 12, 12, 12}},
      {CaveRock,   64, "Rock_MithrilA",     2800, 100, {138, 138, 6, 6}},
      {CaveRock,   65, "Rock_AdamantiumA",  3100, 100, {139, 139, 6, 6}},
      {CaveRock,   66, "Rock_OrichalconA",  3400, 100, {140, 140, 6, 6}},
      {CaveRock,   67, "Rock_MithrilB",     3800, 100, {138, 138, 138, 138}},
      {CaveRock,   68, "Rock_AdamantiumB",  4100, 100, {139, 139, 139, 139}},
      {CaveRock,   69, "Rock_OrichalconB",  4400, 100, {140, 140, 140, 140}},
      {Rock,       70, "CaveEntryRock",     1500, 100, {6, 6, 6}},
      {Farm,       71, "Tree_Beanstalk",    10,   100, {5, 5, 5, 5, 5, 99, 99, 126, 126}},
      {CaveTree,   72, "CobwebMobTrap",     10,   100, {107}},
      {CaveRock,   73, "AnimalSpine_A",     280,  100, {106, 106, 106, 106}},
      {CaveRock,   74, "AnimalSpine_B",     280,  100, {106, 106}},
  };
  // clang-format on
  return rows;
}

// Binds the shared instance separately from filling the list, so a bound instance does not yet
// mean that naturalObjects has its rows.
void NaturalDatabase::Awake() {
  // An instance that is already set is kept, so a second database waking up does not replace it.
  if (!instance) BindInstance(instance);
}

// Appends to naturalObjects without clearing it, so positions match ids only if the list is empty
// beforehand.
void NaturalDatabase::Start() {
  // Has to come before the loop: a row whose model cannot be found while it is constructed settles
  // for "DroppedItem" and is not looked up again here.
  RegisterNaturalResources();
  // Room for all 75 rows is taken up front, so the vector does not reallocate and move finished
  // rows while it fills.
  naturalObjects.reserve(Rows().size());
  // Table order is kept, which puts row id 14 at naturalObjects[14]. The drop list is copied into
  // each Natural, leaving the static table untouched.
  for (const Row& r : Rows()) naturalObjects.emplace_back(r.type, r.id, r.name, r.maxHp, r.percent, r.dropItems);
}

}  // namespace dv
