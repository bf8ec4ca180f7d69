#include <gtest/gtest.h>

#include "game/building/defence/AtkPowerNerfTower.h"
#include "game/building/defence/Trap.h"
#include "game/creatures/MonsterCtrl.h"
#include "game/creatures/NPCMngr.h"
#include "game/building/defence/DefenceFixture.h"

namespace dvtest {
namespace {

// A night at a base with one tower of each kind, two traps and a power-down tower:
// the night's own zombies walk in and the defence fights them.
class NightDefence : public DefenceFixture {};

TEST_F(NightDefence, ANightsZombiesMeetTheBasesTowersTrapsAndSkillTower) {
  Build(66, 2, 0);   // watch tower
  Build(72, -2, 0);  // cannon
  Build(147, 0, 2);  // Tesla tower
  Build(150, 0, -2); // mortar
  dv::BuildItem& trapA = Build(81, 4, 0);   // on the way in from the east
  dv::BuildItem& trapB = Build(153, -4, 0);  // and from the west
  dv::BuildItem& nerf = Build(79, 1, -1);
  engine::Audio::Recorder().Clear();
  Game().dayCount = 5;
  Game().isNight = true;
  dv::NPCMngr::instance->SpawnZBCoroutineStart();
  auto& skill = Part<dv::AtkPowerNerfTower>(nerf);
  bool cast = false, trapped = false;
  for (int second = 0; second < 60; ++second) {
    TickSeconds(1);
    if (!cast && !skill.creatureBaseList.empty()) {
      skill.CastSkill();
      cast = true;
    }
    trapped = trapped || Part<dv::Trap>(trapA).attacking || Part<dv::Trap>(trapB).attacking;
  }
  int hurtOrDead = 0;
  for (const dv::CreatureBase* zombie : dv::NPCMngr::instance->zombieScriptPool)
    if (!zombie->isLive || zombie->hp < zombie->creature.maxHp) ++hurtOrDead;
  EXPECT_GT(hurtOrDead, 0);
  for (const char* sound : {"towerBulletA", "cannonBulletA", "taslaElectric", "mortarFire"})
    EXPECT_FALSE(FramesOf(sound).empty()) << sound;
  EXPECT_TRUE(cast) << "a zombie came into the skill tower's zone";
  EXPECT_FALSE(FramesOf("skill_PowerNerf").empty());
  EXPECT_TRUE(trapped) << "a zombie walked into a trap";
}

}  // namespace
}  // namespace dvtest
