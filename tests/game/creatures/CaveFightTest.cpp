// The cave fights back: the cave mobs, the bosses' shared fight (the skill timer,
// the cool-down, the leash, the death) and each boss's attacks and skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/core/BalanceMngr.h"
#include "game/creatures/AnimalCtrl_Cave.h"
#include "game/creatures/AnimalCtrl_CaveBossBaby.h"
#include "game/creatures/CaveBoss_Dragon.h"
#include "game/creatures/CaveBoss_Spider.h"
#include "game/creatures/CaveBoss_Webworm.h"
#include "game/creatures/CreatureSkillCtrl.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/ObjectPool.h"
#include "game/interface/SoundMngr.h"
#include "game/inventory/Inventory.h"
#include "game/world/NaturalObject.h"
#include "support/ZoneFixture.h"

namespace {

using engine::Vector3;

class CaveFight : public dvtest::ZoneFixture {
 protected:
  // In the cave with nothing else shown, the player standing where it came in
  // and taking every blow on a deep pool of hp.
  void InTheCave() {
    ReadyGame();
    DV().balanceMngr->caveMobPer = 0;
    EnterCave();
    PlaySeconds(1);
    NPC().AllOffCaveMonsters();
    Player().noDamage = false;
    Player().hp = Player().hp_Max = 1e7f;
    engine::Audio::Recorder().Clear();
  }
  // Plays on in frames of a 30th of a second.
  static void Run(float seconds) { Seconds(seconds, kStep); }
  static constexpr float kStep = 1.0f / 30.0f;
  static Vector3 PlayerAt() { return DV().playerTr->position(); }
  static float HpLost() { return 1e7f - Player().hp; }
  static void RestoreHp() { Player().hp = 1e7f; }
  // A free cave spot within `reach` of the player.
  static Vector3 SpotNear(int reach) {
    const Vector3 at = Cave().SearchEmptyPosInCaveLimitNumber(PlayerAt(), reach);
    EXPECT_NE(at, Vector3(0.0f)) << "cave ground near the player";
    return at;
  }
  template <class T>
  static T& Show(int id, const Vector3& at) {
    dv::CreatureBase* shown = NPC().ReturnOnCaveMonster(at, id);
    EXPECT_NE(shown, nullptr);
    auto* typed = dynamic_cast<T*>(shown);
    EXPECT_NE(typed, nullptr) << id;
    Run(kStep);  // a new one's first run, which takes its row's stats, comes before its first frame
    return *typed;
  }
  // The creature's own search and state routine stopped: only the calls a test
  // makes act.
  static void Quiet(dv::CreatureBase& c) {
    c.StopRoutine("FindBuildTarget");
    c.StopRoutine(dv::CreatureBase::kStateRoutine);
  }
  static int ShownEffects(int id) {
    int n = 0;
    for (const engine::Ref<engine::GameObject>& go : dv::EffectMngr::instance->effectPoolList.at(id)->objectPool)
      n += go.IsShown();
    return n;
  }
  static std::vector<engine::GameObject*> ShownEffectObjects(int id) {
    std::vector<engine::GameObject*> out;
    for (const engine::Ref<engine::GameObject>& go : dv::EffectMngr::instance->effectPoolList.at(id)->objectPool)
      if (go.IsShown()) out.push_back(go.Get());
    return out;
  }
  static void Hold(int itemID) { dv::Inventory::instance->HeldItem().itemID = itemID; }
  static bool Playing(const dv::CreatureBase& c, const std::string& clip) {
    return c.animation && c.animation->IsPlaying(clip);
  }
};

// ---- the clip tables ----

// Each boss's own table ends every attack and skill; a table lacking one of the
// ending events is refused with the clip and the event named.
TEST_F(CaveFight, ABossClipTableThatCannotEndAnAttackOrSkillIsRefused) {
  struct Table {
    const char* file;
    int id;
  };
  for (const Table& t : {Table{"creatures/Webworm", 63}, {"creatures/Spider", 64}, {"creatures/Dragon", 65},
                         {"creatures/Dragon", 66}}) {
    SCOPED_TRACE(t.file);
    const auto clips = engine::AnimationAssets::LoadClips(t.file);
    ASSERT_TRUE(clips.has_value());
    EXPECT_EQ(dv::CreatureSkillCtrl::CheckBossClips(*clips, t.id), std::nullopt);
  }
  auto clip = [](const char* name, std::vector<const char*> events) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = name;
    for (const char* e : events) c->events.push_back({0.5f, e, {}});
    return engine::AnimationClipPtr(c);
  };
  struct Case {
    const char* name;
    int id;
    std::vector<engine::AnimationClipPtr> clips;
    const char* fault;
  };
  const Case cases[] = {
      {"a spider skill without SpeedOri", 64,
       {clip("Attack", {"AttackOn", "SpeedOri"}), clip("SkillA", {"CallSkillA_Ready", "CallSkillA"}),
        clip("SkillB", {"SpeedOri"})},
       "its clip \"SkillA\" lacks \"SpeedOri\""},
      {"a dragon breath ended by SpeedOri", 65,
       {clip("Attack", {"DragonAttack", "SpeedOri"}), clip("SkillA", {"SpeedOri"}),
        clip("SkillB", {"CallChangeSkillB"}), clip("SkillC", {"CallChangeSkillC"}), clip("SkillD", {"SpeedOri"})},
       "its clip \"Attack\" lacks \"DragonAttackEnd\""},
      {"a webworm without its sweep", 63,
       {clip("Attack", {"SpeedOri"}), clip("SkillA", {"SpeedOri"})}, "it has no clip \"SkillB\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dv::CreatureSkillCtrl::CheckBossClips(c.clips, c.id).value_or(""), c.fault);
  }
}

// ---- the bosses' shared fight ----

// A spider fighting a player in reach: a plain attack, then at least 2 s of
// cool-down (idle in reach) before the next, which starts on the first pass after
// it; the first skill 9 to 12 s into the fight, never straight out of an attack;
// hits during an attack or a skill only make the hurt sound.
TEST_F(CaveFight, TheBossCoolsDownBetweenAttacksAndCastsItsSkillsOnTime) {
  InTheCave();
  Player().noDamage = true;
  auto& spider = Show<dv::CaveBoss_Spider>(64, SpotNear(2));
  spider.creature.dropItems.clear();
  spider.HurtFromPlayer(1);
  ASSERT_TRUE(spider.beginTracing);
  EXPECT_TRUE(Game().caveBossFighting);
  std::vector<float> attacks;
  float firstSkill = -1;
  int midAttackHits = 0, midSkillHits = 0, idleInReach = 0;
  State before = spider.creatureState;
  for (float t = 0; t < 16; t += kStep) {
    Run(kStep);
    const State now = spider.creatureState;
    if (now == State::Attack && before != State::Attack) attacks.push_back(t);
    if (now == State::Idle) ++idleInReach;
    if (now == State::Skill && before != State::Skill) {
      EXPECT_NE(before, State::Attack) << "no skill straight out of an attack";
      if (firstSkill < 0) firstSkill = t;
    }
    // A light blow in the middle of an attack or a skill.
    if ((now == State::Attack && midAttackHits < 2) || (now == State::Skill && midSkillHits < 2)) {
      const int hurtSounds = Plays("creature_hurt");
      const bool skill = now == State::Skill;
      spider.Hurt(1);
      EXPECT_EQ(spider.creatureState, now);
      if (skill) {
        EXPECT_TRUE(Playing(spider, "SkillA") || Playing(spider, "SkillB"));
      } else {
        EXPECT_TRUE(Playing(spider, "Attack"));
      }
      EXPECT_EQ(Plays("creature_hurt"), hurtSounds + 1);
      ++(skill ? midSkillHits : midAttackHits);
    }
    before = now;
  }
  ASSERT_GE(attacks.size(), 3u);
  for (size_t i = 1; i < attacks.size(); ++i) {
    const float gap = attacks[i] - attacks[i - 1];
    if (firstSkill > attacks[i - 1] && firstSkill < attacks[i]) continue;
    EXPECT_GT(gap, 2.0f) << "attack " << i;
    EXPECT_LT(gap, 2.0f + 0.5f + 0.1f) << "attack " << i;
  }
  EXPECT_GT(idleInReach, 0) << "idle in reach while cooling down";
  EXPECT_GE(firstSkill, 9.0f);
  EXPECT_LE(firstSkill, 12.0f + 1.3f) << "cast on a pass once the attack ends";
  EXPECT_GE(midSkillHits, 1);
  EXPECT_GE(midAttackHits, 1);
}

// Led beyond its leash the boss ends the fight at once: the flag and the boss
// music go, it runs home at 2.5 times its run speed and hits do not turn it back;
// at home its skill timer is cancelled.
TEST_F(CaveFight, TheLeashEndsTheFightAndTheBossRunsHome) {
  InTheCave();
  Player().noDamage = true;
  auto& webworm = Show<dv::CaveBoss_Webworm>(63, SpotNear(3));
  webworm.HurtFromPlayer(1);
  Run(1);
  ASSERT_TRUE(webworm.beginTracing);
  ASSERT_TRUE(webworm.skillCounting);
  Run(1);
  EXPECT_EQ(dv::SoundMngr::instance->speakers.BGM->clip, dv::SoundMngr::instance->caveBossBGSound);
  // Home is suddenly far behind it.
  const Vector3 home = webworm.transform().position() + Vector3(webworm.creature.limitWaypointDist + 1, 0, 0);
  webworm.curWaypointTr->SetPosition(home);
  Run(0.6f);
  EXPECT_FALSE(webworm.beginTracing);
  EXPECT_TRUE(webworm.goBack);
  EXPECT_FALSE(Game().caveBossFighting);
  EXPECT_EQ(webworm.creatureState, State::Patrol);
  Run(1);
  EXPECT_FLOAT_EQ(webworm.agent->speed(), webworm.runSpeed * 2.5f);
  const float hp = webworm.hp;
  EXPECT_TRUE(webworm.HurtFromPlayer(10));
  EXPECT_FLOAT_EQ(webworm.hp, hp - 10);
  Run(1.5f);
  EXPECT_FALSE(webworm.beginTracing) << "no turning back on the way home";
  EXPECT_FALSE(Game().caveBossFighting);
  // Home again: it stands still where home now is.
  webworm.agent->SetIsStopped(true);
  webworm.curWaypointTr->SetPosition(webworm.transform().position());
  Run(1.1f);
  EXPECT_EQ(webworm.creatureState, State::Idle);
  EXPECT_FALSE(webworm.goBack);
  EXPECT_FALSE(webworm.skillCounting);
  EXPECT_FALSE(webworm.IsRoutineRunning(dv::AnimalCtrl_CaveBoss::kSkillTimer));
  Run(3);
  EXPECT_EQ(dv::SoundMngr::instance->speakers.BGM->clip, dv::SoundMngr::instance->caveSound);
}

// A killed boss ends the fight, shows its star and lies 5 s before it is hidden
// for good; a hit on it changes nothing.
TEST_F(CaveFight, AKilledBossEndsTheFightAndIsHiddenFiveSecondsLater) {
  InTheCave();
  auto& webworm = Show<dv::CaveBoss_Webworm>(63, SpotNear(3));
  webworm.creature.dropItems.clear();
  webworm.HurtFromPlayer(1);
  ASSERT_TRUE(Game().caveBossFighting);
  EXPECT_FALSE(webworm.Hurt(1e9f));
  EXPECT_FALSE(Game().caveBossFighting);
  EXPECT_EQ(webworm.creatureState, State::Death);
  EXPECT_EQ(ShownEffects(39), 1);
  EXPECT_FALSE(webworm.Hurt(10));
  EXPECT_EQ(webworm.hp, 0);
  Run(4.9f);
  EXPECT_TRUE(Shown(&webworm));
  Run(0.2f);
  EXPECT_FALSE(Shown(&webworm));
  Run(10);
  EXPECT_FALSE(Shown(&webworm)) << "no boss comes back by itself";
}

// Each boss left to itself with the player beside it: it finds the player, its
// clips carry it through its skills and back to the chase, it hurts the player,
// and it falls to the player's blows and pays its reward.
TEST_F(CaveFight, EachBossFightsThroughItsClipsAndFallsToThePlayer) {
  struct Case {
    int id;
    int signA, signB;  // effects only its two skills show
  };
  for (const Case& c : {Case{63, 60, 61}, {64, 59, 12}, {65, 59, 29}}) {
    SCOPED_TRACE(c.id);
    InTheCave();
    Drops().OffAllDropItem();
    auto& boss = Show<dv::AnimalCtrl_CaveBoss>(c.id, SpotNear(3));
    boss.creature.dropItems.clear();
    int skills = 0, skillsEnded = 0, signs = 0;
    State before = boss.creatureState;
    for (float t = 0; t < 40; t += kStep) {
      Run(kStep);
      const State now = boss.creatureState;
      skills += now == State::Skill && before != State::Skill;
      skillsEnded += before == State::Skill && now == State::Trace;
      signs = std::max(signs, ShownEffects(c.signA) + ShownEffects(c.signB));
      before = now;
    }
    EXPECT_TRUE(Game().caveBossFighting);
    EXPECT_GE(skills, 2);
    EXPECT_GE(skillsEnded, skills - 1);
    EXPECT_GT(signs, 0);
    EXPECT_GT(HpLost(), 0);
    Hold(175);
    for (int blow = 0; blow < 1000 && boss.isLive; ++blow) boss.HurtFromPlayer(90);
    EXPECT_FALSE(boss.isLive);
    EXPECT_FALSE(Game().caveBossFighting);
    Run(1);
    int reward = 0;
    for (const int id : DroppedIds()) reward += id == 10 || id == 11 || id == 12 || (id >= 138 && id <= 140);
    EXPECT_GE(reward, 6) << "two or three batches of three or more";
    Run(4.5f);
    EXPECT_FALSE(Shown(&boss));
  }
}

// ---- the dragon ----

class DragonFight : public CaveFight {
 protected:
  // A dragon out of the player's sight range, doing only what a test calls.
  dv::CaveBoss_Dragon& QuietDragon() {
    InTheCave();
    dv::CaveBoss_Dragon& dragon = Show<dv::CaveBoss_Dragon>(65, SpotNear(10));
    dragon.creature.dropItems.clear();
    Quiet(dragon);
    dragon.animation->cullingType = engine::AnimationCullingType::AlwaysAnimate;
    return dragon;
  }
  // A point of the dragon's model, on the ground.
  static Vector3 Ground(const engine::Transform& t) { return {t.position().x, 0, t.position().z}; }
  static Vector3 Ahead(const dv::CaveBoss_Dragon& d, float by) { return d.transform().TransformPoint({0, 0, by}); }
  static void Place(const Vector3& player) {
    MovePlayer(player);
    engine::Physics::SyncTransforms();
  }
  static Vector3 Away() { return {0, 0, 0}; }
};

// What each attack costs a structure and the player.
TEST_F(DragonFight, EachAttackCostsStructuresAndThePlayerItsOwnShare) {
  dv::CaveBoss_Dragon& dragon = QuietDragon();
  const float atk = dragon.atkPower;
  ASSERT_EQ(atk, 130);
  const Vector3 far = PlayerAt();

  // The fire breath's box.
  const Vector3 box = Ground(dragon.squareCollObj->transform());
  dv::BuildItem& boxed = Wall(Ahead(dragon, 2), 1e5f);
  Place(Ahead(dragon, 5.5f));
  dragon.DragonAttack();
  Run(0.5f);
  EXPECT_FLOAT_EQ(HpLost(), atk);
  EXPECT_FLOAT_EQ(1e5f - boxed.hp, 6 * atk);
  (void)box;
  Run(3);
  EXPECT_FALSE(dragon.squareCollObj->activeSelf());
  boxed.gameObject().SetActive(false);

  // The long fire: a structure at its first point, the player at its third.
  RestoreHp();
  dv::BuildItem& first = Wall(Ground(*dragon.longFirePosList[0]), 1e5f);
  Place(Ground(*dragon.longFirePosList[2]));
  dragon.SkillA_Ready();
  for (size_t i = 0; i < dragon.longFirePosList.size(); ++i) dragon.SkillA_Damage();
  Run(0.3f);
  const auto circles = ShownEffectObjects(59);
  ASSERT_EQ(circles.size(), dragon.longFirePosList.size());
  for (const engine::GameObject* c : circles) EXPECT_FLOAT_EQ(c->transform().localScale().x, 4.2f);
  EXPECT_EQ(HpLost(), 0) << "the fire lands 0.6 s after its circle";
  Run(0.4f);
  EXPECT_FLOAT_EQ(HpLost(), atk + 30);
  EXPECT_FLOAT_EQ(1e5f - first.hp, 7 * (atk + 30));
  first.gameObject().SetActive(false);

  // The landing thump.
  RestoreHp();
  dv::BuildItem& near = Wall(Ahead(dragon, 3), 1e5f);
  Place(Ahead(dragon, -3));
  dragon.SkillC_Ready();
  Run(0.1f);
  bool big = false;
  for (const engine::GameObject* c : ShownEffectObjects(59)) big = big || c->transform().localScale().x > 11.1f;
  EXPECT_TRUE(big) << "the thump's circle is 11.2 across";
  dragon.SkillC();
  EXPECT_FLOAT_EQ(HpLost(), atk + 70);
  EXPECT_FLOAT_EQ(1e5f - near.hp, 10 * (atk + 70));
  Place(far);
}

// The fire box burns once, 0.2 s after it shows: whoever is in it then, however
// they came in, and each structure once.
TEST_F(DragonFight, TheFireBoxBurnsWhatIsInItAFifthOfASecondAfterItShows) {
  dv::CaveBoss_Dragon& dragon = QuietDragon();
  const Vector3 inside = Ahead(dragon, 4), outside = Ahead(dragon, -6);
  struct Case {
    const char* name;
    bool inAtStart;
    float moveAt;  // when the player moves in (or out); < 0 never
    bool hit;
  };
  const Case cases[] = {
      {"inside from the start", true, -1, true},
      {"walks in within 0.2 s", false, 0.1f, true},
      {"walks in later", false, 0.3f, false},
      {"leaves before 0.2 s", true, 0.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreHp();
    Place(c.inAtStart ? inside : outside);
    dragon.DragonAttack();
    float t = 0;
    for (; t < 0.6f; t += kStep) {
      if (c.moveAt >= 0 && t >= c.moveAt && t < c.moveAt + kStep) Place(c.inAtStart ? outside : inside);
      Run(kStep);
    }
    EXPECT_FLOAT_EQ(HpLost(), c.hit ? dragon.atkPower : 0);
    Run(3);
  }
  // One structure in, out and in again before the burn is burnt once; one
  // destroyed before it is skipped.
  Place(outside);
  dv::BuildItem& wall = Wall(inside, 1e5f);
  dv::BuildItem& gone = Wall(Ahead(dragon, 6), 1e5f);
  dragon.DragonAttack();
  Run(kStep);
  wall.transform().SetPosition(outside + Vector3(3, 0, 0));
  Run(kStep);
  wall.transform().SetPosition(inside);
  gone.gameObject().SetActive(false);
  Run(0.5f);
  EXPECT_FLOAT_EQ(1e5f - wall.hp, 6 * dragon.atkPower);
  EXPECT_FLOAT_EQ(gone.hp, 1e5f);
}

// Only the enchanted sword hurts the dragon a hundred times over; any other item
// makes the player remark on it; other sources hurt it without a flinch.
TEST_F(DragonFight, OnlyTheEnchantedSwordHurtsTheDragonAHundredfold) {
  dv::CaveBoss_Dragon& dragon = QuietDragon();
  const float hp = dragon.hp;
  auto quiet = [] {
    dv::SpeechBubble& speech = *dv::SpeechBubble::instance;
    if (engine::GameObject* bubble = speech.speechBubble.Get()) bubble->SetActive(false);
    speech.StopRoutine("OffSpeechBubble");
    speech.onSpeech = false;
  };
  quiet();
  Hold(175);
  EXPECT_TRUE(dragon.HurtFromPlayer(90));
  EXPECT_FLOAT_EQ(hp - dragon.hp, 9000);
  Run(0.5f);
  EXPECT_NE(SpokenLine(), 13);
  quiet();
  Hold(1);
  EXPECT_TRUE(dragon.HurtFromPlayer(90));
  EXPECT_FLOAT_EQ(hp - dragon.hp, 9090);
  Run(0.5f);
  EXPECT_EQ(SpokenLine(), 13);
  dragon.creatureState = State::Trace;
  const int hurtSounds = Plays("creature_hurt");
  EXPECT_TRUE(dragon.Hurt(50));
  EXPECT_EQ(dragon.creatureState, State::Trace) << "no flinch";
  dragon.creatureState = State::Skill;
  EXPECT_TRUE(dragon.Hurt(50));
  EXPECT_EQ(Plays("creature_hurt"), hurtSounds) << "no hurt sound either";
  EXPECT_FLOAT_EQ(hp - dragon.hp, 9190);
}

// Played from its clip: the long fire burns its points in order, each 0.6 s after
// its circle; a dragon killed in between burns nothing more.
TEST_F(DragonFight, TheLongFireBurnsItsPointsInOrderAndStopsWithTheDragon) {
  dv::CaveBoss_Dragon& dragon = QuietDragon();
  std::vector<dv::BuildItem*> walls;
  for (const auto& point : dragon.longFirePosList) walls.push_back(&Wall(Ground(*point), 1e5f));
  std::vector<float> burnt(walls.size(), -1);
  std::vector<float> circled;
  dragon.animation->CrossFade(dragon.skill_Ani[0], 0.1f);
  int circles = 0;
  for (float t = 0; t < 5; t += kStep) {
    Run(kStep);
    const int shown = ShownEffects(59);
    for (int k = circles; k < shown; ++k) circled.push_back(t);
    circles = std::max(circles, shown);
    for (size_t i = 0; i < walls.size(); ++i)
      if (burnt[i] < 0 && walls[i]->hp < 1e5f) burnt[i] = t;
  }
  ASSERT_EQ(circled.size(), walls.size());
  for (size_t i = 0; i < walls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(burnt[i] - circled[i], 0.6f, 0.05f);
    if (i > 0) { EXPECT_GT(burnt[i], burnt[i - 1]); }
  }
  EXPECT_FALSE(dragon.effect_FireLong->activeSelf());
  EXPECT_EQ(dragon.creatureState, State::Trace) << "SpeedOri ended the skill";

  // Killed between the circles and the fire.
  for (dv::BuildItem* w : walls) w->hp = 1e5f;
  Run(2);
  dragon.SkillA_Ready();
  dragon.SkillA_Damage();
  dragon.SkillA_Damage();
  Run(0.3f);
  EXPECT_FALSE(dragon.Hurt(1e9f));
  Run(1);
  for (dv::BuildItem* w : walls) EXPECT_FLOAT_EQ(w->hp, 1e5f);
}

// The flight loop plays wingMaxCount + 2 times, a tornado on each wing beat
// leaving within 90 degrees of the dragon's own heading, then the landing.
TEST_F(DragonFight, TheFlightLoopsTwoMoreTimesThanItsDrawnBound) {
  dv::CaveBoss_Dragon& dragon = QuietDragon();
  std::map<int, int> drawn;
  for (int i = 0; i < 200; ++i) {
    dragon.SkillB_Ready();
    ++drawn[dragon.wingMaxCount];
    EXPECT_EQ(dragon.curWingCount, 0);
  }
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn.begin()->first, 2);
  EXPECT_EQ(drawn.rbegin()->first, 4);
  for (auto* t : ShownEffectObjects(12)) t->SetActive(false);

  dragon.transform().SetEulerAngles({0, 170, 0});
  dragon.wingMaxCount = 2;
  dragon.curWingCount = 0;
  dragon.animation->CrossFade(dragon.skill_Ani[2], 0.01f);
  bool landed = false;
  for (float t = 0; t < 8 && !landed; t += kStep) {
    Run(kStep);
    landed = Playing(dragon, dragon.skill_Ani[3]);
  }
  ASSERT_TRUE(landed);
  const auto tornadoes = ShownEffectObjects(29);
  EXPECT_EQ(tornadoes.size(), 4u);
  for (const engine::GameObject* t : tornadoes) {
    const float off = std::remainder(t->transform().eulerAngles().y - 170.0f, 360.0f);
    EXPECT_LE(std::fabs(off), 90.5f);
  }
}

// ---- the spider ----

class SpiderFight : public CaveFight {
 protected:
  dv::CaveBoss_Spider& QuietSpider() {
    InTheCave();
    dv::CaveBoss_Spider& spider = Show<dv::CaveBoss_Spider>(64, SpotNear(2));
    spider.creature.dropItems.clear();
    Quiet(spider);
    return spider;
  }
  static void Hatch(dv::CaveBoss_Spider& spider, int n) {
    for (int i = 0; i < n; ++i) {
      auto& baby = Show<dv::AnimalCtrl_CaveBossBaby>(67, SpotNear(4));
      spider.babyScripts.emplace_back(&baby);
      baby.SetBaby(&spider, spider.curWaypointTr->position());
    }
  }
};

// A hatching makes 3 to 5 but never brings the list past 8, one hatchling each
// 0.2 s; with 8 the spider casts only cobwebs. Its hit costs the player 72.
TEST_F(SpiderFight, AHatchingFillsUpToEightHatchlingsAFifthOfASecondApart) {
  dv::CaveBoss_Spider& spider = QuietSpider();
  Player().noDamage = true;
  struct Case {
    int listed, lo, hi;
  };
  for (const Case& c : {Case{6, 8, 8}, {5, 8, 8}, {0, 3, 5}}) {
    SCOPED_TRACE(c.listed);
    spider.KillAllBaby();
    Run(4.5f);
    Hatch(spider, c.listed);
    spider.SkillB();
    EXPECT_EQ(static_cast<int>(spider.babyScripts.size()), c.listed + 1);
    Run(0.1f);
    EXPECT_EQ(static_cast<int>(spider.babyScripts.size()), c.listed + 1);
    Run(0.2f);
    EXPECT_EQ(static_cast<int>(spider.babyScripts.size()), std::min(c.listed + 2, c.lo));
    Run(1);
    EXPECT_GE(static_cast<int>(spider.babyScripts.size()), c.lo);
    EXPECT_LE(static_cast<int>(spider.babyScripts.size()), c.hi);
    for (const auto& baby : spider.babyScripts) {
      EXPECT_TRUE(baby->beginTracing) << "straight at the player";
      const Vector3 off = baby->curWaypointTr->position() - spider.curWaypointTr->position();
      EXPECT_LE(std::max(std::fabs(off.x), std::fabs(off.z)), 5.5f) << "home within 5 of the spider's";
    }
  }
  spider.KillAllBaby();
  Run(4.5f);
  Hatch(spider, 8);
  for (int i = 0; i < 30; ++i) {
    spider.ChoiceCastingSkill();
    Run(kStep);
    EXPECT_FALSE(Playing(spider, "SkillB"));
  }
  EXPECT_TRUE(Playing(spider, "SkillA"));

  spider.KillAllBaby();
  Run(4.5f);
  Player().noDamage = false;
  MovePlayer(spider.transform().position() + Vector3(2, 0, 0));
  engine::Physics::SyncTransforms();
  spider.SkillB();
  EXPECT_FLOAT_EQ(HpLost(), 72);
}

// The cobweb spots are free cave ground around the player, never twice in one
// cast; a cobweb grows on each.
TEST_F(SpiderFight, CobwebsGrowOnDistinctSpotsAroundThePlayer) {
  dv::CaveBoss_Spider& spider = QuietSpider();
  for (int cast = 0; cast < 10; ++cast) {
    SCOPED_TRACE(cast);
    for (auto* c : ShownEffectObjects(59)) c->SetActive(false);
    spider.SkillA_Ready();
    const auto& spots = spider.summonPosList;
    EXPECT_LE(spots.size(), 4u);
    for (size_t i = 0; i < spots.size(); ++i) {
      EXPECT_LE(Distance2D(spots[i], PlayerAt()), 3 * 1.5f + 1);
      for (size_t j = 0; j < i; ++j) EXPECT_NE(spots[i], spots[j]);
    }
    EXPECT_EQ(ShownEffects(59), static_cast<int>(spots.size()));
  }
  spider.SkillA();
  for (const Vector3& spot : spider.summonPosList) {
    int webs = 0;
    for (const dv::NaturalObject* o : Field().caveObjScriptPool)
      webs += Shown(o) && o->naturalID == 72 && Distance2D(o->transform().position(), spot) < 0.1f;
    EXPECT_EQ(webs, 1);
  }
}

// The spider's death kills every hatchling in its list first, each with its
// coins; a hatching under way stops.
TEST_F(SpiderFight, TheSpidersDeathKillsItsHatchlings) {
  dv::CaveBoss_Spider& spider = QuietSpider();
  Player().noDamage = true;
  Hatch(spider, 2);
  spider.SkillB();
  Run(0.25f);
  ASSERT_EQ(spider.babyScripts.size(), 4u);
  const auto babies = spider.babyScripts;
  ClearCoins();
  EXPECT_FALSE(spider.Hurt(1e9f));
  EXPECT_TRUE(spider.babyScripts.empty());
  int babyCoins = 0;
  for (const auto& baby : babies) EXPECT_FALSE(baby->isLive);
  for (const int worth : DroppedCoins()) babyCoins += worth >= 10 && worth < 16;
  EXPECT_EQ(babyCoins, 4);
  Run(1);
  int shownBabies = 0;
  for (const dv::CreatureBase* c : NPC().caveMobScriptPool) shownBabies += Shown(c) && c->isLive && c->creature.creatureID == 67;
  EXPECT_EQ(shownBabies, 0) << "the hatching stopped";
}

// ---- the webworm ----

// The pool is harmless for its first second, then hurts the player on every
// entry (50, slowed for 8 s) and eats 125 a tick off structures for 10.5 s, and
// puts itself away about 13 s after it was laid.
TEST_F(CaveFight, TheWebwormsPoolHurtsOnEntryAndEatsStructuresForTenSeconds) {
  InTheCave();
  auto& webworm = Show<dv::CaveBoss_Webworm>(63, SpotNear(10));
  Quiet(webworm);
  const Vector3 pool = webworm.transform().TransformPoint({0, 0, 2.9f});
  const Vector3 away = webworm.transform().TransformPoint({0, 0, -8});
  MovePlayer(pool);
  dv::BuildItem& wall = Wall(pool + webworm.transform().right() * 1.0f, 1e5f);
  webworm.SkillA_Damage();
  ASSERT_EQ(ShownEffects(60), 1);
  Run(0.9f);
  EXPECT_EQ(HpLost(), 0) << "harmless for a second";
  Run(0.2f);
  EXPECT_FLOAT_EQ(HpLost(), 50) << "a player already on it is hurt when it turns active";
  EXPECT_TRUE(Player().takePoison);
  Run(2);
  EXPECT_FLOAT_EQ(HpLost(), 50) << "standing in it costs nothing more";
  MovePlayer(away);
  Run(0.5f);
  MovePlayer(pool);
  Run(0.5f);
  EXPECT_FLOAT_EQ(HpLost(), 100) << "each entry hurts";
  MovePlayer(away);
  Run(7.6f);  // 11.7 s after it was laid
  const float eaten = 1e5f - wall.hp;
  EXPECT_EQ(std::fmod(eaten, 125.0f), 0);
  EXPECT_GE(eaten, 11 * 125);
  EXPECT_LE(eaten, 13 * 125);
  Run(1);
  EXPECT_FLOAT_EQ(1e5f - wall.hp, eaten) << "no ticks after 11.5 s";
  EXPECT_EQ(ShownEffects(60), 1);
  Run(0.5f);
  EXPECT_EQ(ShownEffects(60), 0) << "gone about 13 s after it was laid";
}

// After the sweep the webworm moves at three times its run speed; the sweep hits
// the player for 0.6 of its blow within 2.8.
TEST_F(CaveFight, TheWebwormsSweepHitsAroundItAndSpeedsItUp) {
  InTheCave();
  auto& webworm = Show<dv::CaveBoss_Webworm>(63, SpotNear(10));
  Quiet(webworm);
  for (int i = 0; i < 60 && !Playing(webworm, "SkillB"); ++i) webworm.ChoiceCastingSkill();
  ASSERT_TRUE(Playing(webworm, "SkillB"));
  EXPECT_FLOAT_EQ(webworm.agent->speed(), webworm.runSpeed * 3);
  MovePlayer(webworm.transform().position() + Vector3(2, 0, 0));
  engine::Physics::SyncTransforms();
  webworm.SkillB();
  EXPECT_FLOAT_EQ(HpLost(), 0.6f * webworm.atkPower);
}

// ---- the cave mobs ----

// The jewel scarabs fight only when hit and drop the enchanted scale 40 times in
// 101; a larva's blow costs a structure 2.1 times its power; outside the cave a
// mob's state routine ends for good.
TEST_F(CaveFight, CaveMobsGuardTheirSpotsAndHitStructuresHard) {
  InTheCave();
  Player().noDamage = true;
  auto& scarab = Show<dv::AnimalCtrl_Cave>(56, SpotNear(3));
  Run(3);
  EXPECT_FALSE(scarab.beginTracing) << "the player in sight is no reason to fight";
  scarab.Hurt(1);
  EXPECT_TRUE(scarab.beginTracing);

  int scales = 0;
  const int kills = 300;
  for (int i = 0; i < kills; ++i) {
    Drops().OffAllDropItem();
    auto& jewel = Show<dv::AnimalCtrl_Cave>(i % 2 ? 56 : 57, SpotNear(3));
    jewel.creature.dropItems.clear();
    jewel.Hurt(1e9f);
    for (const int id : DroppedIds()) scales += id == 174;
    jewel.gameObject().SetActive(false);
  }
  EXPECT_NEAR(scales / static_cast<double>(kills), 40.0 / 101, 0.07);

  auto& larva = Show<dv::AnimalCtrl_Cave>(50, SpotNear(3));
  Quiet(larva);
  ASSERT_EQ(larva.atkPower, 15);
  dv::BuildItem& wall = Wall(larva.transform().position() + Vector3(1, 0, 0), 1000);
  larva.nearBuildScript = &wall;
  larva.nearBuildTr = &wall.transform();
  larva.Attack();
  EXPECT_FLOAT_EQ(1000 - wall.hp, 31.5f);

  auto& beetle = Show<dv::AnimalCtrl_Cave>(52, SpotNear(3));
  ASSERT_TRUE(beetle.IsRoutineRunning(dv::CreatureBase::kStateRoutine));
  Game().curZone = dv::GameMngr::Zone::Field;
  Run(1.1f);
  EXPECT_FALSE(beetle.IsRoutineRunning(dv::CreatureBase::kStateRoutine));
  Game().curZone = dv::GameMngr::Zone::Cave;
  Run(1.1f);
  EXPECT_FALSE(beetle.IsRoutineRunning(dv::CreatureBase::kStateRoutine)) << "ended for good";
}

}  // namespace
