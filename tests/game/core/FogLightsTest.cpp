// The holes in the night fog round the lights the player sets down and round the
// torch in the player's hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "game/building/InstallConsumable.h"
#include "game/core/FogMaskMngr.h"
#include "game/core/save/SaveData.h"
#include "game/data/PetHatDatabase.h"
#include "game/building/BuildFixture.h"

namespace {

using engine::Vector3;

constexpr int kCampfire = 46, kTorch = 90, kLampA = 169, kLampB = 170, kLampC = 171, kBulbTent = 172, kGrill = 173;

// A shown mask: where on the ground it stands and how wide it is.
struct Hole {
  float x, z, size;
  bool operator<(const Hole& o) const { return std::tie(x, z, size) < std::tie(o.x, o.z, o.size); }
  bool operator==(const Hole& o) const { return x == o.x && z == o.z && size == o.size; }
};

void PrintTo(const Hole& h, std::ostream* os) { *os << "(" << h.x << ", " << h.z << ") size " << h.size; }

class FogLights : public dvtest::BuildFixture {
 protected:
  static dv::FogMaskMngr& Fog() { return *DV().fogMaskMngr; }
  // The pool's shown masks, sorted.
  static std::vector<Hole> Holes() {
    std::vector<Hole> holes;
    for (const auto& entry : Fog().fogMaskPool)
      if (const engine::GameObject* mask = entry.Get(); mask && mask->activeSelf()) {
        const Vector3 at = mask->transform().position();
        holes.push_back({at.x, at.z, mask->transform().localScale().x});
      }
    std::sort(holes.begin(), holes.end());
    return holes;
  }
  static std::vector<Hole> Sorted(std::vector<Hole> holes) {
    std::sort(holes.begin(), holes.end());
    return holes;
  }
  // Sets item `id` down on `tile` as the player would: a torch as a placed
  // consumable, anything else as a structure.
  static void SetDown(int id, const Vector3& tile) {
    if (id == kTorch)
      Builder().OnInstallConsumableObject(id, tile);
    else
      ASSERT_NE(Place(Row(id), tile), nullptr) << id;
  }
  static dv::InstallConsumable* PlacedTorchAt(const Vector3& tile) {
    for (const auto& entry : Builder().installConsumablePool)
      if (dv::InstallConsumable* placed = entry.Get();
          placed && placed->gameObject().activeSelf() && placed->transform().position() == tile)
        return placed;
    return nullptr;
  }
  static dv::BuildItem* StructureAt(const Vector3& tile) {
    for (const auto& entry : Builder().buildScriptPool)
      if (dv::BuildItem* built = entry.Get();
          built && built->gameObject().activeSelf() && built->transform().position() == tile)
        return built;
    return nullptr;
  }
  static float PlayerHole() { return Fog().playerFogMask->transform().localScale().x; }
};

TEST_F(FogLights, EveryLightSetDownCutsAHoleOfItsOwnSizeAndOtherStructuresNone) {
  NewGameStanding();
  Fog().ForceChangeToNight();
  struct Case {
    int id;
    float size;  // 0: no light
  };
  // Street lamps light the widest, the fires a warm middle, a torch or a bulb the least.
  const Case cases[] = {{kCampfire, 5}, {kTorch, 4}, {kLampA, 6}, {kLampB, 6}, {kLampC, 6}, {kBulbTent, 4},
                        {kGrill, 5},    {45, 0},     {48, 0},     {60, 0},     {66, 0}};
  std::vector<Hole> expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Vector3 tile = Tile(static_cast<int>(2 * i) - 10, 4);
    SetDown(cases[i].id, tile);
    if (cases[i].size > 0) expected.push_back({tile.x, tile.z, cases[i].size});
  }
  EXPECT_EQ(Holes(), Sorted(expected));
  EXPECT_EQ(PlayerHole(), 3) << "the player's own hole stays as it was";
}

TEST_F(FogLights, ALightsHoleGoesWithItAndComesBackWhereItIsSetDownAgainAndAfterAContinue) {
  NewGameStanding();
  const Vector3 fireAt = Tile(-3, 4), lampAt = Tile(0, 4), torchAt = Tile(3, 4), tentAt = Tile(6, 4);
  SetDown(kCampfire, fireAt);
  SetDown(kLampA, lampAt);
  SetDown(kTorch, torchAt);
  SetDown(kBulbTent, tentAt);
  ASSERT_EQ(Holes().size(), 4u);

  // Dismantled by the hammer, burnt down by zombies, the torch knocked over, the tent taken down.
  StructureAt(lampAt)->KeepHpHurt(100);
  StructureAt(fireAt)->Hurt(1e6f);
  PlacedTorchAt(torchAt)->KeepHpHurt();
  ASSERT_TRUE(Builder().OffBuildObject(StructureAt(tentAt)->buildIndex));
  EXPECT_EQ(Holes(), std::vector<Hole>{}) << "no hole stays where a light was";

  // Set down again elsewhere, the pooled objects come back with their holes there.
  const size_t structures = Builder().buildObjPool.size(), torches = Builder().installConsumablePool.size();
  const Vector3 fire2 = Tile(-3, -4), lamp2 = Tile(0, -4), torch2 = Tile(3, -4);
  SetDown(kCampfire, fire2);
  SetDown(kLampA, lamp2);
  SetDown(kTorch, torch2);
  EXPECT_EQ(Builder().buildObjPool.size(), structures) << "reused, not made anew";
  EXPECT_EQ(Builder().installConsumablePool.size(), torches);
  const std::vector<Hole> lit = Sorted({{fire2.x, fire2.z, 5}, {lamp2.x, lamp2.z, 6}, {torch2.x, torch2.z, 4}});
  EXPECT_EQ(Holes(), lit);

  // A continued game lights its saved lights again, and only those.
  Builder().SaveAll();
  dv::SaveData& slot = Slot(0);
  SavedSlot(slot, 2, 100);
  Handover(1, 0);
  Play(0);
  ASSERT_TRUE(Game().loadLevel);
  EXPECT_EQ(Holes(), lit);
}

TEST_F(FogLights, MoreLightsThanThePoolHoldsAllGetTheirHoles) {
  NewGameStanding();
  ASSERT_EQ(Fog().fogMaskPool.size(), 10u);
  const int lights[] = {kLampA, kCampfire, kTorch, kLampB, kGrill, kLampC, kBulbTent};
  std::vector<Hole> expected;
  std::vector<Vector3> tiles;
  for (int i = 0; i < 14; ++i) {
    const Vector3 tile = Tile(2 * (i % 7) - 6, i < 7 ? 4 : -4);
    const int id = lights[i % 7];
    SetDown(id, tile);
    tiles.push_back(tile);
    const float size = id == kLampA || id == kLampB || id == kLampC ? 6 : id == kCampfire || id == kGrill ? 5 : 4;
    expected.push_back({tile.x, tile.z, size});
  }
  EXPECT_EQ(Fog().fogMaskPool.size(), 14u);
  EXPECT_EQ(Holes(), Sorted(expected));

  // All taken away and set down again: the grown pool serves them without growing more.
  for (const Vector3& tile : tiles)
    if (dv::BuildItem* built = StructureAt(tile))
      built->KeepHpHurt(100);
    else
      PlacedTorchAt(tile)->KeepHpHurt();
  EXPECT_EQ(Holes(), std::vector<Hole>{});
  for (int i = 0; i < 14; ++i) SetDown(lights[i % 7], tiles[static_cast<size_t>(i)]);
  EXPECT_EQ(Fog().fogMaskPool.size(), 14u);
  EXPECT_EQ(Holes(), Sorted(expected));
}

TEST_F(FogLights, TheTorchInTheHandWidensThePlayersHoleUntilItIsPutAway) {
  dv::EnsureRunHolders();
  int lightHat = -1;
  const auto& hats = dv::PetHatDatabase::instance->hats;
  for (size_t i = 0; i < hats.size() && lightHat < 0; ++i)
    if (hats[i].hatType == dv::Hat::HatType::Light) lightHat = static_cast<int>(i);
  ASSERT_GE(lightHat, 0);
  for (const int hat : {-1, lightHat}) {
    SCOPED_TRACE("hat " + std::to_string(hat));
    FreshMachine();
    Handover(0, 0, 0, hat);
    Play(0);
    Seconds(5, kStep);
    const float hatLight = Fog().hatLightSize;
    const float sight = Player().sightRange;
    const float torchRange = DV().database->items.at(kTorch).itemRange;
    ASSERT_EQ(sight, 3);
    ASSERT_EQ(torchRange, 4);
    EXPECT_EQ(PlayerHole(), hatLight + sight);

    // What is taken in hand after the torch, and the hole it leaves.
    struct Case {
      int next;
      const char* what;
    };
    const Case cases[] = {{5, "wood"}, {-1, "empty hands"}, {97, "the lava bucket, warm but dark"}, {kTorch, "the torch again"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Hold(kTorch);
      EXPECT_EQ(PlayerHole(), hatLight + sight + torchRange);
      Hold(kTorch, 2);
      EXPECT_EQ(PlayerHole(), hatLight + sight + torchRange) << "a torch held twice lights once";
      Hold(c.next);
      EXPECT_EQ(PlayerHole(), hatLight + sight + (c.next == kTorch ? torchRange : 0));
    }
    Hold(-1);
    EXPECT_EQ(PlayerHole(), hatLight + sight);

    // A game continued with the torch in the selected slot is lit from its start.
    Bag().SelectActionSlot(0);
    Hold(kTorch);
    Bag().SaveAll();
    SavedSlot(Slot(0), 2, 230);
    Handover(1, 0, 0, hat);
    Play(0);
    ASSERT_TRUE(Game().loadLevel);
    ASSERT_EQ(Bag().HeldItem().itemID, kTorch);
    EXPECT_EQ(PlayerHole(), Fog().hatLightSize + sight + torchRange);
  }
}

}  // namespace
