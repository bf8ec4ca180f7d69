// The player's survival gauges, damage, death and revival, and the status effects
// that go with damage: invulnerability, the poison slow-down and being rooted.
#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/player/FaceBlinkUV.h"
#include "game/player/PlayerAudioCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"

namespace dv {
namespace {

// The values are the bar and icon indexes that feedback::Bar and DangerIcon take, and Revival
// loops from kHp to kPoo, so they must stay consecutive.
enum Gauge { kHp = 0, kHeat = 1, kHunger = 2, kWater = 3, kPoo = 4 };

constexpr int kHealEffect = 24, kEatEffect = 25, kDrinkEffect = 26, kWarmEffect = 27;
constexpr int kPortalEffect = 33, kShieldEffect = 31, kShieldEndEffect = 30, kStunEffect = 23;

}  // namespace

// Only hides the icon. Hurt and Drain show it below the same threshold, so a gain that stays under
// it leaves the warning up.
void PlayerCtrl::ClearDanger(int index, float value, float maximum) {
  if (value >= maximum * dangerPer) feedback::DangerIcon(index, false);
}

void PlayerCtrl::Heal(float power) {
  feedback::Sound("HpUpSound");
  hp = std::min(hp + power, hp_Max);
  feedback::Bar(kHp, true);
  feedback::Effect(kHealEffect, transform().position());
  ClearDanger(kHp, hp, hp_Max);
}

// The guard comes first, so a refused blow shows no blood and does not vibrate. deductDur marks
// blows that wear the equipment and may bring a hint; starvation and bad food pass false.
void PlayerCtrl::Hurt(float damage, bool deductDur) {
  // A dead player takes no further blows: a second fatal hit would run the death again.
  if (!isLive || noDamage) return;
  feedback::Effect(bloodEffectID, transform().position());
  if (feedback::onVibrate()) feedback::Vibrate();
  hp -= damage;
  if (hp <= 0) {
    // Clamped before Death, so the bar redrawn at the end shows an empty gauge and not a negative
    // one.
    hp = 0;
    Death();
  } else {
    if (animation) animation->CrossFade(ani.hurt_Ani, 0.2f);
    if (playerAudioCtrl) playerAudioCtrl->HurtSound();
  }
  if (deductDur) {
    if (DV && DV->characterWindow) DV->characterWindow->DurabilityDown();
    const GameMngr* game = GameMngr::instance;
    if (game && (game->levelIndex == 0 || game->levelIndex == 4) && howToPlayMentAmount > 0) HowToPlaySpeechBubble();
  }
  feedback::Bar(kHp, false);
  if (hp < hp_Max * dangerPer) feedback::DangerIcon(kHp, true);
}

namespace {

// The drain of one gauge: it stops at 0, where the dying loop starts.
void Drain(PlayerCtrl& player, float& gauge, float maximum, float power, int index) {
  // The gauge is a reference to the player's own member. It is clamped before the dying loop
  // starts because that loop can lead to Death, where CheckWhyDie reads the gauges. Taking 3 from
  // 2 gives -1, which becomes 0 and starts the loop.
  gauge -= power;
  if (gauge <= 0) {
    gauge = 0;
    if (!player.startDying) player.StartNgginghurt();
  }
  if (gauge < maximum * player.dangerPer) feedback::DangerIcon(index, true);
  feedback::Bar(index, false);
}

}  // namespace

void PlayerCtrl::DownHunger(float power) { Drain(*this, hunger, hunger_Max, power, kHunger); }
void PlayerCtrl::DownWater(float power) { Drain(*this, water, water_Max, power, kWater); }
void PlayerCtrl::DownHeat(float power) { Drain(*this, heat, heat_Max, power, kHeat); }

void PlayerCtrl::UpHeat(float power) {
  heat = std::min(heat + power, heat_Max);
  feedback::Effect(kWarmEffect, transform().position());
  // Comes after the gain, since CheckNgginghurt judges the gauges as they stand now.
  if (startDying) CheckNgginghurt();
  feedback::Bar(kHeat, true);
  ClearDanger(kHeat, heat, heat_Max);
}

// Healing needs both gauges full, so callers clamp their own gauge first. The recovering flag
// keeps a second meal from starting another healing run.
void PlayerCtrl::Satiate() {
  if (!recovering && hunger >= hunger_Max && water >= water_Max) StartRoutine("NggingHeal", NggingHeal());
}

// A fifth of the drink goes to the toilet gauge: 30 adds 6. That happens before CheckNgginghurt,
// so a drink that fills the toilet gauge does not end the dying loop. Only going past the maximum
// calls Satiate: with a maximum of 100, 90 + 10 does not and 90 + 11 does.
void PlayerCtrl::DrinkWater(float power) {
  water += power;
  feedback::Effect(kDrinkEffect, transform().position());
  UpPoo(power * 0.2f);
  if (startDying) CheckNgginghurt();
  if (water > water_Max) {
    water = water_Max;
    Satiate();
  }
  feedback::Bar(kWater, true);
  ClearDanger(kWater, water, water_Max);
}

// Water poured at pos reaches a player less than 5 units away. Unlike drinking, it leaves the
// toilet gauge alone and never starts healing; a full player gets just the effect.
void PlayerCtrl::PourWater(float power, const engine::Vector3& pos) {
  if (glm::distance(transform().position(), pos) >= 5) return;
  feedback::Effect(kDrinkEffect, transform().position());
  if (water >= water_Max) return;
  water += power;
  if (startDying) CheckNgginghurt();
  water = std::min(water, water_Max);
  feedback::Bar(kWater, true);
  ClearDanger(kWater, water, water_Max);
}

// This gauge runs the other way: full is the harmful end. With a maximum of 100, 95 + 10 is
// clamped to 100 and starts the dying loop; a gauge already full is left as it is.
void PlayerCtrl::UpPoo(float power) {
  if (poo >= poo_Max) return;
  poo += power;
  if (poo >= poo_Max) {
    poo = poo_Max;
    if (!startDying) StartNgginghurt();
  }
  // The toilet gauge warns near full, not near empty; only the toilet hides its icon.
  if (poo > poo_Max * 0.9f) feedback::DangerIcon(kPoo, true);
  feedback::Bar(kPoo, true);
}

// True once the gauge is empty, which is what ends the loop in InsideToilet.
bool PlayerCtrl::DownPoo(float power) {
  poo -= power;
  if (poo <= 0) {
    poo = 0;
    if (startDying) CheckNgginghurt();
  }
  feedback::Bar(kPoo, false);
  return poo <= 0;
}

// Bad food and dirty water hurt by their hp and slow the player down.
void PlayerCtrl::BadFood(const Item& item) {
  // A positive hp on the item is the damage it does, not a healing amount.
  if (item.hp <= 0) return;
  Hurt(item.hp, false);
  // Slows to 40 percent for 10 seconds.
  AniSpeedDown(0.4f, 10);
}

// Food with an itemRange also quenches thirst by that amount, and the nested drink adds its own
// toilet share: itemPower 20 with itemRange 10 adds 4 and then 2. Hunger is clamped only near the
// end, where overshooting the maximum is what triggers Satiate.
void PlayerCtrl::EatFood(const Item& item) {
  if (playerAudioCtrl) playerAudioCtrl->EatSound();
  hunger += item.itemPower;
  feedback::Effect(kEatEffect, transform().position());
  UpPoo(item.itemPower * 0.2f);
  if (startDying) CheckNgginghurt();
  if (item.itemRange > 0 && water < water_Max) DrinkWater(item.itemRange);
  BadFood(item);
  if (hunger > hunger_Max) {
    hunger = hunger_Max;
    Satiate();
  }
  ClearDanger(kHunger, hunger, hunger_Max);
  feedback::Bar(kHunger, true);
}

// Same steps as the drink by amount, plus the sound and the harm of dirty water. CheckNgginghurt
// runs before BadFood, so the dying loop is judged on the gauges and not on the damage.
void PlayerCtrl::DrinkWater(const Item& item) {
  if (playerAudioCtrl) playerAudioCtrl->DrinkSound();
  water += item.itemPower;
  feedback::Effect(kDrinkEffect, transform().position());
  UpPoo(item.itemPower * 0.2f);
  if (startDying) CheckNgginghurt();
  BadFood(item);
  if (water > water_Max) {
    water = water_Max;
    Satiate();
  }
  feedback::Bar(kWater, true);
  ClearDanger(kWater, water, water_Max);
}

void PlayerCtrl::PlayerCheckStatus() {
  if (hunger <= 0 || water <= 0 || heat <= 0 || poo >= poo_Max) StartNgginghurt();
}

void PlayerCtrl::StartNgginghurt() {
  // One dying loop at most: a second start while one runs would hurt twice as often.
  if (startDying && IsRoutineRunning("Ngginghurt")) return;
  startDying = true;
  feedback::Message(14);
  StartRoutine("Ngginghurt", Ngginghurt());
}

// All four gauges must be back in range: eating at water 0 leaves the loop running. A dead player
// is left to Death, which stops the loop itself.
void PlayerCtrl::CheckNgginghurt() {
  if (isLive && hunger > 0 && heat > 0 && water > 0 && poo < poo_Max) {
    startDying = false;
    StopRoutine("Ngginghurt");
  }
}

// Hurts before the first wait, so reaching an empty gauge costs health at once. Each turn takes a
// fixed share of hp_Max, whatever hp is left. A fatal turn goes through Death, which clears
// startDying.
engine::Routine PlayerCtrl::Ngginghurt() {
  while (startDying && isLive) {
    Hurt(hp_Max * ngginghurtPer, false);
    co_await delayNgginghurt;
  }
}

engine::Routine PlayerCtrl::NggingHeal() {
  // Held for the whole run of recoverCount heals and their waits, since Satiate reads it.
  recovering = true;
  feedback::Message(13);
  for (int i = 0; i < recoverCount; ++i) {
    Heal(recoverPower);
    co_await delay3Sec;
  }
  recovering = false;
}

// Stops the state and dying routines before switching to the death pose, then settles the cause of
// death before OnGameOver, so whyDie is already set when the game hears of it. Revival undoes the
// pose, the speed and the flags.
void PlayerCtrl::Death() {
  StopRoutine("UpdateState");
  if (startDying) {
    startDying = false;
    StopRoutine("Ngginghurt");
  }
  if (engine::AnimationState* dead = animation ? animation->GetState(ani.dead_Ani) : nullptr)
    dead->wrapMode = engine::WrapMode::ClampForever;
  PS = PlayerState::Death;
  if (playerAudioCtrl) playerAudioCtrl->DeadSound();
  if (animation) animation->CrossFade(ani.dead_Ani, 0.2f);
  isLive = false;
  speed = 0;
  if (faceBlink && faceBlinkUV) faceBlinkUV->StartFaceBlink(false);
  if (inventory) inventory->DropAllActSlotItems();
  CheckWhyDie();
  if (GameMngr::instance) GameMngr::instance->OnGameOver();
}

// The order of the tests is the priority. A creature's blow that kills a player whose hunger is 0
// is put down to hunger; hp is the cause only when no gauge is exhausted.
void PlayerCtrl::CheckWhyDie() {
  GameMngr* game = GameMngr::instance;
  if (!game) return;
  using Why = GameMngr::WhyDie;
  if (poo >= poo_Max)
    game->whyDie = Why::poo;
  else if (hunger <= 0)
    game->whyDie = Why::hunger;
  else if (water <= 0)
    game->whyDie = Why::water;
  else if (heat <= 0)
    game->whyDie = Why::heat;
  else
    game->whyDie = Why::hp;
}

// Health returns to 80 percent of its current maximum, while heat, hunger and water return to 70
// percent of the actor's values: 100 gives 80 and 70. The gauges are set before TotalGauge redraws
// them, and isLive before the state updates start again.
void PlayerCtrl::Revival() {
  hp = hp_Max * 0.8f;
  heat = actor.heat * 0.7f;
  hunger = actor.hunger * 0.7f;
  water = actor.water * 0.7f;
  poo = actor.poo;
  feedback::TotalGauge();
  for (int icon = kHp; icon <= kPoo; ++icon) feedback::DangerIcon(icon, false);
  isLive = true;
  PS = PlayerState::Idle;
  speed = speed_Cur;
  if (engine::AnimationState* dead = animation ? animation->GetState(ani.dead_Ani) : nullptr)
    dead->wrapMode = engine::WrapMode::Once;
  if (animation) animation->CrossFade(ani.idle_Ani, 0.1f);
  if (faceBlink && faceBlinkUV) faceBlinkUV->StartFaceBlink(true);
  StartUpdateState();
  // A shield still running is left to finish instead of being started a second time.
  if (!noDamage) StartRoutine("NoDamageCount", NoDamageCount());
  feedback::Sound("UpgradeSound");
  feedback::Effect(kPortalEffect, transform().position());
}

// While noDamage is set, Hurt and CallCanNotMovePlayer return at once. The speed is half as much
// again until RenewalPlayerSpeed ends the boost.
engine::Routine PlayerCtrl::NoDamageCount() {
  noDamage = true;
  speed = speed_Cur * 1.5f;
  noDamageffect = feedback::FollowEffect(kShieldEffect, transform(), false);
  co_await engine::Seconds{noDamageTime};
  noDamage = false;
  RenewalPlayerSpeed();
  feedback::HideEffect(noDamageffect);
  noDamageffect = {};
  feedback::Effect(kShieldEndEffect, transform().position());
}

// The speeds are worked out from the base values and not the current ones, so doses do not
// multiply: two at 0.4 still leave 40 percent. A later dose with another percent replaces the
// factor.
void PlayerCtrl::AniSpeedDown(float percent, float time) {
  const bool first = !takePoison;
  if (first) {
    stunEffect = feedback::FollowEffect(kStunEffect, transform(), false);
    takePoison = true;
  }
  if (attakAniState) attakAniState->speed = actor.attackS * percent;
  if (drillAniState) drillAniState->speed = actor.attackS * percent;
  if (walkAniState) walkAniState->speed = percent;
  speed = speed_Cur * percent;
  if (first) {
    Tint(poisonColor);
    speedDownMaxCount = time;
    speedDownCount = 0;
    StartRoutine("SpeedDownTimer", SpeedDownTimer());
  } else {
    // A second dose restarts the count; the length stays the first one's.
    speedDownCount = 0;
  }
}

// Adds up frame time, so a second dose extends the slow-down just by setting speedDownCount back
// to 0. At the end everything AniSpeedDown changed is restored, and clearing takePoison lets the
// next dose count as a first one.
engine::Routine PlayerCtrl::SpeedDownTimer() {
  while (takePoison) {
    speedDownCount += engine::Time::deltaTime;
    if (speedDownCount >= speedDownMaxCount) {
      feedback::HideEffect(stunEffect);
      stunEffect = {};
      if (attakAniState) attakAniState->speed = actor.attackS;
      if (drillAniState) drillAniState->speed = actor.attackS;
      if (walkAniState) walkAniState->speed = 1;
      RenewalPlayerSpeed();
      Tint(originColor);
      takePoison = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Moves the player onto the spot just above the ground and greys it; CanNotMove later frees it and
// restores the colour. An invulnerable player is neither moved nor held.
void PlayerCtrl::CallCanNotMovePlayer(const engine::Vector3& pos, float sec) {
  if (noDamage) return;
  transform().SetPosition({pos.x, 0.05f, pos.z});
  Tint(grayColor);
  StartRoutine("CanNotMove", CanNotMove(sec));
}

engine::Routine PlayerCtrl::CanNotMove(float sec) {
  dontMove = true;
  co_await engine::Seconds{sec};
  feedback::Sound("GrassDeath");
  dontMove = false;
  Tint(originColor);
}

}  // namespace dv
