/*
 * Checks the towers whose skill is cast on demand: when they pulse, how long a nerf lasts, whom
 * healing reaches and how the button triggers a cast. A test builds a tower, lets two ticks fill
 * its list where the skill works from one, then calls CastSkill, whose first pulse acts within the
 * call. The longer tests then walk a timeline in which each TickSeconds adds to the ones before,
 * so changing one step shifts the later checks.
 */
#include <gtest/gtest.h>

#include "game/building/defence/AtkPowerNerfTower.h"
#include "game/building/defence/AtkSpeedNerfTower.h"
#include "game/building/defence/BuffTower.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/UIMngr.h"
#include "game/player/controls/Btn_AddAct.h"
#include "game/building/defence/DefenceFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;

class SkillTowers : public DefenceFixture {
 protected:
  // A stand-in with a zombie's row, so the nerfs have stats to work from.
  static dv::CreatureBase& Zombie(const Vector3& at) {
    // The live attack power is set equal to the row's, because the tests recognise a nerf by the
    // live value being below the row's. The zombie pool must not be empty, as its first entry
    // supplies the row.
    dv::CreatureBase& creature = Dummy(at);
    creature.creature = dv::NPCMngr::instance->zombieScriptPool.front()->creature;
    creature.atkPower = creature.creature.atkPower;
    return creature;
  }
  // A null reference counts as not shown, so a false result alone does not prove that the object
  // exists. That is why the ready sign is first asserted to be shown.
  static bool ShownObj(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(SkillTowers, ACastPulsesFifteenTimesWorksThirtySecondsAndIsReadySixtySecondsOn) {
  // A minute and a half of play: an animal of the field must not end it.
  KeepPlayerUnharmed();
  dv::BuildItem& structure = Build(79, 3, 0);
  auto& tower = Part<dv::AtkPowerNerfTower>(structure);
  EXPECT_FLOAT_EQ(tower.power, 0.5f);
  EXPECT_FLOAT_EQ(tower.range, 5);
  EXPECT_FLOAT_EQ(tower.workTime, 30);
  EXPECT_FLOAT_EQ(tower.coolTime, 60);
  EXPECT_EQ(tower.PulsesPerCast(), 15);
  dv::CreatureBase& creature = Zombie(structure.transform().position() + Vector3(2, 0, 0));
  Tick(2);
  ASSERT_EQ(tower.creatureBaseList.size(), 1u);
  EXPECT_FLOAT_EQ(creature.atkPower, creature.creature.atkPower) << "listed, untouched until cast";

  ASSERT_TRUE(ShownObj(tower.coolTimeSignObj));
  tower.CastSkill();
  // Read before any tick, so the first pulse counts as frame 0.
  const int cast = Frame();
  EXPECT_FALSE(tower.possible);
  EXPECT_FALSE(ShownObj(tower.coolTimeSignObj));
  EXPECT_TRUE(ShownObj(tower.effect)) << "the zone";
  TickSeconds(29.5f);
  EXPECT_TRUE(ShownObj(tower.effect));
  EXPECT_TRUE(tower.attacking);
  TickSeconds(1);
  EXPECT_FALSE(ShownObj(tower.effect)) << "the zone goes at 30 s";
  EXPECT_FALSE(tower.attacking);
  std::vector<int> pulses;
  for (int frame : FramesOf("skill_PowerNerf")) pulses.push_back(frame - cast);
  std::vector<int> every2s;
  // Two seconds are 64 frames, 32 to the second. The fifteenth pulse is at 14 x 64 = 896 frames,
  // which is 28 s.
  for (int i = 0; i < 15; ++i) every2s.push_back(i * 64);
  EXPECT_EQ(pulses, every2s) << "0 to 28 s, none at 30";

  // The steps so far add up: 29.5 + 1 + 28.5 = 59 s. The cast that follows must be ignored and
  // must not restart the cooldown, or the tower would not be ready one second later.
  TickSeconds(28.5f);  // 59 s after the cast
  tower.CastSkill();
  EXPECT_FALSE(tower.attacking) << "still cooling";
  EXPECT_FALSE(ShownObj(tower.coolTimeSignObj));
  const size_t ready = ShownOf(dv::SkillTowerBase::kReadyEffectID).size();
  TickSeconds(1);
  EXPECT_TRUE(tower.possible);
  EXPECT_TRUE(ShownObj(tower.coolTimeSignObj));
  EXPECT_EQ(ShownOf(dv::SkillTowerBase::kReadyEffectID).size(), ready + 1);
  tower.CastSkill();
  EXPECT_TRUE(tower.attacking);
  // Fifteen pulses of the first cast and the immediate one of the last; the refused cast at 59 s
  // added none.
  EXPECT_EQ(FramesOf("skill_PowerNerf").size(), 16u);
}

TEST_F(SkillTowers, ANerfOutlastsItsPulsesByItsFiveSecondsInsideOrAfterLeaving) {
  for (int id : {79, 78}) {
    SCOPED_TRACE(id == 79 ? "power down" : "speed down");
    // Each tower gets a new machine and game, so no nerf, cooldown or creature of the first pass
    // reaches the second.
    FreshMachine();
    FreshGame();
    dv::BuildItem& structure = Build(id, 3, 0);
    auto& tower = Part<dv::SkillTowerBase>(structure);
    const Vector3 at = structure.transform().position();
    dv::CreatureBase& stayer = Zombie(at + Vector3(2, 0, 0));
    dv::CreatureBase& leaver = Zombie(at + Vector3(-2, 0, 0));
    Tick(2);
    auto nerfed = [id](const dv::CreatureBase& c) {
      return id == 79 ? c.atkPower < c.creature.atkPower : c.runSpeed < c.creature.runSpeed;
    };
    tower.CastSkill();
    EXPECT_TRUE(nerfed(stayer) && nerfed(leaver));
    if (id == 79) { EXPECT_FLOAT_EQ(stayer.atkPower, stayer.creature.atkPower * 0.5f); }
    if (id == 78) { EXPECT_FLOAT_EQ(stayer.runSpeed, stayer.creature.runSpeed * 0.5f); }
    TickSeconds(9);
    // Moved at 9 s, after the pulse at 8 s and before the one at 10 s. Its nerf therefore ends at
    // 8 + 5 = 13 s, between the checks at 12.5 and 13.5 s. The one that stays is renewed until 28
    // s and recovers at 33 s.
    leaver.transform().SetPosition(at + Vector3(-20, 0, 0));  // its last pulse was at 8 s
    TickSeconds(3.5f);
    EXPECT_TRUE(nerfed(leaver)) << "12.5 s";
    TickSeconds(1);
    EXPECT_FALSE(nerfed(leaver)) << "13.5 s";
    TickSeconds(19);  // the tower stopped at 30, its last pulse at 28
    EXPECT_FALSE(tower.attacking);
    EXPECT_TRUE(nerfed(stayer)) << "32.5 s";
    TickSeconds(1);
    EXPECT_FALSE(nerfed(stayer)) << "33.5 s";
  }
}

TEST_F(SkillTowers, TheHealingTowerReachesThePlayerByDistanceFiveYesFivePointZeroOneNo) {
  struct Case {
    float distance;
    bool healed;
  };
  for (const Case& c : {Case{5.0f, true}, Case{5.01f, false}}) {
    SCOPED_TRACE(c.distance);
    FreshMachine();
    FreshGame();
    dv::BuildItem& again = Build(80, 3, 0);
    auto& buff = Part<dv::BuffTower>(again);
    const Vector3 at = buff.transform().position();
    // No tick runs between this move and the cast, so the result rests on the distance at the
    // moment of the cast, with 5 itself still inside.
    Player().transform().SetPosition(at + Vector3(0, 0, -c.distance));
    Player().hp = 50;
    Player().hp_Max = 100;
    buff.CastSkill();
    EXPECT_FLOAT_EQ(Player().hp, c.healed ? 56 : 50);
  }
}

TEST_F(SkillTowers, AHealingPulseRestoresATenthOfAStructureAndLeavesAWholeOneWhole) {
  dv::BuildItem& structure = Build(80, 3, 0);
  auto& tower = Part<dv::BuffTower>(structure);
  dv::BuildItem& hurt = Build(60, 4, 0);
  dv::BuildItem& whole = Build(60, 2, 0);
  Tick(2);
  ASSERT_EQ(tower.buildItemList.size(), 2u);
  // At half its hit points, a tenth of the full amount gives 0.6; a tenth of what is left would
  // give 0.55.
  hurt.ForceSetHP(hurt.item.hp * 0.5f);
  tower.CastSkill();
  EXPECT_FLOAT_EQ(hurt.hp, hurt.item.hp * 0.6f);
  EXPECT_FLOAT_EQ(whole.hp, whole.item.hp);
}

TEST_F(SkillTowers, TheAddActionButtonCastsTheNearSkillTower) {
  dv::BuildItem& structure = Build(78, 1, 0);
  auto& tower = Part<dv::AtkSpeedNerfTower>(structure);
  dv::UIMngr& ui = *dv::UIMngr::instance;
  ui.ShowButtonAddAct(78, &structure.gameObject());
  // The press casts at once: the checks follow without a tick.
  ui.btn_AddAct->OnPointerDown();
  EXPECT_TRUE(tower.attacking);
  EXPECT_FALSE(tower.possible);
}

}  // namespace
}  // namespace dvtest
