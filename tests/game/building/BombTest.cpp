/*
 * Lays explosives from the consumable pool near trees, creatures, walls and the player, advances
 * the game frame by frame and reads back hit points to see whom a blast strikes and when. The
 * tests set their targets around a tile that Tile has freed, lay the item and then tick past the
 * fuse or the trigger. Results are read from the live world, so the order of placing, waiting and
 * counting drops decides what each check proves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "game/building/Bomb.h"
#include "game/building/InstallConsumable.h"
#include "game/world/NaturalObject.h"
#include "game/building/defence/DefenceFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

// Runs a check in every frame's Update, before the routines resume.
class EachFrame : public engine::Behaviour {
 public:
  std::function<void()> check;
  void Update() override {
    // Calling an empty std::function throws, so the component does nothing until a test fills in
    // its check.
    if (check) check();
  }
};

class BombTest : public DefenceFixture {
 protected:
  // Shown trees of the field, moved to the given points with hit points to spare.
  static std::vector<dv::NaturalObject*> TreesAt(const std::vector<Vector3>& points) {
    std::vector<dv::NaturalObject*> trees;
    for (engine::GameObject* go : engine::FindGameObjectsWithTag("Vegetation")) {
      if (trees.size() == points.size()) break;
      // The tagged object may be a child of the tree, so two of them can lead to the same
      // NaturalObject; the search below keeps such a tree from taking two points.
      auto* natural = go->GetComponentInParent<dv::NaturalObject>();
      if (!natural || !natural->isLive || !go->activeInHierarchy()) continue;
      if (std::find(trees.begin(), trees.end(), natural) != trees.end()) continue;
      natural->transform().SetPosition(points[trees.size()]);
      // 5000 outlasts the 150 and 400 blasts used here and doubles as the mark of an unhurt tree:
      // the tests count a tree as struck once it is below 5000.
      natural->hp = 5000;
      trees.push_back(natural);
    }
    // An ASSERT cannot be used in a function that returns a value, so with too few trees the
    // failure is recorded and the shorter list is still returned.
    EXPECT_EQ(trees.size(), points.size());
    engine::Physics::SyncTransforms();
    return trees;
  }
  // The placed consumable of `id` at `at`, as the player places it.
  static dv::InstallConsumable* Lay(int id, const Vector3& at) {
    Builder().OnInstallConsumableObject(id, at);
    // The match is by exact position among the shown entries, so `at` must be the very point that
    // was placed; with none there the result is null.
    for (const auto& entry : Builder().installConsumablePool)
      if (entry && entry->gameObject().activeSelf() && entry->transform().position() == at) return entry.Get();
    return nullptr;
  }
};

TEST_F(BombTest, DynamiteStrikesEachCreatureAndTreeOnceAndSparesThePlayerAndWalls) {
  const Vector3 site = Tile(0, 4);
  Player().transform().SetPosition(site + Vector3(1.2f, 0, 0));
  // With protection left on, unchanged hit points would not show that the blast spares the player.
  Player().noDamage = false;
  const float playerHp = Player().hp;
  dv::BuildItem& wallA = Build(60, -1, 4);
  dv::BuildItem& wallB = Build(60, 0, 5);
  std::vector<dv::NaturalObject*> trees = TreesAt({site + Vector3(-0.5f, 0, -1.2f), site + Vector3(0.8f, 0, -1.0f)});
  // A zombie of two colliders.
  dv::CreatureBase& zombie = Dummy(site + Vector3(0.3f, 0, 1.2f));
  auto* head = engine::GameObject::Create("Head");
  head->SetTag("Creature");
  head->SetLayer(9);
  // The head keeps a zero local offset and so sits inside the blast with the body; a strike
  // counted per collider would take 300 instead of 150.
  head->transform().SetParent(&zombie.transform(), false);
  head->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  Tick();

  dv::InstallConsumable* dynamite = Lay(165, site);
  ASSERT_NE(dynamite, nullptr);
  TickSeconds(0.1f);
  EXPECT_TRUE(dynamite->GetComponent<dv::Bomb>()->attacking) << "lit at its first frame";
  EXPECT_FLOAT_EQ(dynamite->GetComponent<dv::Bomb>()->power, 150);
  // 3.1 s have now passed since the laying, just short of the 3.2 s fuse.
  TickSeconds(3.0f);
  EXPECT_FLOAT_EQ(zombie.hp, 100000) << "the fuse burns 3.2 s";
  std::vector<int> treeFrames;
  int lastStruck = 0;
  // The frame that hides the dynamite is still counted, since the condition is tested before each
  // tick; 30 frames bound the loop should it stay shown.
  for (int frame = 0; frame < 30 && dynamite->gameObject().activeSelf(); ++frame) {
    Tick();
    int struck = 0;
    for (const dv::NaturalObject* t : trees) struck += t->hp < 5000 ? 1 : 0;
    // A frame is recorded when the count of struck trees grows, so two entries mean the two trees
    // were struck in different frames.
    if (struck > lastStruck) treeFrames.push_back(Frame());
    EXPECT_LE(struck - lastStruck, 1) << "a wait after each tree";
    lastStruck = struck;
  }
  EXPECT_FALSE(dynamite->gameObject().activeSelf());
  EXPECT_EQ(treeFrames.size(), 2u);
  EXPECT_FLOAT_EQ(zombie.hp, 100000 - 150) << "once for its two colliders";
  for (const dv::NaturalObject* t : trees) EXPECT_FLOAT_EQ(t->hp, 5000 - 150);
  EXPECT_FLOAT_EQ(Player().hp, playerHp);
  EXPECT_FLOAT_EQ(wallA.hp, wallA.item.hp);
  EXPECT_FLOAT_EQ(wallB.hp, wallB.item.hp);
  EXPECT_TRUE(Free(site));
  EXPECT_EQ(FramesOf("dynamiteSpark").size(), 1u);
  EXPECT_EQ(FramesOf("dynamiteBomb").size(), 1u);

  // The second dynamite reuses the first and is lit as it is shown.
  dv::InstallConsumable* again = Lay(165, Tile(2, 4));
  EXPECT_EQ(again, dynamite);
  // No frame has run since the laying, so showing a reused entry must light it by itself.
  EXPECT_TRUE(again->GetComponent<dv::Bomb>()->attacking);
}

TEST_F(BombTest, ATreeHiddenDuringTheWaitIsPassedOver) {
  const Vector3 site = Tile(0, 4);
  std::vector<dv::NaturalObject*> trees = TreesAt({site + Vector3(-0.6f, 0, -0.6f), site + Vector3(0.6f, 0, 0.6f)});
  // As soon as one tree is struck, the other is felled by something else.
  auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<EachFrame>();
  watcher->check = [&trees] {
    for (size_t i = 0; i < 2; ++i)
      if (trees[i]->hp < 5000 && trees[1 - i]->gameObject().activeSelf()) {
        trees[1 - i]->isLive = false;
        trees[1 - i]->gameObject().SetActive(false);
      }
  };
  Lay(166, site);  // the bundle: 400 within 3
  TickSeconds(3.6f);
  int struck = 0;
  for (const dv::NaturalObject* t : trees) struck += t->hp < 5000 ? 1 : 0;
  // 0 would mean that no blast reached the trees, 2 that the hidden one was struck as well.
  EXPECT_EQ(struck, 1);
}

TEST_F(BombTest, PickedUpDuringItsFuseTheDynamiteReturnsAndNothingExplodes) {
  const Vector3 site = Tile(0, 4);
  dv::CreatureBase& creature = Dummy(site + Vector3(0.5f, 0, 0));
  Tick();
  dv::InstallConsumable* dynamite = Lay(167, site);
  TickSeconds(2);
  // Counted just before the pick-up, so the one extra drop can only come from KeepHpHurt.
  const size_t drops = Drops().size();
  dynamite->KeepHpHurt();
  ASSERT_EQ(Drops().size(), drops + 1);
  EXPECT_EQ(Drops().back().item.itemID, 167);
  TickSeconds(3);
  EXPECT_FLOAT_EQ(creature.hp, 100000);
  EXPECT_TRUE(FramesOf("dynamiteBomb").empty());
}

TEST_F(BombTest, ALandMineWaitsForACreatureAndIgnoresThePlayer) {
  const Vector3 site = Tile(0, 4);
  dv::InstallConsumable* mine = Lay(168, site);
  ASSERT_NE(mine, nullptr);
  dv::Bomb& bomb = *mine->GetComponent<dv::Bomb>();
  // Ten seconds is about three times the dynamite's fuse, so time alone does not set the mine off.
  TickSeconds(10);
  EXPECT_TRUE(mine->gameObject().activeSelf());
  EXPECT_FALSE(bomb.attacking);
  // The player walks over it.
  Player().transform().SetPosition(site);
  TickSeconds(1);
  Player().transform().SetPosition(site + Vector3(0, 0, -3));
  TickSeconds(1);
  EXPECT_TRUE(mine->gameObject().activeSelf());
  EXPECT_FALSE(bomb.attacking);

  dv::CreatureBase& bystander = Dummy(site + Vector3(3.5f, 0, 0));
  // At 6 the walker is outside the blast radius of 4. Had the bystander at 3.5 set the mine off,
  // the walker would have kept its full hit points, so its loss of 500 below shows that its own
  // step was the trigger.
  dv::CreatureBase& walker = Dummy(site + Vector3(0, 0, 6));
  TickSeconds(0.5f);
  walker.transform().SetPosition(site + Vector3(0, 0, 0.3f));
  Tick(3);
  EXPECT_FALSE(mine->gameObject().activeSelf()) << "at once, no fuse";
  EXPECT_FLOAT_EQ(walker.hp, 100000 - 500);
  EXPECT_FLOAT_EQ(bystander.hp, 100000 - 500) << "within 4";
}

}  // namespace
}  // namespace dvtest
