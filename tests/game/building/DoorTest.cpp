/*
 * Presses the add-action button on wood doors and checks what follows for the door's collider, its
 * navigation obstacle, its hp and the drops. Presses close together form a burst: six toggle the
 * door and the seventh slams it shut, rusts it and costs hp, or takes it down if it is weak.
 * Further tests follow a rusted door through repair, a door taken back and placed again from the
 * pool, and a creature's path past a shut and an open door.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "game/building/BuildFixture.h"
#include "game/building/Door.h"
#include "game/interface/UIMngr.h"
#include "game/player/controls/Btn_AddAct.h"

namespace {

using engine::Vector3;

class DoorTest : public dvtest::BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    NewGameStanding();
  }
  // Dereferenced without a test, so it may be used only on structures that carry a Door.
  static dv::Door& DoorOf(dv::BuildItem& s) { return *s.GetComponent<dv::Door>(); }
  // One press of the door button with the door as the structure in front.
  static void Press(dv::BuildItem& door) {
    dv::UIMngr& ui = *dv::UIMngr::instance;
    ui.ShowButtonAddAct(door.item.itemID, &door.gameObject());
    ui.btn_AddAct->OnSubPointerDown();
  }
  // An open door keeps its collider but turns it into a trigger, so being solid means not being a
  // trigger.
  static bool Solid(dv::BuildItem& s) { return !DoorOf(s).doorColl->isTrigger(); }
  static bool Blocking(dv::BuildItem& s) { return DoorOf(s).navMeshObstacle->isActiveAndEnabled(); }
};

// The slam costs 60 % of the full 700 hp, which is 420: 700 leaves 280, while 400 is not enough
// and ends at 0. A door at half its hp or less, here 350, comes off instead and drops as an item.
TEST_F(DoorTest, BurstsOfPressesToggleSixTimesAndTheSeventhRusts) {
  struct Case {
    const char* name;
    float hp;                  // of the wood door's 700
    std::vector<float> waits;  // seconds before each press
    int toggles;
    bool rusted, standing;
    float hpAfter;
    int dropped;  // the item that fell, or -1
  };
  const std::vector<float> quick7(7, 0.15f), slow7(7, 1.4f);
  // Twelve presses in all: six quick ones, one after a pause of 2 s, then five more. The pause is
  // longer than 1.5 s, so a new burst starts and neither reaches a seventh press.
  std::vector<float> sixPauseSix(6, 0.15f);
  sixPauseSix.push_back(2.0f);
  sixPauseSix.insert(sixPauseSix.end(), 5, 0.15f);
  const Case cases[] = {
      {"seven within a second", 700, quick7, 6, true, true, 280, -1},
      {"gaps up to 1.5 s keep the burst", 700, slow7, 6, true, true, 280, -1},
      {"six, a pause of 2 s, six", 700, sixPauseSix, 12, false, true, 700, -1},
      {"at exactly half it comes off", 350, quick7, 6, true, false, 350, 54},
      {"between half and 60 % the slam ends it", 400, quick7, 6, true, false, 0, 5},
  };
  int column = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 at = Tile(column, 3);
    // Each case gets its own tile two columns further on, so a door left standing is not in the
    // way of the next.
    column += 2;
    dv::BuildItem* door = Place(Row(54), at);
    ASSERT_TRUE(door);
    door->ForceSetHP(c.hp);
    // Earlier cases leave drops lying and sounds recorded, so the drops are counted from here and
    // the record is cleared.
    const size_t drops = Drops().size();
    dv::feedback::ClearRecord();
    for (float wait : c.waits) {
      Seconds(wait, kStep);
      Press(*door);
    }
    EXPECT_EQ(Count("OpenDoorSound"), c.toggles);
    EXPECT_EQ(Count("PlayForceSound rustDoor"), c.rusted ? 1 : 0);
    // A door that comes off or breaks is hidden, not destroyed, which is why the pointer can still
    // be read here.
    EXPECT_EQ(door->gameObject().activeSelf(), c.standing);
    if (c.standing) {
      EXPECT_EQ(DoorOf(*door).rustDoor, c.rusted);
      EXPECT_EQ(DoorOf(*door).warningUI->activeSelf(), c.rusted);
      EXPECT_FLOAT_EQ(door->hp, c.hpAfter);
      EXPECT_TRUE(Solid(*door)) << "an even count of toggles or the slam leaves it shut";
      EXPECT_TRUE(Blocking(*door));
    }
    if (c.dropped >= 0) {
      ASSERT_EQ(Drops().size(), drops + 1);
      EXPECT_EQ(Drops().back().item.itemID, c.dropped);
      if (c.dropped == 54) {
        EXPECT_FLOAT_EQ(Drops().back().item.curHp, c.hpAfter) << "it keeps its damage";
      }
    }
  }
}

TEST_F(DoorTest, ARustedDoorStaysShutUntilRepairedAndAPlacedAgainDoorStartsClosed) {
  dv::BuildItem& door = *Place(Row(54), Tile(2, 3));
  Press(door);
  EXPECT_FALSE(Solid(door));
  EXPECT_FALSE(Blocking(door));
  // No time passes between these presses, so they continue the burst begun by the press above, and
  // the last of them is the seventh.
  for (int i = 0; i < 6; ++i) Press(door);  // five more toggles, then the slam
  ASSERT_TRUE(DoorOf(door).rustDoor);
  EXPECT_TRUE(Solid(door));

  Seconds(10, kStep);
  dv::feedback::ClearRecord();
  Press(door);
  EXPECT_TRUE(Solid(door)) << "however long the pause";
  EXPECT_EQ(Count("OpenDoorSound"), 0);
  EXPECT_EQ(Count("PlayForceSound rustDoor"), 0);

  while (door.hp < door.item.hp) door.RepairBuild();
  // Rust goes with the repair to full hp, not with time: ten seconds of waiting changed nothing.
  EXPECT_FALSE(DoorOf(door).rustDoor);
  EXPECT_FALSE(DoorOf(door).warningUI->activeSelf());
  Press(door);
  EXPECT_FALSE(Solid(door)) << "the next press opens it";

  // Taken back while open, then placed again: closed, unrusted, counting afresh.
  const Vector3 at = door.transform().position();
  // The limit of ten hits keeps a door that never comes off from hanging the test; the assertion
  // below then reports it.
  for (int i = 0; i < 10 && door.gameObject().activeSelf(); ++i) door.KeepHpHurt(10);
  ASSERT_FALSE(door.gameObject().activeSelf());
  // The pool hands back the same object, which was open when it was hidden. Without a reset on
  // placing it would come back passable and with its old press count.
  dv::BuildItem* again = Place(Drops().back().item, at);
  ASSERT_EQ(again, &door) << "the pool's hidden door";
  EXPECT_TRUE(Solid(door));
  EXPECT_TRUE(Blocking(door));
  EXPECT_EQ(DoorOf(door).curCount, 0);
}

TEST_F(DoorTest, ACreaturesPathGoesRoundAClosedDoorAndThroughAnOpenOne) {
  // A pen of walls round a tile, its one gap a door.
  const Vector3 inside = Tile(0, 5);
  // Seven walls: the nine tiles of the square less the centre and the one at dz -1, where the door
  // goes.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz)
      if ((dx || dz) && !(dx == 0 && dz == -1)) Place(Row(60), Tile(dx, 5 + dz));
  dv::BuildItem& door = *Place(Row(54), Tile(0, 4));
  const Vector3 outside = Tile(0, 1);
  engine::Navigation& nav = engine::Navigation::Get();
  engine::NavPath path;
  // One frame runs after each change to the door and before the path is asked for, so that the
  // query sees the new obstacle state.
  Step();
  nav.CalculatePath(outside, inside, path);
  EXPECT_EQ(path.status(), engine::NavPathStatus::Partial) << "shut in";
  Press(door);
  Step();
  nav.CalculatePath(outside, inside, path);
  EXPECT_EQ(path.status(), engine::NavPathStatus::Complete) << "through the open door";
  Press(door);
  Step();
  nav.CalculatePath(outside, inside, path);
  EXPECT_EQ(path.status(), engine::NavPathStatus::Partial);
}

}  // namespace
