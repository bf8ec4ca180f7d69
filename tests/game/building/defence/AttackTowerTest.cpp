#include <gtest/gtest.h>

#include "game/building/defence/Bullet_Guide.h"
#include "game/building/defence/Bullet_Throw.h"
#include "game/building/defence/Cannon.h"
#include "game/building/defence/Mortar.h"
#include "game/building/defence/TeslaTower.h"
#include "game/building/defence/WatchTower.h"
#include "game/building/defence/DefenceFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class AttackTowers : public DefenceFixture {};

// The tower of a structure, its routine running or not.
dv::AttackTowerBase& TowerOf(dv::BuildItem& structure) {
  // Found as the base type. Tests that need the real kind cast it without a check, so the
  // structure id they build must match the cast.
  auto* tower = structure.GetComponentInChildren<dv::AttackTowerBase>();
  EXPECT_NE(tower, nullptr);
  return *tower;
}

TEST_F(AttackTowers, EachKindTakesItsItemsNumbersAndItsModelsParts) {
  struct Case {
    int id;
    float range, power, reload;
    int bulletID;
    bool strong;
  };
  const Case cases[] = {
      {66, 4, 20, 2, 0, false},    {69, 5.5f, 50, 1.4f, 1, true},  {72, 4, 35, 2.5f, 3, false},
      {77, 6, 150, 2, 5, true},    {147, 5, 70, 1.8f, 45, false},  {152, 7, 150, 3.3f, 48, false},
  };
  int dx = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    dv::AttackTowerBase& tower = TowerOf(Build(c.id, dx, 4));
    // Two tiles further each time, so the six towers do not share a tile.
    dx += 2;
    EXPECT_FLOAT_EQ(tower.range, c.range);
    EXPECT_FLOAT_EQ(tower.power, c.power);
    EXPECT_FLOAT_EQ(tower.reloadTime, c.reload);
    EXPECT_EQ(tower.bulletID, c.bulletID);
    EXPECT_EQ(tower.strongSound, c.strong);
    ASSERT_NE(tower.muzzlePosition, nullptr);
    EXPECT_EQ(tower.muzzlePosition->gameObject().name(), "Muzzle");
    EXPECT_FLOAT_EQ(tower.GetComponent<engine::SphereCollider>()->radius(), c.range) << "the trigger sphere is the range";
  }
}

// Shots counted by the kind's fire sound, from the frame the routine started.
TEST_F(AttackTowers, EachKindFiresOnItsOwnClock) {
  struct Case {
    const char* what;
    int id;
    const char* sound;
    std::vector<int> shots;  // frames after the start, 1/32 s each
  };
  // The wait starts again at each shot, so rounding adds up. The Tesla tower's 57.6 frames become
  // 58 every time, giving 58, 116 and 174, where multiples of 57.6 would have put the third at
  // 173.
  const Case cases[] = {
      // reloadTime after the start, then every reloadTime: 2.5 s is 80 frames.
      {"cannon", 72, "cannonBulletA", {80, 160, 240}},
      // at once, then every reloadTime (2 s, 64 frames).
      {"watch tower", 66, "towerBulletA", {0, 64, 128, 192}},
      // at once, then every 1.8 s: the first frame at or past each 57.6.
      {"Tesla tower", 147, "taslaElectric", {0, 58, 116, 174}},
      // reloadTime after the start, counted again from each shell: 3.5 s is 112 frames.
      {"mortar", 150, "mortarFire", {112, 224}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets its own machine and game, so no earlier tower or creature can add to the
    // sounds counted.
    FreshMachine();
    FreshGame();
    dv::BuildItem& structure = Build(c.id, 3, 0);
    dv::AttackTowerBase& tower = TowerOf(structure);
    // Cleared before the creature appears, so the record holds no sound from the building.
    engine::Audio::Recorder().Clear();
    Dummy(structure.transform().position() + Vector3(0, 0, 2.5f));
    int start = -1;
    for (int i = 0; i < 20 && start < 0; ++i) {
      Tick();
      // The frame the routine is first seen running is the zero from which all shots are counted.
      if (tower.attacking) start = Frame();
    }
    ASSERT_GE(start, 0) << "the creature's entry starts the routine";
    // Ten frames beyond the last expected shot, so that one is not cut off and an extra one soon
    // after it would show.
    Tick(c.shots.back() + 10);
    std::vector<int> shots;
    for (int frame : FramesOf(c.sound)) shots.push_back(frame - start);
    EXPECT_EQ(shots, c.shots);
  }
}

TEST_F(AttackTowers, ACannonsTurretHoldsStillForAQuarterSecondAfterEachShot) {
  dv::BuildItem& structure = Build(72, 3, 0);
  auto& cannon = static_cast<dv::Cannon&>(TowerOf(structure));
  const Vector3 at = structure.transform().position();
  dv::CreatureBase& creature = Dummy(at + Vector3(0, 0, 3));
  // The first shot is due after 80 frames; the limit of 200 only keeps the loop from running on
  // without one.
  for (int i = 0; i < 200 && FramesOf("cannonBulletA").empty(); ++i) Tick();
  ASSERT_EQ(FramesOf("cannonBulletA").size(), 1u);
  // It moves round to the other side just after the shot.
  creature.transform().SetPosition(at + Vector3(3, 0, 0));
  // The creature now stands a quarter turn away from where the turret points, so any turning shows
  // up as a changed rotation.
  const engine::Quaternion held = cannon.cannon->rotation();
  Tick(7);
  EXPECT_EQ(cannon.cannon->rotation(), held) << "0.22 s after the shot";
  Tick(2);
  EXPECT_NE(cannon.cannon->rotation(), held) << "0.28 s after the shot it turns again";
}

TEST_F(AttackTowers, TheTargetIsTheFirstListedLiveShownCreatureWithinRangeAndTwo) {
  dv::BuildItem& structure = Build(66, 3, 0);
  auto& tower = static_cast<dv::WatchTower&>(TowerOf(structure));
  const Vector3 at = structure.transform().position();
  // A wide body reaches into the sphere (radius 4) from 6.5 away: listed, not in range.
  dv::CreatureBase& far = Dummy(at + Vector3(6.5f, 0, 0), 3.0f);
  // The body's edge reaches to 6.5 - 3 = 3.5, inside the sphere, but its centre is beyond the 4 +
  // 2 = 6 that a target may be away.
  Tick(2);
  ASSERT_TRUE(tower.attacking) << "its entry started the routine, with nothing to shoot";
  EXPECT_TRUE(FramesOf("towerBulletA").empty());
  dv::CreatureBase& near = Dummy(at + Vector3(0, 0, 3));
  Tick(2);
  ASSERT_EQ(tower.creatureBaseList.size(), 2u);
  EXPECT_EQ(tower.creatureBaseList[0].Get(), &far) << "listed in order of entry";
  // The result is an index into the list, not a creature.
  EXPECT_EQ(tower.FindTarget(), 1) << "the first is out of range";
  const float farHp = far.hp, nearHp = near.hp;
  // 80 frames take in one reload of 64 but not two, hence a single shot.
  TickSeconds(2.5f);
  EXPECT_EQ(FramesOf("towerBulletA").size(), 1u) << "the next pass shoots";
  EXPECT_FLOAT_EQ(near.hp, nearHp - 20);
  EXPECT_FLOAT_EQ(far.hp, farHp);

  // Just under the limit of 6, and being first in the list now counts for more than the other one
  // standing closer.
  far.transform().SetPosition(at + Vector3(5.9f, 0, 0));
  EXPECT_EQ(tower.FindTarget(), 0) << "within range + 2 the first listed is the target";

  // Dead and hidden entries leave during the scan; the live one stays first.
  dv::CreatureBase& third = Dummy(at + Vector3(0, 0, -3));
  Tick(2);
  ASSERT_EQ(tower.creatureBaseList.size(), 3u);
  far.isLive = false;
  near.gameObject().SetActive(false);
  // Both useless entries stand before the live one, so the scan must remove them and still give
  // its new index, 0 and no longer 2.
  EXPECT_EQ(tower.FindTarget(), 0);
  ASSERT_EQ(tower.creatureBaseList.size(), 1u);
  EXPECT_EQ(tower.creatureBaseList[0].Get(), &third);
}

TEST_F(AttackTowers, ACreatureListedTwiceIsListedOnceAndTheLastToLeaveStopsTheRoutineAtOnce) {
  dv::BuildItem& structure = Build(147, 3, 0);
  dv::AttackTowerBase& tower = TowerOf(structure);
  const Vector3 at = structure.transform().position();
  dv::CreatureBase& a = Dummy(at + Vector3(0, 0, 2));
  dv::CreatureBase& b = Dummy(at + Vector3(2, 0, 0));
  Tick(2);
  engine::Collider& body = *a.GetComponent<engine::Collider>();
  // Sends the same body's entry a second time by hand, as a repeated trigger event would.
  tower.OnTriggerEnter(body);
  EXPECT_EQ(tower.creatureBaseList.size(), 2u);
  ASSERT_TRUE(tower.attacking);
  a.transform().SetPosition(at + Vector3(0, 0, 30));
  Tick(2);
  // One creature is still inside, so a single departure must not stop the tower.
  EXPECT_TRUE(tower.attacking);
  b.transform().SetPosition(at + Vector3(30, 0, 0));
  Tick(2);
  EXPECT_FALSE(tower.attacking);
  // The flag alone could be down while the routine goes on, so the routine is asked as well.
  EXPECT_FALSE(tower.IsRoutineRunning(dv::AttackTowerBase::kStateRoutine));
  EXPECT_TRUE(tower.creatureBaseList.empty());

  // Shown again, a tower starts with an empty list.
  b.transform().SetPosition(at + Vector3(2, 0, 0));
  Tick(2);
  ASSERT_EQ(tower.creatureBaseList.size(), 1u);
  // No frame is played between hiding, showing and checking. The creature still stands inside, and
  // a frame could list it again.
  structure.gameObject().SetActive(false);
  structure.gameObject().SetActive(true);
  EXPECT_TRUE(tower.creatureBaseList.empty());
  EXPECT_FALSE(tower.attacking);
}

TEST_F(AttackTowers, AMortarShellFallsAtGroundLevelWhereTheCreatureStoodWhenItFired) {
  dv::BuildItem& structure = Build(150, 3, 0);
  auto& mortar = static_cast<dv::Mortar&>(TowerOf(structure));
  const Vector3 at = structure.transform().position();
  dv::CreatureBase& walker = Dummy(at + Vector3(3, 0, 0));
  Tick(2);
  ASSERT_TRUE(mortar.attacking);
  // Moved after it was listed but before the shot, and raised by 0.5. The shell must therefore
  // take the position at firing, with the height set to 0.
  walker.transform().SetPosition(at + Vector3(4, 0.5f, 1));
  TickSeconds(3.5f);
  const std::vector<engine::GameObject*> shells = ShownOf(46);
  ASSERT_EQ(shells.size(), 1u);
  const auto& shell = *shells[0]->GetComponent<dv::Bullet_Throw>();
  const Vector3 aimed = shell.endPos;
  EXPECT_EQ(aimed, Vector3(at.x + 4, 0, at.z + 1));
  // It walks off; one that stands where it was takes the blast.
  walker.transform().SetPosition(at + Vector3(-5, 0, 0));
  // Set down only once the shell is in the air, so its damage shows that the shell keeps to the
  // point and does not follow the walker.
  dv::CreatureBase& stander = Dummy(aimed);
  const float walkerHp = walker.hp, standerHp = stander.hp;
  TickSeconds(2);
  EXPECT_TRUE(ShownOf(46).empty()) << "the shell landed";
  EXPECT_FLOAT_EQ(stander.hp, standerHp - 150);
  EXPECT_FLOAT_EQ(walker.hp, walkerHp);
}

TEST_F(AttackTowers, ATowerWithoutAStructureAboveItNeverFires) {
  engine::GameObject* lone = engine::GameObject::Create("LoneTower");
  lone->transform().SetPosition(PlayerAt() + Vector3(3, 0, 0));
  // Trigger and script are put together by hand with no structure above them, so detection works
  // but the tower has no item to take its numbers from.
  auto* sphere = lone->AddComponent<engine::SphereCollider>();
  sphere->SetIsTrigger(true);
  sphere->SetRadius(3);
  auto* tower = lone->AddComponent<dv::WatchTower>();
  Tick();
  Dummy(lone->transform().position() + Vector3(1, 0, 0));
  // A watch tower with a target fires at once, so 40 frames are plenty to show that this one does
  // not.
  Tick(40);
  EXPECT_EQ(tower->muzzlePosition, nullptr);
  EXPECT_FALSE(tower->attacking);
  EXPECT_EQ(tower->creatureBaseList.size(), 1u) << "it lists, but does not fire";
  EXPECT_TRUE(ShownOf(0).empty());
}

}  // namespace
}  // namespace dvtest
