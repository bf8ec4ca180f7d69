/*
 * Checks when a trap strikes and whom. A creature entering an idle trap is struck at once and
 * starts a repeating pass, which strikes those still in the list until the last has left. The
 * tests move creatures in and out between passes and read the number of strikes from the hit
 * points lost, so their waits must fall clearly before or after a pass.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/building/defence/Trap.h"
#include "game/building/defence/DefenceFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class Traps : public DefenceFixture {};

TEST_F(Traps, ATrapStrikesWhatStandsInItAtOnceThenEveryItemSpeedAndNotWhatLeft) {
  dv::BuildItem& structure = Build(81, 3, 0);  // Wood Trap: 20 every 1.1 s
  auto& trap = Part<dv::Trap>(structure);
  EXPECT_FLOAT_EQ(trap.power, 20);
  EXPECT_FLOAT_EQ(trap.delayReloadTime.seconds, 1.1f);
  const Vector3 at = structure.transform().position();
  const float full = 100000;
  // The first entry sets the clock for the passes: strikes come at 0, 1.1 and 2.2 s from here.
  dv::CreatureBase& first = Dummy(at + Vector3(0.1f, 0, 0), 0.3f);
  Tick();
  ASSERT_TRUE(trap.attacking);
  EXPECT_FLOAT_EQ(first.hp, full - 20) << "in the step it entered";
  TickSeconds(0.5f);
  dv::CreatureBase& second = Dummy(at + Vector3(-0.1f, 0, 0), 0.3f);
  dv::CreatureBase& leaver = Dummy(at + Vector3(0, 0, 0.1f), 0.3f);
  Tick();
  EXPECT_EQ(trap.creatureBaseList.size(), 3u);
  EXPECT_FLOAT_EQ(second.hp, full) << "one entering a striking trap waits for the next pass";
  // The waits since the first strike come to about 0.8 s here and 1.2 s after the next one, so the
  // leaver goes before the pass at 1.1 s. The further 1.1 s below takes in the pass at 2.2 s.
  TickSeconds(0.25f);
  leaver.transform().SetPosition(at + Vector3(0, 0, 5));
  TickSeconds(0.45f);  // just past the pass at 1.1 s
  EXPECT_FLOAT_EQ(first.hp, full - 40);
  EXPECT_FLOAT_EQ(second.hp, full - 20);
  EXPECT_FLOAT_EQ(leaver.hp, full) << "it left between the passes";
  TickSeconds(1.1f);
  EXPECT_FLOAT_EQ(first.hp, full - 60);
  EXPECT_FLOAT_EQ(second.hp, full - 40);

  first.transform().SetPosition(at + Vector3(5, 0, 0));
  second.transform().SetPosition(at + Vector3(-5, 0, 0));
  Tick(2);
  EXPECT_FALSE(trap.attacking) << "the last to leave stops it at once";
  EXPECT_FALSE(trap.IsRoutineRunning(dv::Trap::kStateRoutine));
}

TEST_F(Traps, ACreatureKilledByAPassTakesNoMoreAndLeavesTheListAtTheNext) {
  dv::BuildItem& structure = Build(153, 3, 0);  // Iron Trap: 24 every 1 s
  auto& trap = Part<dv::Trap>(structure);
  const Vector3 at = structure.transform().position();
  // Its 24 hit points equal one strike of this trap, so the first pass kills it. The pass at 1 s
  // then drops it from the list without striking, and its hit points stay at 0.
  dv::CreatureBase& frail = Dummy(at, 0.3f, 24);
  dv::CreatureBase& tough = Dummy(at + Vector3(0.1f, 0, 0), 0.3f);
  Tick();
  EXPECT_FALSE(frail.isLive);
  TickSeconds(1.1f);
  EXPECT_EQ(trap.creatureBaseList.size(), 1u);
  EXPECT_EQ(trap.creatureBaseList[0].Get(), &tough);
  EXPECT_FLOAT_EQ(frail.hp, 0);
}

TEST_F(Traps, ATrapWithoutAStructureStrikesEveryOneAndAHalfSecondsWithItsOwnPower) {
  engine::GameObject* lone = engine::GameObject::Create("LoneTrap");
  lone->transform().SetPosition(PlayerAt() + Vector3(3, 0, 0));
  auto* box = lone->AddComponent<engine::BoxCollider>();
  // The box has to be a trigger, as the trap learns of creatures through their entering it.
  box->SetIsTrigger(true);
  box->SetSize({1, 1, 1});
  auto* trap = lone->AddComponent<dv::Trap>();
  trap->power = 7;
  Tick();
  dv::CreatureBase& creature = Dummy(lone->transform().position(), 0.3f);
  Tick();
  EXPECT_FLOAT_EQ(creature.hp, 100000 - 7);
  // At 1.4 s the second strike is still due; 0.2 s later the pass at 1.5 s has added its 7.
  TickSeconds(1.4f);
  EXPECT_FLOAT_EQ(creature.hp, 100000 - 7);
  TickSeconds(0.2f);
  EXPECT_FLOAT_EQ(creature.hp, 100000 - 14);
}

}  // namespace
}  // namespace dvtest
