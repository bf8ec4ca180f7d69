/*
 * Holds the fixed stats of every creature and turns them into Creature objects when the scene
 * starts. Rows keeps the plain table; Start registers the creature resources and then builds one
 * Creature from each row, which also loads that row's model. The table is only read, so each new
 * database starts from the same values. Models are found by the name column and cave boss
 * controllers are chosen by id, so names and ids are links to other code and not just labels.
 */
#include "game/data/CreatureDatabase.h"

#include "game/data/CreatureResources.h"

namespace dv {

// Built on the first call and then shared by reference until the program ends. Ids run from 0 to
// 67 without a gap and equal the row's position, so a new creature belongs at the end; inserting
// one higher up would break any lookup by index. Types are not grouped: Animal covers 0 to 14 and
// 31 to 41, and CaveMob covers 46 to 61 and then 67. Select by the type column, not by a range of
// ids.
const std::vector<CreatureDatabase::Row>& CreatureDatabase::Rows() {
  using T = Creature::CreatureType;
  // Short names for the type column. None is left out because no row uses it; a new type needs its
  // constant here before a row can name it.
  constexpr T Animal = T::Animal, Monster = T::Monster, Zombie = T::Zombie, FieldBoss = T::FieldBoss,
              Faction = T::Faction, GoldPig = T::GoldPig, Unicorn = T::Unicorn, CaveMob = T::CaveMob,
              CaveBoss = T::CaveBoss, Ghost = T::Ghost;
  // The first y or n in a row is firstPcAtk and the second is wide. Snake has y, n and Spider_Boss
  // y, y. Swapping them, or two of the number columns, still compiles, so check a new row against
  // the column list. In every row the distances widen in order: atkDist is at most findRange,
  // findRange is below traceDist, and traceDist is below limitWaypointDist. Chicken has 1.5, 3, 6
  // and 20. Keep that order, so that a creature never has an attack reach beyond the distance at
  // which it finds a target.
  constexpr bool y = true, n = false;
  // clang-format off
  // type, id, name, MTL, first attack, wide, maxHp, walk, run, atkPower, atkSpeed, atkDist, findRange, traceDist, limitWaypointDist, score, dropItems
  static const std::vector<Row> rows = {
      {Animal,    0,  "Chicken",             0, n, n,     70, 1,   3,   10,  1, 1.5, 3,   6,   20,  2,    {136}},
      {Animal,    1,  "Chicken_Blue",        0, n, n,     75, 1,   3,   14,  1, 1.6, 3,   6,   20,  3,    {136}},
      {Animal,    2,  "Chicken_Black",       0, n, n,     80, 1,   3,   14,  1, 1.7, 3,   6,   20,  3,    {136}},
      {Animal,    3,  "Pig",                 0, n, n,    140, 1,   3,   20,  1, 1.9, 3,   6.5, 22,  8,    {83, 105}},
      {Animal,    4,  "Pig_Black",           0, n, n,    150, 1,   3,   26,  1, 2.2, 3.5, 6.5, 22,  10,   {83, 105}},
      {Animal,    5,  "Snake",               0, y, n,     40, 1,   4,   80,  1, 2.3, 4,   7,   20,  14,   {105}},
      {Animal,    6,  "Snake_Purple",        0, y, n,     60, 1,   4,   90,  1, 2.4, 4.5, 7,   22,  15,   {105}},
      {Animal,    7,  "Spider",              0, y, n,    180, 1,   3,   25,  1, 2,   4,   7,   20,  16,   {83, 107}},
      {Animal,    8,  "Spider_Brown",        0, y, n,    220, 1,   3,   30,  1, 2.3, 4.5, 7,   22,  17,   {83, 107}},
      {Animal,    9,  "Spider_Big",          0, y, n,    350, 1,   3,   40,  1, 3.3, 5.5, 8,   24,  20,   {83, 83, 107, 107}},
      {Animal,    10, "Spider_BrownBig",     0, y, n,    450, 1,   3,   45,  1, 3.6, 6,   8.5, 26,  21,   {83, 83, 107, 107}},
      {Animal,    11, "Wolf",                0, y, n,    240, 1,   3,   30,  1, 2.7, 4,   7,   20,  19,   {83, 105, 106}},
      {Animal,    12, "Wolf_Blue",           0, y, n,    280, 1,   3,   35,  1, 2.7, 4,   7,   22,  20,   {83, 105, 106}},
      {Animal,    13, "Wolf_Big",            0, y, n,    360, 1,   3,   45,  1, 3.2, 4.5, 8,   24,  23,   {83, 83, 105, 106}},
      {Animal,    14, "Wolf_BlueBig",        0, y, n,    400, 1,   3,   50,  1, 3.2, 4.5, 8,   26,  24,   {83, 83, 105, 106}},
      {Monster,   15, "Spider_ZB",           0, y, n,    900, 1,   3,   80,  1, 3.3, 4,   5,   30,  24,   {107}},
      {Monster,   16, "Wolf_ZB",             0, y, n,   1000, 1,   3,   90,  1, 3.2, 4,   5,   30,  28,   {105, 106, 83}},
      {Zombie,    17, "ZB_Green",            2, y, n,    200, 1.9, 4.5, 25,  1, 1.4, 3.5, 5,   35,  3,    {106}},
      {Zombie,    18, "ZB_Gray",             2, y, n,    250, 2.2, 4.5, 30,  1, 1.3, 4.5, 6,   35,  5,    {105, 106}},
      {Zombie,    19, "ZB_Bulky",            2, y, n,    800, 1.7, 3,   45,  1, 1.5, 5.5, 7,   30,  11,   {105, 106, 83}},
      {Zombie,    20, "ZB_Stony",            2, y, n,    300, 1.7, 4,   15,  1, 4.4, 6,   7,   35,  8,    {106}},
      {Zombie,    21, "ZB_Boomber",          2, y, y,    500, 1.7, 3,   15,  1, 2,   5.5, 6,   30,  18,   {105, 106, 83}},
      {GoldPig,   22, "Pig_Gold",            0, y, n,     40, 1.5, 6,   10,  1, 2.9, 6,   10,  100, 80,   {}},
      {FieldBoss, 23, "Pig_Boss",            0, y, n,   2000, 1.5, 4.5, 50,  1, 2.7, 5,   9,   34,  300,  {114, 83, 83, 83, 105}},
      {FieldBoss, 24, "Wolf_Boss",           0, y, n,   3000, 1.5, 5,   75,  1, 3.8, 6,   10,  36,  600,  {114, 83, 83, 83, 105, 106}},
      {FieldBoss, 25, "Snake_Boss",          0, y, n,   4000, 1.5, 5,   90,  1, 3.3, 5,   10,  40,  800,  {114, 105}},
      {FieldBoss, 26, "Spider_Boss",         0, y, y,   6000, 1.5, 6,   120, 1, 3.6, 7,   10,  44,  1400, {114, 83, 83, 83, 83, 83, 107, 107}},
      {Faction,   27, "Bushman_Fire",        2, y, n,   2300, 1.5, 3,   60,  1, 2.1, 5,   14,  25,  150,  {83, 83, 105, 106, 9, 9}},
      {Faction,   28, "Bushman_Flower",      2, y, n,   2500, 1.5, 3,   65,  1, 2.1, 5,   14,  25,  200,  {83, 83, 105, 106, 10, 10}},
      {Faction,   29, "Bushman_Snake",       2, y, n,   3000, 2,   4,   70,  1, 2.3, 6,   16,  28,  300,  {83, 83, 105, 106, 11, 11}},
      {Faction,   30, "Bushman_Devil",       2, y, n,   3500, 2,   4,   75,  1, 2.3, 6,   16,  28,  350,  {83, 83, 105, 106, 12, 12}},
      {Animal,    31, "Rabbit_Brown",        1, n, n,     90, 1,   4,   10,  1, 1.6, 3,   6,   20,  1,    {83}},
      {Animal,    32, "Rabbit",              1, n, n,    100, 1,   4,   15,  1, 1.6, 3,   6,   20,  1,    {83}},
      {Animal,    33, "Rabbit_Black",        1, n, n,    110, 1,   3,   18,  1, 1.7, 3,   6,   20,  1,    {83}},
      {Animal,    34, "Squirrel",            1, n, n,    100, 1,   4,   15,  1, 1.5, 3,   6,   20,  2,    {83}},
      {Animal,    35, "Squirrel_Black",      1, n, n,    120, 1,   4,   20,  1, 1.6, 3,   6,   20,  2,    {83}},
      {Animal,    36, "Squirrel_Marmot",     1, n, n,    160, 1,   3,   25,  1, 1.9, 3,   6,   20,  3,    {83}},
      {Animal,    37, "Deer_Formosan",       1, n, n,    220, 1,   4,   20,  1, 2.7, 4,   7,   20,  8,    {83, 105}},
      {Animal,    38, "Deer",                1, n, n,    260, 1,   4,   25,  1, 2.7, 4,   7,   20,  10,   {83, 105}},
      {Animal,    39, "Deer_Horn",           1, n, n,    360, 1,   3,   35,  1, 3.2, 4,   7,   20,  15,   {83, 105, 106}},
      {Animal,    40, "Deer_Blue",           1, n, n,    250, 1,   4,   30,  1, 2.7, 4,   7,   20,  11,   {83, 105}},
      {Animal,    41, "Deer_BlueBig",        1, n, n,    350, 1,   3,   35,  1, 3.2, 4,   7,   20,  16,   {83, 105, 106}},
      {Zombie,    42, "Mole",                2, y, n,    180, 1.7, 4,   17,  1, 2,   3.5, 4,   30,  1,    {106}},
      {Zombie,    43, "MoleStand",           2, y, n,    200, 1.9, 4.5, 22,  1, 2,   3.5, 4,   30,  1,    {106}},
      {FieldBoss, 44, "Buffalo",             1, y, n,   1500, 1.5, 4.5, 45,  1, 3.2, 5,   10,  32,  200,  {114, 83, 83, 83, 105}},
      {Unicorn,   45, "Deer_Unicorn",        1, y, n,    250, 1.3, 1,   5,   1, 4,   4,   7,   20,  200,  {83, 83, 105, 105}},
      {CaveMob,   46, "MushroomMon",         3, y, n,    160, 1,   3,   14,  1, 1.9, 5,   6.5, 28,  8,    {103}},
      {CaveMob,   47, "MushroomMon_Purple",  3, y, n,    180, 1,   3,   16,  1, 1.9, 5,   6.5, 28,  8,    {103}},
      {CaveMob,   48, "MushroomMon_Red",     3, y, n,    200, 1,   3,   18,  1, 1.9, 5,   6.5, 28,  10,   {6, 6, 104}},
      {CaveMob,   49, "MushroomMon_Brown",   3, y, n,    220, 1,   3,   20,  1, 1.9, 5,   6.5, 28,  10,   {99, 99, 104}},
      {CaveMob,   50, "Larva",               3, y, n,    200, 1,   2.5, 15,  1, 2.3, 4.5, 7,   20,  8,    {}},
      {CaveMob,   51, "Larva_Purple",        3, y, n,    250, 1,   2.5, 18,  1, 2.3, 4.5, 7,   20,  8,    {}},
      {CaveMob,   52, "Webworm",             3, y, n,    400, 1,   2.5, 25,  1, 2.3, 5,   7,   22,  13,   {}},
      {CaveMob,   53, "Webworm_Green",       3, y, n,    450, 1,   2.5, 27,  1, 2.3, 5,   7,   22,  13,   {}},
      {CaveMob,   54, "Scarab",              3, y, n,    650, 1,   3,   32,  1, 2.3, 5,   7,   23,  17,   {}},
      {CaveMob,   55, "Scarab_Blue",         3, y, n,    600, 1,   3,   35,  1, 2.3, 5,   7,   23,  17,   {}},
      {CaveMob,   56, "Scarab_Gold",         3, n, n,    550, 1,   3,   25,  1, 2.3, 5,   7,   20,  40,   {11, 11, 11}},
      {CaveMob,   57, "Scarab_Dia",          3, n, n,    700, 1,   3,   25,  1, 2.3, 5,   7,   20,  40,   {12, 12, 12}},
      {CaveMob,   58, "StagBeetle",          3, y, n,   1100, 1,   3,   48,  1, 2.3, 5,   7,   20,  25,   {}},
      {CaveMob,   59, "StagBeetle_Green",    3, y, n,   1200, 1,   3,   50,  1, 2.3, 5,   7,   23,  25,   {}},
      {CaveMob,   60, "RhinoBeetle_Red",     3, y, n,   1400, 1,   3,   53,  1, 2.3, 5,   7,   23,  28,   {}},
      {CaveMob,   61, "RhinoBeetle_Black",   3, y, n,   1500, 1,   3,   55,  1, 2.3, 5,   7,   23,  28,   {}},
      {Ghost,     62, "GraveGhost",          4, y, n,    300, 2,   3,   10,  1, 2,   3,   10,  30,  0,    {}},
      {CaveBoss,  63, "Webworm_CaveBoss",    3, y, n,  15000, 3,   4.2, 90,  1, 3,   6.5, 8,   35,  420,  {158, 105, 105, 105, 105, 112}},
      {CaveBoss,  64, "Spider_CaveBoss",     3, y, n,  18000, 2.5, 5,   120, 1, 3.5, 7.5, 10,  34,  450,  {159, 107, 107, 107, 107, 112}},
      {CaveBoss,  65, "Dragon_CaveBoss",     3, y, y, 600000, 2,   6,   130, 1, 3.6, 7.5, 11,  39,  650,  {160, 83, 83, 83, 83, 105, 105, 105, 112}},
      {CaveBoss,  66, "DragonSkel_CaveBoss", 1, y, y, 850000, 1.5, 6,   200, 1, 3.6, 7.5, 11,  39,  800,  {161, 106, 106, 106, 106, 106, 106, 106, 112}},
      {CaveMob,   67, "Spider_CaveBaby",     1, y, n,    450, 3,   5,   40,  1, 2,   8,   10,  37,  10,   {}},
  };
  // clang-format on
  return rows;
}

// Appends without clearing, so it must run once per object; a second run would add all 68
// creatures again and the later copies would no longer sit at the index that equals their id.
void CreatureDatabase::Start() {
  // Has to come before the loop, because each Creature loads its model inside its constructor. A
  // model that can't be found at that moment is replaced by the shared "DroppedItem" one, and
  // nothing here tries again later.
  RegisterCreatureResources();
  // Makes room for all rows at once, so the list doesn't grow during the loop and move creatures,
  // with their names and drop lists, that are already built.
  creatures.reserve(Rows().size());
  // The arguments are matched by position, so this order must stay that of the Creature
  // constructor; most of them are floats, and the compiler would not notice two that changed
  // places. The row is const, so its name and drop list are copied and the table keeps its own.
  // Row 23 becomes a FieldBoss with 2000 hit points that looks for the model
  // "CreatureOBJ/Pig_Boss". A missing model does not skip the row, so creatures ends up with one
  // entry per row and in the same order.
  for (const Row& r : Rows())
    creatures.emplace_back(r.type, r.id, r.name, r.MTL, r.firstPcAtk, r.wide, r.hp, r.walkSpeed, r.runSpeed,
                           r.atkPower, r.atkSpeed, r.atkRange, r.findRange, r.traceDist, r.limitWaypoint, r.score,
                           r.dropItems);
}

}  // namespace dv
