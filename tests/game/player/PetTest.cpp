/*
 * Starts real games with a chosen pet and checks how it follows, jumps back to the player, drops
 * gifts, heals and fidgets. The tests steer the pet through its own routines: they stop a named
 * routine, set the state, distance or wait range it reads, start it again and let game time run.
 * Effects and sounds are read from the feedback record, which is cleared just before the stretch
 * being counted. Time spans are chosen to end shortly before and shortly after the moment
 * something is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/inventory/drops/DroppedCoin.h"
#include "game/inventory/drops/DroppedItem.h"
#include "game/player/PlayerFixture.h"
#include "game/player/pets/PetCtrl_Drop.h"
#include "game/player/pets/PetCtrl_Heal.h"

namespace {

using engine::Vector3;
using PetState = dv::PetAIBase::PetState;

class Pets : public dvtest::PlayerFixture {
 protected:
  // The chosen pet `index` of a new Forest game, the player standing.
  static dv::PetAIBase& GameWithPet(int index) {
    Handover(0, 0, 0, -1, index);
    Play(0);
    Seconds(5, kStep);
    ClearAround(12);
    // Cleared last, so the calls made while the game started and settled don't enter a test's
    // counts.
    dv::feedback::ClearRecord();
    EXPECT_TRUE(DV().pet);
    return *DV().pet->GetComponent<dv::PetAIBase>();
  }
  static void PetAt(dv::PetAIBase& pet, Vector3 offset) {
    const Vector3 at = Player().transform().position() + offset;
    // Agent and transform are both moved so that they agree on where the pet stands. The height is
    // set to 0 whatever the player's own height is.
    if (pet.agent) pet.agent->Warp({at.x, 0, at.z});
    pet.transform().SetPosition({at.x, 0, at.z});
  }
  static void Pass(dv::PetAIBase& pet) {
    // The running routine is replaced by a new one whose first pass runs inside StartRoutine.
    // Callers can therefore read the state, speed and position straight away, without letting time
    // pass.
    pet.StopRoutine("CheckCreatureState");
    pet.StartRoutine("CheckCreatureState", pet.CheckCreatureState());
  }
};

TEST_F(Pets, TheChosenPetCarriesItsKindsControllerAndFollowsByItsThresholds) {
  dv::PetAIBase& pet = GameWithPet(3);
  ASSERT_NE(dynamic_cast<dv::PetCtrl_Heal*>(&pet), nullptr);
  ASSERT_NE(pet.agent, nullptr);
  const dv::Pet row = pet.pet;
  struct Case {
    PetState from;
    float at;
    PetState to;
    float speed;  // the agent's speed after the pass (0: not checked)
  };
  // Two thresholds keep the pet from flickering between states: it sets off only beyond followDist
  // and settles only once closer than atkDist. Between the two the result depends on the state it
  // came from, so both are given. The last two rows enclose the distance, between 12.4 and 12.6,
  // at which walking turns into running.
  const Case cases[] = {
      {PetState::Idle, row.followDist, PetState::Idle, 0},            // exactly followDist: stays
      {PetState::Idle, row.followDist + 0.5f, PetState::Follow, row.walkSpeed},
      {PetState::Follow, row.atkDist, PetState::Follow, row.walkSpeed},  // exactly atkDist: keeps on
      {PetState::Follow, row.atkDist - 0.1f, PetState::Idle, 0},
      {PetState::Follow, 12.4f, PetState::Follow, row.walkSpeed},
      {PetState::Follow, 12.6f, PetState::Follow, row.runSpeed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at));
    pet.petState = c.from;
    PetAt(pet, {c.at, 0, 0});
    Pass(pet);
    EXPECT_EQ(pet.petState, c.to);
    if (c.speed > 0) { EXPECT_FLOAT_EQ(pet.agent->speed(), c.speed); }
  }
}

TEST_F(Pets, ALostPetJumpsBesideThePlayerOnTheFieldAndIntoASideZone) {
  dv::PetAIBase& pet = GameWithPet(3);
  // Repeated because the landing spot on the field is only bounded, to 2 units on x and z, not
  // fixed. Clearing the record in the loop makes the one effect belong to this jump.
  for (int i = 0; i < 20; ++i) {
    PetAt(pet, {30, 0, 0});
    dv::feedback::ClearRecord();
    Pass(pet);
    const Vector3 d = pet.transform().position() - Player().transform().position();
    EXPECT_LE(std::abs(d.x), 2.01f);
    EXPECT_LE(std::abs(d.z), 2.01f);
    EXPECT_EQ(Count("SetActiveObject 30"), 1);
  }
  // Outside the field the spot is fixed: one unit along x from the player, same z. Hence the
  // tolerance of 0.01 here instead of 2.
  Game().curZone = dv::GameMngr::Zone::Cave;
  PetAt(pet, {30, 0, 0});
  Pass(pet);
  const Vector3 p = Player().transform().position();
  EXPECT_NEAR(pet.transform().position().x, p.x + 1, 0.01f);
  EXPECT_NEAR(pet.transform().position().z, p.z, 0.01f);
  Game().curZone = dv::GameMngr::Zone::Field;
}

TEST_F(Pets, DropPetsGiveTheirGiftsAndAVisitorGivesAtSixSeconds) {
  dv::PetAIBase& base = GameWithPet(25);
  auto* pet = dynamic_cast<dv::PetCtrl_Drop*>(&base);
  ASSERT_NE(pet, nullptr);
  dv::DropItemMngr& drops = *dv::DropItemMngr::instance;
  // Each gift is read and cleared at once, so the pool stays at two objects.
  const auto gifts = [&drops] {
    std::vector<int> ids;
    for (const dv::DroppedItem* d : drops.ShownItems()) ids.push_back(d->item.itemID);
    drops.OffAllDropItem();
    return ids;
  };
  // Throws away whatever already lies on the ground, so the first gift read below is the pet's
  // own.
  gifts();
  for (int i = 0; i < 200; ++i) {
    pet->DropItem();
    for (const int id : gifts()) {
      EXPECT_GE(id, 5);
      EXPECT_LE(id, 12);
    }
  }
  // Crits: 20 in 101 give two units.
  dv::feedback::ClearRecord();
  // A gift of two units adds 1 here and a single one adds 0. About 1000 * 20 / 101 = 198 are
  // expected, and the bounds of 120 and 280 leave wide room for chance.
  int extra = 0;
  for (int i = 0; i < 1000; ++i) {
    pet->CallDropItem();
    extra += static_cast<int>(gifts().size()) - 1;
  }
  EXPECT_EQ(Count("Play3DSound pet_attack"), 1000) << "every gift sounds";
  EXPECT_GT(extra, 120);
  EXPECT_LT(extra, 280);

  // Pet 24 as a visitor: 10 coins (and the pile's bonus of 0 to 5) at 6 s. A pile
  // near the player may fly to it at once, so the piles are told by their worth.
  pet->StartSet(24, false);
  // With the amounts at 0, a pile counts below only if it was filled after this point, even if it
  // has already been picked up and hidden.
  for (dv::DroppedCoin* pile : drops.dropCoinScriptPool) {
    pile->gameObject().SetActive(false);
    pile->amount = 0;
  }
  const auto piles = [&drops] {
    std::vector<int> worth;
    for (const dv::DroppedCoin* pile : drops.dropCoinScriptPool)
      if (pile->amount > 0) worth.push_back(pile->amount);
    return worth;
  };
  // 5.9 s and then 0.2 s more enclose the gift due at 6 s: nothing at 5.9, one or two piles by
  // 6.1.
  Seconds(5.9f, kStep);
  EXPECT_TRUE(piles().empty());
  Seconds(0.2f, kStep);
  // A critical gift (20 in 101) gives it twice.
  ASSERT_GE(piles().size(), 1u);
  ASSERT_LE(piles().size(), 2u);
  for (const int worth : piles()) {
    EXPECT_GE(worth, 10);
    EXPECT_LE(worth, 15);
  }
  // The short wait holds for the visitor's first gift only; afterwards the range is 40 to 80.
  EXPECT_EQ(pet->nextDropItemTime, (std::pair<float, float>{40, 80}));
}

TEST_F(Pets, AHealPetHealsOnlyANearPlayer) {
  dv::PetAIBase& base = GameWithPet(3);
  auto* pet = dynamic_cast<dv::PetCtrl_Heal*>(&base);
  ASSERT_NE(pet, nullptr);
  // Equal ends make the random wait exactly one second. The routine is restarted because the one
  // already running may have drawn its wait from the old range.
  pet->nextHealTime = {1, 1};
  pet->StopRoutine("PlayerHealCounting");
  pet->StartRoutine("PlayerHealCounting", pet->PlayerHealCounting());
  // Without this the pet would walk back to the player and the distances set below would not hold.
  pet->StopRoutine("CheckCreatureState");
  Player().hp = 10;
  PetAt(*pet, {7, 0, 0});
  Seconds(2.5f, kStep);
  EXPECT_EQ(Player().hp, 10) << "7 away: skipped";
  // The limit is strict: at exactly 7 the heal is skipped, at 6.9 it comes. The amount lies
  // between 7 % and 20 % of the maximum.
  PetAt(*pet, {6.9f, 0, 0});
  Seconds(2.2f, kStep);
  EXPECT_GE(Player().hp, 10 + Player().hp_Max * 0.07f - 0.01f);
  EXPECT_LE(Player().hp, 10 + Player().hp_Max * 0.2f + 0.01f);
}

TEST_F(Pets, AHealPetSoundsOnlyForAHurtPlayer) {
  dv::PetAIBase& base = GameWithPet(3);
  auto* pet = dynamic_cast<dv::PetCtrl_Heal*>(&base);
  ASSERT_NE(pet, nullptr);
  pet->nextHealTime = {1, 1};
  pet->StopRoutine("CheckCreatureState");
  PetAt(*pet, {2, 0, 0});
  struct Case {
    float hp;
    int sounds;
    float low, high;  // hp after the heal
  };
  // With a maximum of 100 a heal is worth 7 to 20, so 10 becomes 17 to 30, while a full 100 stays
  // at 100.
  for (const Case c : {Case{10, 1, 17, 30}, Case{100, 0, 100, 100}}) {
    SCOPED_TRACE(c.hp);
    Player().hp_Max = 100;
    Player().hp = c.hp;
    pet->StopRoutine("PlayerHealCounting");
    pet->StartRoutine("PlayerHealCounting", pet->PlayerHealCounting());
    dv::feedback::ClearRecord();
    // The wait ends at 1 s and the heal lands at 2 s. At 1.5 s the effect has shown but the heal
    // is still to come; the next 0.6 s reach 2.1 s.
    Seconds(1.5f, kStep);
    EXPECT_EQ(Count("Play3DSound pet_attack"), c.sounds);
    EXPECT_EQ(Count("SetActiveObject 53"), 1) << "the effect either way";
    Seconds(0.6f, kStep);
    EXPECT_GE(Player().hp, c.low - 0.01f) << "healed a second after the effect, at most to the maximum";
    EXPECT_LE(Player().hp, c.high + 0.01f);
  }
}

TEST_F(Pets, AnIdlePetFidgetsOnceItsWaitIsOverAndTheFidgetsEndStartsANewWait) {
  dv::PetAIBase& pet = GameWithPet(3);
  pet.StopRoutine("CheckCreatureState");
  ASSERT_NE(pet.animation, nullptr);
  pet.waitMotionTime = {1, 1};
  pet.petState = PetState::Idle;
  pet.StopRoutine("CheckWaitingMotionTime");
  // The flag is lowered by hand together with the stop, so the restarted routine begins a fresh
  // count.
  pet.waitMotionCounting = false;
  pet.StartRoutine("CheckWaitingMotionTime", pet.CheckWaitingMotionTime());
  Seconds(0.9f, kStep);
  EXPECT_FALSE(pet.animation->IsPlaying("Wait"));
  Seconds(0.2f, kStep);
  EXPECT_TRUE(pet.animation->IsPlaying("Wait"));
  EXPECT_FALSE(pet.waitMotionCounting);
  // The fidget clip's end event: idle again, and a new wait.
  Seconds(1.6f, kStep);
  // The check is at 2.7 s and a new wait lasts 1 s, so a count still running shows that the clip
  // ended less than a second ago.
  EXPECT_TRUE(pet.waitMotionCounting);
  EXPECT_TRUE(pet.animation->IsPlaying("Idle"));

  // A state change during the wait cancels the fidget.
  pet.petState = PetState::Follow;
  // Longer than what can be left of the one-second wait, so a fidget that was not cancelled would
  // have started by now.
  Seconds(1.5f, kStep);
  EXPECT_FALSE(pet.waitMotionCounting);
  EXPECT_FALSE(pet.animation->IsPlaying("Wait"));
}

}  // namespace
