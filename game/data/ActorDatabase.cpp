/*
 * Builds the character table from constant rows and hands out its entries by index. Awake fills it
 * only on the object that BindRunInstance accepts. InitData registers the resource providers, then
 * constructs one Actor per row, and ActorAt reads the result.
 */
#include "game/data/ActorDatabase.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/ActorResources.h"
#include "game/data/ItemResources.h"

namespace dv {

// ActorAt looks up by position, so a row's id must equal its place: CuteGiant, id 3, stands
// fourth. The assertion checks the count, not the ids. The array is static, so the span stays
// valid after the call.
std::span<const ActorDatabase::Row> ActorDatabase::Rows() {
  using T = Actor::ActorType;
  constexpr T None = T::None, HandFishing = T::HandFishing;
  // clang-format off
  // id, fileName, type, unlockLevel, startItemID, start item name,
  //   max hp, heat, hunger, water, poo, start hp, heat, hunger, water, poo,
  //   speed, attackP, attackS, attackR, deductHeat, deductHunger, deductWater, nameIndex, passiveIndex
  static constexpr Row rows[] = {
      {0, "Cube",         None,        0, -1, "",              150, 150, 150, 150, 150,  150, 150, 150, 150, 20,  3,   20, 1,    1,  1,    1,    1,    98,  -1},
      {1, "Cubic",        None,        1, 93, "WBottle_Clean", 120, 150, 150, 150, 120,  120, 150, 150, 150, 20,  3.5, 15, 1,    1,  1,    0.85, 0.85, 99,  -1},
      {2, "SuperGrandpa", None,        3, 45, "Tent",          120, 150, 150, 150, 120,  120, 150, 150, 150, 20,  3.2, 15, 1,    1,  1.2,  0.8,  0.8,  100, -1},
      {3, "CuteGiant",    None,        5, 30, "Axe_Wood",      300, 150, 200, 200, 150,  300, 150, 200, 200, 20,  2.5, 30, 0.9,  1,  0.8,  1.5,  1.5,  101, -1},
      {4, "Fiona",        None,        6, 81, "Trap_Wood",     120, 150, 150, 150, 120,  120, 150, 150, 150, 20,  3.2, 15, 1,    1,  1.6,  0.9,  0.65, 102, 112},
      {5, "PopCrooner",   None,        7, 44, "Wrench",        150, 150, 150, 150, 120,  150, 150, 150, 150, 20,  3.3, 20, 1,    1,  1,    0.9,  1.2,  103, -1},
      {6, "TrailHardy",   HandFishing, 7, 98, "Soda_Coke",     200, 150, 170, 170, 150,  200, 150, 170, 170, 20,  2.8, 25, 0.93, 1,  0.65, 1.4,  1.2,  104, 113},
  };
  // clang-format on
  static_assert(std::size(rows) == kActorCount);
  return rows;
}

void ActorDatabase::Awake() {
  if (BindRunInstance(instance)) InitData();
}

void ActorDatabase::InitData() {
  // The start item icons and the fallback model come from the item stand-ins.
  RegisterItemResources();
  // Both registrations must precede the loop, because the Actor constructor loads its icons and
  // model at once.
  RegisterActorResources();
  // Clearing first means a second call yields seven rows, not fourteen, but pointers taken from
  // ActorAt before it become invalid.
  actors.clear();
  actors.reserve(kActorCount);
  for (const Row& r : Rows())
    actors.emplace_back(r.id, r.fileName, r.type, r.unlockLevel, r.itemID, r.itemName, r.hpM, r.heatM, r.hungerM,
                        r.waterM, r.pooM, r.hp, r.heat, r.hunger, r.water, r.poo, r.speed, r.atkP, r.atkS, r.atkR,
                        r.deHeat, r.deHunger, r.deWater, r.nameIndex, r.passiveIndex);
}

// With seven rows, 0 to 6 give an entry, while -1 and 7 give nullptr, which callers must test for.
const Actor* ActorDatabase::ActorAt(int actorIndex) const {
  if (actorIndex < 0 || static_cast<size_t>(actorIndex) >= actors.size()) return nullptr;
  return &actors[static_cast<size_t>(actorIndex)];
}

}  // namespace dv
