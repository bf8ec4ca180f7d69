// Fishing: the rod's float in a water pool with a bite now and then, the catch on
// a release during a bite, and the bare-hands scoop of a HandFishing character.
#include <optional>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/interface/SoundMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerAudioCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"
#include "game/world/WaterAndIce.h"

namespace dv {
namespace {

constexpr int kLuckyRod = 43;
constexpr int kCannedDrink = 98, kRubberDuck = 113, kFishBone = 89, kRawFish = 85;

// The catch for a draw `a` from 1 to 100, below each bound its item.
int Catch(int a, int drink, int duck, int bone) {
  // The bounds are exclusive and must ascend. With 2, 7 and 47, a draw of 1 is the drink, 2 to 6
  // the duck, 7 to 46 the bone and 47 to 100 the raw fish: 1, 5, 40 and 54 percent.
  if (a < drink) return kCannedDrink;
  if (a < duck) return kRubberDuck;
  if (a < bone) return kFishBone;
  return kRawFish;
}

void FloatClip(const engine::Ref<engine::GameObject>& floatObj, const char* clip) {
  if (engine::GameObject* bobber = floatObj.Get())
    if (engine::Animation* animation = bobber->GetComponent<engine::Animation>()) animation->Play(clip);
}

void DropAtPlayer(int id) {
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(id);
}

void FishingLine(bool on) {
  if (SoundMngr::instance) SoundMngr::instance->FishingBrakeSound(on);
}

}  // namespace

// Casts 4 units down from the build pivot, or from the player without one. Whatever the ray
// reports must itself be tagged WATER, and an empty or frozen pool counts as no water.
WaterAndIce* PlayerCtrl::WaterBelow() const {
  const engine::Vector3 origin = buildPivotTr ? buildPivotTr->position() : transform().position();
  std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(origin, -transform().up(), 4, static_cast<uint32_t>(layerMask));
  if (!hit || !hit->gameObject().CompareTag("WATER")) return nullptr;
  WaterAndIce* pool = hit->gameObject().GetComponent<WaterAndIce>();
  return pool && !pool->empty && !pool->freeze ? pool : nullptr;
}

// True only when a new session begins. A call during a session replays the casting animation but
// leaves the float and the running loop alone.
bool PlayerCtrl::StartFishing() {
  WaterAndIce* pool = WaterBelow();
  if (!pool) return false;
  if (animation) animation->CrossFade(ani.fishing_Ani, 0);
  if (fishing) return false;
  if (playerAudioCtrl) playerAudioCtrl->PutInWater();
  // Must be set before the routine starts, because Fishing() ends as soon as it finds the flag
  // false.
  fishing = true;
  engine::GameObject* bobber = floatObj.Get();
  if (bobber) {
    bobber->transform().SetPosition(pool->waterTr ? pool->waterTr->position() : pool->transform().position());
    bobber->SetActive(true);
    FloatClip(floatObj, "SlowMove");
    feedback::Effect(waterEffectID, bobber->transform().position());
  }
  FishingLine(true);
  StopRoutine("Fishing");
  StartRoutine("Fishing", Fishing());
  return true;
}

// Alternates a quiet spell of nonFishingTime to nonFishingTime + 10 seconds with a bite lasting
// fishingTime seconds. CheckFishing reads fishingChance to learn which phase the release fell in.
// The fishing flag is tested again after each wait, since it can change meanwhile.
engine::Routine PlayerCtrl::Fishing() {
  for (;;) {
    fishingChance = false;
    if (!fishing) co_return;
    co_await engine::Seconds{engine::Random::Range(nonFishingTime, nonFishingTime + 10)};
    if (!fishing) co_return;
    fishingChance = true;
    FloatClip(floatObj, "FastMove");
    if (engine::GameObject* bobber = floatObj.Get()) feedback::Effect(waveEffectID, bobber->transform().position());
    co_await engine::Seconds{fishingTime};
    if (!fishing) co_return;
    fishingChance = false;
    FloatClip(floatObj, "SlowMove");
  }
}

void PlayerCtrl::CheckFishing() {
  if (animation) animation->CrossFade(ani.endfishing_Ani, 0);
  // Read before StopFishing, which clears the flag. The catch is also drawn before DurabilityDown,
  // because the odds depend on the rod still being held. Only a catch wears the rod.
  if (fishingChance) {
    DropAtPlayer(RandomFishing());
    if (playerAudioCtrl) playerAudioCtrl->PutInWater();
    StopFishing();
    if (inventory) inventory->DurabilityDown();
  } else {
    StopFishing();
    if (playerAudioCtrl) playerAudioCtrl->PutOutWater();
  }
}

// Ends a session from either phase and leaves both flags false, so StartFishing can begin again.
void PlayerCtrl::StopFishing() {
  if (engine::GameObject* bobber = floatObj.Get()) {
    feedback::Effect(waterEffectID, bobber->transform().position());
    bobber->SetActive(false);
  }
  FishingLine(false);
  fishing = false;
  StopRoutine("Fishing");
  fishingChance = false;
}

int PlayerCtrl::RandomFishing() const {
  const int a = engine::Random::Range(1, 101);
  const bool lucky = inventory && inventory->HeldItem().itemID == kLuckyRod;
  // The lucky rod gives 3 percent drink, 10 duck, 10 bone and 77 raw fish, against 1, 5, 40 and 54
  // for another rod.
  return lucky ? Catch(a, 4, 14, 24) : Catch(a, 2, 7, 47);
}

// One percent drink, 3 duck, 51 bone and 45 raw fish.
int PlayerCtrl::RandomBareHandFishing() const { return Catch(engine::Random::Range(1, 101), 2, 5, 56); }

bool PlayerCtrl::StartBareHandFishing() {
  WaterAndIce* pool = WaterBelow();
  if (!pool) return false;
  if (playerAudioCtrl) playerAudioCtrl->PutInWater();
  feedback::Effect(waterEffectID, pool->waterTr ? pool->waterTr->position() : pool->transform().position());
  // Six of the 101 values from 0 to 100 succeed, about 6 percent. The result below is true for the
  // attempt, whether or not anything was caught.
  if (engine::Random::Range(0, 101) <= 5) DropAtPlayer(RandomBareHandFishing());
  return true;
}

}  // namespace dv
