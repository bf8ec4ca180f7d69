/*
 * Puts combat, repair, drop, heal and boss pets to work among pooled zombies and placed
 * structures, and checks target choice, damage, repairs and the boss skill. Targets are frozen
 * with their routines stopped, so a change in their hp comes from the pet. Some tests let the
 * pet's routines run in game time; others stop them and call Attack or Skill directly, which needs
 * the target fields filled in by hand first. Chance is handled by seeding the generator and
 * counting over thousands of strikes. Effects and sounds are counted from the feedback record,
 * where effect 53 marks a critical.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/core/GameMngr.h"
#include "game/data/PetHatDatabase.h"
#include "game/player/PlayerFeedback.h"
#include "game/player/pets/PetAudioCtrl.h"
#include "game/player/pets/PetCtrl_BossPet.h"
#include "game/player/pets/PetCtrl_Combat.h"
#include "game/player/pets/PetCtrl_Drop.h"
#include "game/player/pets/PetCtrl_Heal.h"
#include "game/player/pets/PetCtrl_Repair.h"
#include "support/CreatureFixture.h"

namespace dvtest {
namespace {

using engine::Vector3;
using PetState = dv::PetAIBase::PetState;
using Type = dv::Creature::CreatureType;

// The working pets in a game with creatures: the chosen pet next to a player who
// takes no harm, on a clearing, with the calls to the interface recorded.
class PetWork : public CreatureFixture {
 protected:
  // Recording starts once the base fixture is up and ends before it is torn down, so it does not
  // stay on for tests that don't ask for it.
  void SetUp() override {
    CreatureFixture::SetUp();
    dv::feedback::Record(true);
  }
  void TearDown() override {
    dv::feedback::Record(false);
    CreatureFixture::TearDown();
  }

  // Starts a game with the pet and returns its controller as the kind asked for; a pet of another
  // kind fails the expectation. The record is cleared at the end, so counts begin with the test's
  // own actions.
  template <class Kind>
  static Kind& GameWithPet(int index) {
    Handover(0, 3, 0, -1, index);
    Play(3);
    Drops();
    KeepPlayerUnharmed();
    // Creatures of the game's own near the player are hidden; otherwise the pet could pick one of
    // them instead of the target the test places.
    for (engine::GameObject* creature : engine::FindGameObjectsWithTag("Creature"))
      if (glm::distance(creature->transform().position(), PlayerAt()) < 20) creature->SetActive(false);
    dv::feedback::ClearRecord();
    Kind* pet = DV().pet ? dynamic_cast<Kind*>(DV().pet->GetComponent<dv::PetAIBase>()) : nullptr;
    EXPECT_NE(pet, nullptr) << "pet " << index;
    return *pet;
  }
  static Vector3 PlayerAt() { return DV().playerTr->position(); }
  static void PlaceAt(dv::PetAIBase& pet, const Vector3& at) {
    if (pet.agent) pet.agent->Warp(at);
    pet.transform().SetPosition(at);
    // Physics queries work on collider positions, so without this a search made in the same frame
    // could still find things at their old places.
    engine::Physics::SyncTransforms();
  }
  // A pooled zombie held in `state` where it stands: its own routines stopped, so
  // only the pet changes it.
  template <class Kind>
  static Kind& Held(Kind& creature, const Vector3& at, State state, float hp) {
    // The order matters: the creature must be shown and run one frame first, since that run would
    // overwrite the hp given here. Only then are its routines stopped and its state and hp
    // written.
    ShowAt(creature, at);
    Frames(1);  // its first run, which restores its stats
    creature.StopAllRoutines();
    if (creature.agent) creature.agent->SetIsStopped(true);
    creature.creatureState = state;
    creature.hp = hp;
    engine::Physics::SyncTransforms();
    return creature;
  }
  // The large default hp keeps the zombie alive through long series of strikes; tests that want it
  // to die pass or set a small one.
  static dv::MonsterCtrl& HeldZombie(int id, const Vector3& at, State state, float hp = 100000) {
    return Held(Zombie(id), at, state, hp);
  }
  // A pooled zombie not shown yet.
  static dv::CreatureBase& Spare() {
    // Held shows the creature it is given, so calling this again after Held yields a different
    // one.
    for (dv::CreatureBase* zombie : NPC().zombieScriptPool)
      if (!zombie->gameObject().activeSelf()) return *zombie;
    ADD_FAILURE() << "no zombie left in the pool";
    return *NPC().zombieScriptPool.front();
  }
  // A structure of the player's with `hp` of its 100.
  static dv::BuildItem& Structure(const Vector3& at, float hp) {
    // `hp` is the current value and item.hp the maximum, which repairs are measured against. An
    // `hp` of 100 therefore means a whole structure, 40 a damaged one.
    dv::BuildItem& wall = Wall(at, hp);
    wall.item.hp = 100;
    engine::Physics::SyncTransforms();
    return wall;
  }
  // Stopping first leaves a single routine of that name. The new one runs up to its first wait
  // inside StartRoutine, which is why callers check its outcome without playing any time.
  static void Restart(dv::PetAIBase& pet, const char* routine, engine::Routine body) {
    pet.StopRoutine(routine);
    pet.StartRoutine(routine, std::move(body));
  }
  static int Count(const std::string& call) {
    const auto& record = dv::feedback::Recorded();
    // Matches the whole recorded text, so "SetActiveObject 5" does not also count "SetActiveObject
    // 53".
    return static_cast<int>(std::count(record.begin(), record.end(), call));
  }
};

TEST_F(PetWork, EachKindsModelCarriesItsControllerClipsRelayAndPoints) {
  struct Case {
    int index;
    const char* kind;
    bool skill;
    float skillSpeed;
  };
  const Case cases[] = {{0, "heal", false, 0},   {15, "drop", false, 0},  {27, "repair", false, 0},
                        {33, "combat", false, 0}, {45, "boss", true, 1.1f}, {46, "boss", true, 0.7f},
                        {48, "boss", true, 0.7f}};
  Handover(0, 3);
  Play(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const dv::Pet& row = *dv::PetHatDatabase::instance->PetAt(c.index);
    // The model is created directly rather than through the game, so its parts can be checked
    // while controller and agent are still off.
    engine::GameObject* pet = engine::Resources::Instantiate(row.petModel, PlayerAt(), engine::QuaternionIdentity());
    ASSERT_NE(pet, nullptr);
    auto* ai = pet->GetComponent<dv::PetAIBase>();
    ASSERT_NE(ai, nullptr);
    // The order of the casts matters wherever one kind derives from another: the derived one has
    // to be asked first, or it would be reported as its base.
    const std::string kind = dynamic_cast<dv::PetCtrl_BossPet*>(ai)  ? "boss"
                             : dynamic_cast<dv::PetCtrl_Combat*>(ai) ? "combat"
                             : dynamic_cast<dv::PetCtrl_Repair*>(ai) ? "repair"
                             : dynamic_cast<dv::PetCtrl_Drop*>(ai)   ? "drop"
                             : dynamic_cast<dv::PetCtrl_Heal*>(ai)   ? "heal"
                                                                     : "none";
    EXPECT_EQ(kind, c.kind);
    EXPECT_FALSE(ai->enabled()) << "off until its creator sets it up";
    EXPECT_NE(pet->transform().Find("FXPos"), nullptr);
    ASSERT_NE(pet->GetComponent<engine::NavAgent>(), nullptr);
    EXPECT_FALSE(pet->GetComponent<engine::NavAgent>()->enabled());
    auto* relay = pet->GetComponentInChildren<dv::PetAudioCtrl>();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->petBase, ai);
    EXPECT_EQ(ai->petAudioCtrl, relay);
    EXPECT_TRUE(relay->attackAudio);
    const auto* animation = relay->gameObject().GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    for (const char* clip : {"Idle", "Walk", "Wait", "Attack"}) EXPECT_NE(animation->GetState(clip), nullptr) << clip;
    EXPECT_EQ(animation->GetState("PetSkill") != nullptr, c.skill);

    // Enabling the controller and calling StartSet is what switches the agent on; just before, it
    // was checked to be off.
    ai->SetEnabled(true);
    ai->StartSet(c.index, true);
    EXPECT_TRUE(pet->GetComponent<engine::NavAgent>()->enabled());
    if (auto* boss = dynamic_cast<dv::PetCtrl_BossPet*>(ai)) {
      const engine::AnimationState* skill = ai->animation->GetState("PetSkill");
      EXPECT_EQ(skill->layer, 3);
      EXPECT_FLOAT_EQ(skill->speed, c.skillSpeed);
      // The two effect objects have to start hidden, because Skill looks for one that is not in
      // use and makes no waves if both are.
      ASSERT_EQ(boss->effectList.size(), 2u);
      for (const auto& effect : boss->effectList) EXPECT_FALSE(effect->activeSelf());
    }
    pet->SetActive(false);
  }
}

TEST_F(PetWork, ACombatPetTakesOnlyTheNearestHuntingCreatureWithinItsRange) {
  auto& pet = GameWithPet<dv::PetCtrl_Combat>(33);
  const Vector3 at = PlayerAt() + Vector3(1, 0, 0);
  struct Case {
    const char* what;
    State state;
    Type type;  // None: the zombie's own
    float away;
    bool taken;
  };
  const Case cases[] = {
      {"idle", State::Idle, Type::None, 3, false},
      {"patrolling", State::Patrol, Type::None, 3, false},
      {"tracing", State::Trace, Type::None, 3, true},
      {"attacking", State::Attack, Type::None, 3, true},
      {"hurt", State::Hurt, Type::None, 3, false},
      {"a gold pig", State::Trace, Type::GoldPig, 3, false},
      {"a unicorn", State::Attack, Type::Unicorn, 3, false},
      {"at the range's edge", State::Trace, Type::None, 5.8f, true},
      {"beyond the range", State::Trace, Type::None, 6.8f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous case: a target still held or a state of Attack would affect the next
    // search.
    pet.EndTracing();
    pet.petState = PetState::Idle;
    PlaceAt(pet, at);
    dv::MonsterCtrl& zombie = HeldZombie(17, at + Vector3(c.away, 0, 0), c.state);
    // The cases share one pooled zombie, so its own type is kept and put back after the check;
    // otherwise the gold pig's type would leak into the next case.
    const Type own = zombie.creature.creatureType;
    if (c.type != Type::None) zombie.creature.creatureType = c.type;
    Restart(pet, "FindBuildTarget", pet.FindBuildTarget());
    EXPECT_EQ(pet.nearEnemyTr.Get() == &zombie.gameObject(), c.taken);
    EXPECT_EQ(pet.beginTracing, c.taken);
    if (c.taken) { EXPECT_EQ(pet.target.Get(), &zombie.gameObject()); }
    zombie.creature.creatureType = own;
    zombie.gameObject().SetActive(false);
  }

  // The nearer of two; of two as near, the first found; none while in Attack.
  pet.EndTracing();
  // Both hunt and both are in range, at 4 and 3 units, so only the distance can decide.
  dv::MonsterCtrl& far = HeldZombie(17, at + Vector3(4, 0, 0), State::Trace);
  dv::MonsterCtrl& near = HeldZombie(18, at + Vector3(0, 0, -3), State::Trace);
  Restart(pet, "FindBuildTarget", pet.FindBuildTarget());
  EXPECT_EQ(pet.nearEnemyTr.Get(), &near.gameObject());
  pet.EndTracing();
  ShowAt(far, at + Vector3(3, 0, 0));
  engine::Physics::SyncTransforms();
  Restart(pet, "FindBuildTarget", pet.FindBuildTarget());
  // Now both stand 3 units away. The same query the search relies on is made here to learn which
  // comes first, as the physics order is not for the test to assume. A later creature at an equal
  // distance must not replace the first.
  dv::CreatureBase* first = nullptr;
  for (engine::Collider* found : engine::Physics::OverlapSphere(at, pet.findRange, pet.targetMask))
    if (!first) first = found->gameObject().GetComponent<dv::CreatureBase>();
  EXPECT_EQ(pet.nearEnemyScript.Get(), first);
  pet.EndTracing();
  // The same two creatures are still in range, so finding nothing is due to the Attack state
  // alone.
  pet.petState = PetState::Attack;
  Restart(pet, "FindBuildTarget", pet.FindBuildTarget());
  EXPECT_FALSE(pet.nearEnemyTr);
}

TEST_F(PetWork, ACombatPetRunsToItsTargetAndStrikesOnlyOnItsAttackClip) {
  auto& pet = GameWithPet<dv::PetCtrl_Combat>(33);
  PlaceAt(pet, PlayerAt() + Vector3(1, 0, 0));
  dv::MonsterCtrl& zombie = HeldZombie(17, PlayerAt() + Vector3(5, 0, 2), State::Trace, 1000);
  // Within a second it has the zombie; its next pass runs after it at its run speed.
  PlaySeconds(1.1f);
  ASSERT_EQ(pet.nearEnemyTr.Get(), &zombie.gameObject());
  // The pet may have moved during that second. Putting it back gives the pass a known distance to
  // the zombie, beyond striking reach.
  PlaceAt(pet, PlayerAt() + Vector3(1, 0, 0));
  Restart(pet, "CheckCreatureState", pet.CheckCreatureState());
  EXPECT_EQ(pet.petState, PetState::Trace);
  EXPECT_FLOAT_EQ(pet.agent->speed(), pet.pet.runSpeed);
  EXPECT_FALSE(pet.updateRotation) << "no turning on the way";
  PlaySeconds(6);
  EXPECT_EQ(pet.petState, PetState::Attack);
  EXPECT_LE(glm::distance(pet.transform().position(), zombie.transform().position()), pet.pet.atkDist);
  const int strikes = Count("Play3DSound pet_attack");
  EXPECT_GE(strikes, 3) << "one strike per attack clip";
  const int crits = Count("SetActiveObject 53");
  // Strikes without effect 53 deal exactly 8, criticals at most 200. With 5 strikes, 1 of them
  // critical, the loss must lie between 4 * 8 = 32 and 32 + 200 = 232.
  EXPECT_GT(1000 - zombie.hp, 8.0f * static_cast<float>(strikes - crits) - 0.01f);
  EXPECT_LE(1000 - zombie.hp, 8.0f * static_cast<float>(strikes - crits) + 200.0f * static_cast<float>(crits) + 0.01f);

  // A strike that kills drops the target; the pet goes back to following.
  zombie.hp = 1;
  // Long enough for one more attack clip to reach its strike; a plain 8 is plenty against 1 hp.
  PlaySeconds(1.5f);
  EXPECT_FALSE(zombie.isLive);
  EXPECT_FALSE(pet.nearEnemyTr);
  EXPECT_FALSE(pet.beginTracing);
  PlaySeconds(1.5f);
  // Only Attack is ruled out, since a pet without a target may be following or already standing
  // idle beside the player.
  EXPECT_NE(pet.petState, PetState::Attack);
}

TEST_F(PetWork, ACombatStrikeDealsItsPowerOrACriticalAndKeepsOrDropsItsTarget) {
  auto& pet = GameWithPet<dv::PetCtrl_Combat>(33);
  const Vector3 at = PlayerAt() + Vector3(1, 0, 0);
  PlaceAt(pet, at);
  // With the routines stopped, a strike happens only where the test calls Attack, so hp before and
  // after belongs to that one call.
  pet.StopAllRoutines();
  dv::MonsterCtrl& zombie = HeldZombie(17, at + Vector3(1.5f, 0, 0), State::Trace);
  // Sets the three fields that a found target fills. They are set again for later cases because a
  // dropped target clears them.
  auto aim = [&] {
    pet.nearEnemyTr = &zombie.gameObject();
    pet.nearEnemyScript = &zombie;
    pet.beginTracing = true;
  };

  // 60 chances in 1001 of 15 to 25 times the power: 120 to 200; else 8.
  engine::Random::InitState(7);
  aim();
  int crits = 0;
  // At an average of about 17 a strike, 3000 strikes take some 51000 hp, well within the zombie's
  // 100000.
  const int strikes = 3000;
  for (int i = 0; i < strikes; ++i) {
    const float before = zombie.hp;
    pet.Attack();
    const float dealt = before - zombie.hp;
    // Comparing floats exactly works here: near 100000 a float moves in steps of 1/128, finer
    // below, and 8 is a whole number of them, so the subtraction does not round.
    if (dealt == 8.0f) continue;
    ++crits;
    EXPECT_GE(dealt, 120.0f);
    EXPECT_LE(dealt, 200.0f);
  }
  EXPECT_EQ(Count("SetActiveObject 53"), crits);
  // In whole numbers 3000 * 60 / 1001 is 179, so the count must lie above 89 and below 358.
  EXPECT_GT(crits, strikes * 60 / 1001 / 2);
  EXPECT_LT(crits, strikes * 60 / 1001 * 2);

  struct Case {
    const char* what;
    float away;
    bool shown, live, playing;
    bool hurt, kept;
  };
  // Two different outcomes of a strike that does no harm: a target that is hidden or dead is given
  // up, while one merely out of reach, or a game that is over, leaves the target in place.
  const Case cases[] = {
      {"in reach", 2, true, true, true, true, true},
      {"just out of reach", 2.2f, true, true, true, false, true},
      {"hidden", 1, false, true, true, false, false},
      {"dead", 1, true, false, true, false, false},
      {"the game over", 1, true, true, false, false, true},
  };
  pet.criticalPer = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowAt(zombie, at + Vector3(c.away, 0, 0));
    zombie.hp = 1000;
    // Written after ShowAt, which brings the zombie back into view; the other way round the hidden
    // case would be lost.
    zombie.isLive = c.live;
    zombie.gameObject().SetActive(c.shown);
    dv::GameMngr::instance->isPlay = c.playing;
    aim();
    pet.Attack();
    EXPECT_EQ(zombie.hp < 1000, c.hurt);
    EXPECT_EQ(static_cast<bool>(pet.nearEnemyTr), c.kept);
    EXPECT_EQ(pet.beginTracing, c.kept);
    // The game flag is shared by the whole game, so it goes back at once, before the next ShowAt
    // and before teardown.
    dv::GameMngr::instance->isPlay = true;
    zombie.isLive = true;
  }
}

TEST_F(PetWork, APetTracingFarFromThePlayerDropsItsTargetAndJumpsBack) {
  auto& pet = GameWithPet<dv::PetCtrl_Combat>(33);
  // The zombie is only 3 units from the pet, so it is the 26 units to the player that make the pet
  // give it up.
  const Vector3 far = PlayerAt() + Vector3(26, 0, 0);
  PlaceAt(pet, far);
  dv::MonsterCtrl& zombie = HeldZombie(17, far + Vector3(3, 0, 0), State::Trace);
  pet.nearEnemyTr = &zombie.gameObject();
  pet.nearEnemyScript = &zombie;
  pet.beginTracing = true;
  pet.petState = PetState::Trace;
  // One pass has to do it all: drop the target, jump and change to Follow. No time is played in
  // between.
  Restart(pet, "CheckCreatureState", pet.CheckCreatureState());
  EXPECT_FALSE(pet.nearEnemyTr);
  EXPECT_FALSE(pet.beginTracing);
  EXPECT_FALSE(pet.updateRotation);
  EXPECT_EQ(pet.petState, PetState::Follow);
  EXPECT_EQ(Count("SetActiveObject 30"), 1);
  const Vector3 d = pet.transform().position() - PlayerAt();
  EXPECT_LE(std::max(std::abs(d.x), std::abs(d.z)), 2.01f);
}

TEST_F(PetWork, ARepairPetMendsTheNearestDamagedStructureUntilItIsWhole) {
  auto& pet = GameWithPet<dv::PetCtrl_Repair>(27);
  EXPECT_FLOAT_EQ(pet.agent->stoppingDistance(), pet.pet.atkDist - 1);
  const Vector3 at = PlayerAt() + Vector3(1, 0, 0);
  PlaceAt(pet, at);
  // The whole structure is the nearer one, 2 units against 4, so a search by distance alone would
  // choose wrongly.
  dv::BuildItem& whole = Structure(at + Vector3(0, 0, 2), 100);
  dv::BuildItem& damaged = Structure(at + Vector3(0, 0, -4), 40);
  PlaySeconds(1.1f);
  EXPECT_EQ(pet.nearBuildScript.Get(), &damaged) << "a whole structure is passed over";
  // 60 hp are missing at 6 a hit, which makes ten plain hits; a single critical would finish it at
  // once.
  PlaySeconds(20);
  EXPECT_FLOAT_EQ(damaged.hp, 100);
  EXPECT_FLOAT_EQ(whole.hp, 100);
  EXPECT_FALSE(pet.nearBuildTr) << "the hit that makes it whole ends the repair";
  EXPECT_GE(Count("Play3DSound pet_attack"), 1);

  // 6 % of the maximum a hit, 84 % on 25 chances in 1001.
  pet.StopAllRoutines();
  engine::Random::InitState(11);
  int crits = 0;
  const int hits = 4000;
  for (int i = 0; i < hits; ++i) {
    // Starting from 0 makes the hp after the hit equal to the amount repaired. Even a critical's
    // 84 stays under the maximum of 100, so the target is kept in both cases.
    damaged.hp = 0;
    pet.nearBuildTr = &damaged.gameObject();
    pet.nearBuildScript = &damaged;
    pet.Attack();
    if (damaged.hp > 10) {
      ++crits;
      EXPECT_NEAR(damaged.hp, 84, 1e-3f);
    } else {
      EXPECT_NEAR(damaged.hp, 6, 1e-3f);
    }
    EXPECT_TRUE(pet.nearBuildTr) << "not yet whole";
  }
  // 4000 * 25 / 1001 is 99 in whole numbers, which gives bounds of 49 and 198.
  EXPECT_GT(crits, hits * 25 / 1001 / 2);
  EXPECT_LT(crits, hits * 25 / 1001 * 2);

  // Hidden on the way: dropped at the next hit; while the game is over nothing.
  damaged.hp = 50;
  dv::GameMngr::instance->isPlay = false;
  pet.Attack();
  EXPECT_FLOAT_EQ(damaged.hp, 50);
  EXPECT_TRUE(pet.nearBuildTr);
  dv::GameMngr::instance->isPlay = true;
  damaged.gameObject().SetActive(false);
  pet.Attack();
  EXPECT_FALSE(pet.nearBuildTr);
}

TEST_F(PetWork, ABossPetStrikesWithoutCriticalsAndItsSkillComesFiveToTenSecondsAfterItsFirstStrike) {
  auto& pet = GameWithPet<dv::PetCtrl_BossPet>(45);
  const Vector3 at = PlayerAt() + Vector3(1, 0, 0);
  PlaceAt(pet, at);
  dv::MonsterCtrl& zombie = HeldZombie(17, at + Vector3(1.5f, 0, 0), State::Attack);
  PlaySeconds(1.1f);
  ASSERT_EQ(pet.nearEnemyTr.Get(), &zombie.gameObject());
  float counting = -1, ready = -1, skillEnded = -1;
  float t = 0;
  // Played frame by frame to note when the count starts, when the skill is ready and when it has
  // ended. The limit of 25 s stops the loop if the skill does not come.
  while (t < 25 && skillEnded < 0) {
    PlaySeconds(kFrame);
    t += kFrame;
    if (counting < 0 && pet.skillCounting) counting = t;
    // The skill can begin within the frame in which it becomes ready, so `skilling` counts as
    // ready too.
    if (ready < 0 && (pet.skillAble || pet.skilling)) ready = t;
    if (ready >= 0 && skillEnded < 0 && !pet.skilling && !pet.skillAble) skillEnded = t;
  }
  ASSERT_GE(counting, 0);
  ASSERT_GE(ready, 0);
  // Both moments are only noticed at the end of a frame, hence the two frames of slack on either
  // side.
  EXPECT_GE(ready - counting, 5 - 2 * kFrame);
  EXPECT_LE(ready - counting, 10 + 2 * kFrame);
  EXPECT_GT(skillEnded, 0) << "the skill clip's end event ends the skill";
  EXPECT_EQ(Count("Play3DSound pet_skill"), 1);
  EXPECT_FALSE(pet.agent->isStopped()) << "it walks again after the skill";
  EXPECT_TRUE(pet.nearEnemyTr);

  // Plain strikes only: the row's 12 every time.
  pet.StopAllRoutines();
  engine::Random::InitState(3);
  for (int i = 0; i < 500; ++i) {
    const float before = zombie.hp;
    pet.Attack();
    ASSERT_FLOAT_EQ(before - zombie.hp, 12);
  }
  EXPECT_EQ(Count("SetActiveObject 53"), 0);

  // Dropping the target stops the count and the readiness.
  pet.skillAble = true;
  pet.skillCounting = true;
  pet.StartRoutine("SkillTimeCounting", pet.SkillTimeCounting());
  // Raised again after the routine has started, so that it is EndTracing that must lower it,
  // whatever the routine's first step did.
  pet.skillAble = true;
  pet.EndTracing();
  EXPECT_FALSE(pet.skillAble);
  EXPECT_FALSE(pet.skillCounting);
  EXPECT_FALSE(pet.IsRoutineRunning("SkillTimeCounting"));
  EXPECT_FALSE(pet.nearEnemyTr);
}

TEST_F(PetWork, ABossPetsWavesStrikeEveryCreatureInTheirCircle) {
  auto& pet = GameWithPet<dv::PetCtrl_BossPet>(46);
  const Vector3 at = PlayerAt() + Vector3(1, 0, 0);
  PlaceAt(pet, at);
  pet.StopAllRoutines();
  ASSERT_NE(pet.effectPos, nullptr);
  // The circle is centred on the effect point brought down to the ground, not on the pet, so the
  // creatures are laid out around that point.
  const Vector3 front = pet.effectPos->position();
  const Vector3 centre(front.x, 0, front.z);
  // Its own target dies in the first wave (30 a wave); a creature that does not hunt,
  // and one typed a gold pig, are struck by all three; one outside the circle not at all.
  dv::CreatureBase& traced = Held(Spare(), centre + Vector3(0.5f, 0, 0), State::Attack, 25);
  dv::CreatureBase& idle = Held(Spare(), centre + Vector3(-0.5f, 0, 0), State::Idle, 1000);
  dv::CreatureBase& pig = Held(Spare(), centre + Vector3(0, 0, 0.5f), State::Idle, 1000);
  const Type own = pig.creature.creatureType;
  pig.creature.creatureType = Type::GoldPig;
  dv::CreatureBase& outside = Held(Spare(), centre + Vector3(0, 0, -3), State::Trace, 1000);
  pet.nearEnemyTr = &traced.gameObject();
  pet.nearEnemyScript = &traced;
  pet.beginTracing = true;
  // A known effect number, so the hit effects can be told apart in the record.
  pet.hitTargetEffect = 5;

  // The first wave strikes inside this call, as the checks below are made before any time passes.
  // Its three hits are the traced zombie, the idle one and the pig.
  pet.Skill();
  EXPECT_TRUE(pet.agent->isStopped());
  EXPECT_FALSE(traced.isLive);
  EXPECT_FALSE(pet.nearEnemyTr) << "a target killed by the first wave ends the tracing";
  EXPECT_EQ(Count("SetActiveObject 5"), 3) << "the first wave's hit effects";
  EXPECT_EQ(std::count_if(pet.effectList.begin(), pet.effectList.end(), [](const auto& e) { return e->activeSelf(); }),
            1);
  // Covers the second and third waves. Three waves of 30 leave 910 of 1000, and they go on
  // although the pet's own target is already dead.
  PlaySeconds(1.2f);
  EXPECT_FLOAT_EQ(idle.hp, 1000 - 3 * 30);
  EXPECT_FLOAT_EQ(pig.hp, 1000 - 3 * 30);
  EXPECT_FLOAT_EQ(outside.hp, 1000);
  EXPECT_EQ(Count("SetActiveObject 5"), 3) << "none after the first wave";

  // Both effect objects still playing: the sound and the stop, but no waves.
  for (const auto& effect : pet.effectList) effect->SetActive(true);
  dv::feedback::ClearRecord();
  pet.Skill();
  PlaySeconds(1.0f);
  EXPECT_EQ(Count("Play3DSound pet_skill"), 1);
  EXPECT_FLOAT_EQ(idle.hp, 1000 - 3 * 30);
  EXPECT_TRUE(pet.agent->isStopped()) << "until the skill clip's end";
  // Called by hand in place of the clip's end event. It is what lets the agent walk again and
  // returns the pet to Attack.
  pet.EndSkill();
  EXPECT_FALSE(pet.agent->isStopped());
  EXPECT_FALSE(pet.skilling);
  EXPECT_EQ(pet.petState, PetState::Attack);
  // The zombie belongs to the pool, so it gets its own type back.
  pig.creature.creatureType = own;
}

}  // namespace
}  // namespace dvtest
