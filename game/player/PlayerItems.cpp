// The player's use of held items that acts on the character itself (watering,
// throwing, the home stone), the toilet, and the remarks it makes about its own
// state.
#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/building/HomeSystem.h"
#include "game/building/defence/DefenceTargets.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureBase.h"
#include "game/interface/SpeechBubble.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerAudioCtrl.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/PlayerFeedback.h"
#include "game/world/CaveMngr.h"
#include "game/world/FeverMngr.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"
#include "game/world/OptimizeTileMngr.h"

namespace dv {
namespace {

// kPooGauge is the bar and icon index, while kPoo here is an item id, unlike the gauge index of
// that name in PlayerGauges.cpp.
constexpr int kPooGauge = 4;
constexpr int kPoo = 108, kColorDart = 162, kShuriken = 163, kTripleShuriken = 164;
constexpr int kTripleEffect = 58, kShurikenEffect = 57;
constexpr int kHomeEffect = 33, kBackEffect = 30;

// The prefix makes feedback::Sound take its forced path with "throwShuriken".
void ThrowSound() { feedback::Sound("PlayForceSound throwShuriken"); }

bool Speaking() { return SpeechBubble::instance && SpeechBubble::instance->onSpeech; }

// The height a throw flies at: the middle of the body of the creature the player
// faces, which may stand wholly below or above the hand; otherwise the hand's, 1.
float ThrowHeight(const engine::GameObject* target) {
  // Both the tag and the component are required; a null target or anything else uses the hand's
  // height.
  if (target && target->CompareTag("Creature") && target->GetComponent<CreatureBase>())
    return AimPoint(target->transform()).y;
  return 1;
}

}  // namespace

// False means the water went onto a base farm plot, which moves to its next step. In every other
// case, a missing target or manager included, the answer is true and nothing is changed.
bool PlayerCtrl::ConfirmDrink() {
  engine::GameObject* target = targetObj.Get();
  NaturalMngr* natural = NaturalMngr::instance;
  if (!target || !natural || !target->CompareTag("Vegetation")) return true;
  NaturalObject* plot = target->GetComponent<NaturalObject>();
  if (!plot || plot->naturalID != natural->baseFarmID) return true;
  feedback::Effect(waterEffectID, target->transform().position());
  natural->ChangeFarmStep01(*plot);
  if (playerAudioCtrl) playerAudioCtrl->PutInWater();
  return false;
}

// Returns how many bullets the throw uses, 0 when the held item cannot be thrown. For kShuriken
// the count comes back at once while the routine is still throwing.
int PlayerCtrl::FireBullet() {
  if (!inventory) return 0;
  const Item& held = inventory->HeldItem();
  const engine::Vector3 at = transform().position();
  const engine::Vector3 from{at.x, ThrowHeight(targetObj.Get()), at.z};
  // The model's front is its -forward, so h - 180 is the way it faces.
  const float angle = transform().eulerAngles().y - 180.0f;
  switch (held.itemID) {
    case kColorDart:
      // The upper bound is excluded, so the dart is one of effects 54, 55 and 56.
      feedback::Bullet(engine::Random::Range(54, 57), from, angle, held.itemPower);
      if (playerAudioCtrl) playerAudioCtrl->SwingSound();
      return 1;
    case kShuriken: {
      // A stack of 5 throws 3, and a stack of 2 throws 2.
      const int n = std::min(held.itemValue, 3);
      if (n <= 0) return 0;
      StartRoutine(DelayFireBullet(kShurikenEffect, n));
      return n;
    }
    case kTripleShuriken:
      // Fewer than three left means a single throw straight ahead; otherwise three fly at once in
      // a fan. Facing 20 degrees, they go at 20, 5 and 35.
      if (held.itemValue < 3) {
        feedback::Bullet(kTripleEffect, from, angle, held.itemPower);
        ThrowSound();
        return 1;
      }
      for (const float spread : {0.0f, -15.0f, 15.0f}) feedback::Bullet(kTripleEffect, from, angle + spread, held.itemPower);
      ThrowSound();
      return 3;
    default: return 0;
  }
}

// Three throws leave at about 0, 0.15 and 0.3 seconds. Angle, power and height are fixed at the
// start, but the position is read for each throw, so a running player throws from where it is by
// then.
engine::Routine PlayerCtrl::DelayFireBullet(int itemId, int amount) {
  // Taken before the first wait: the stack is gone by the second throw.
  const float angle = transform().eulerAngles().y - 180.0f;
  const float power = inventory ? inventory->HeldItem().itemPower : 0.0f;
  const float height = ThrowHeight(targetObj.Get());
  for (int i = 0; i < amount; ++i) {
    const engine::Vector3 at = transform().position();
    feedback::Bullet(itemId, {at.x, height, at.z}, angle, power);
    ThrowSound();
    co_await engine::Seconds{0.15f};
  }
}

// False when there is no tent to return to, with nothing changed. The player's own homeSystem is
// preferred over the one in DV.
bool PlayerCtrl::GoHome() {
  HomeSystem* home = homeSystem ? homeSystem : (DV ? DV->homeSystem : nullptr);
  engine::GameObject* tent = home ? home->homeOBJ.Get() : nullptr;
  if (!tent) return false;
  feedback::Sound("UpgradeSound");
  const engine::Vector3 homeAt = tent->transform().position();
  transform().SetPosition(NearBuildPos(homeAt));
  // The model's front is its -forward, so this turns its face towards +z.
  transform().SetForward({0, 0, -1});
  feedback::Effect(kHomeEffect, transform().position());
  GameMngr* game = GameMngr::instance;
  // Leaving the fever zone goes on to the tile renewal below, while leaving the cave for a home
  // short of eventZonelimitX returns without it.
  if (game && game->curZone == GameMngr::Zone::Fever && DV && DV->feverMngr) DV->feverMngr->GoOutFeverZone(false);
  if (game && game->curZone == GameMngr::Zone::Cave && homeAt.x < game->eventZonelimitX) {
    if (DV && DV->caveMngr) DV->caveMngr->GoOutCaveZone(false);
    return true;
  }
  if (DV && DV->optiTileMngr) DV->optiTileMngr->StartCheckRenewalTiles(true);
  return true;
}

void PlayerCtrl::GoToRestroom() {
  // The toilet is the structure the add-action button stands for: the target may
  // be a creature beside it, and the player would sit down on that.
  UIMngr* ui = UIMngr::instance;
  engine::GameObject* toilet = ui ? ui->nearStructureGO.Get() : nullptr;
  // pooEffectObj doubles as the busy mark: it is held for the length of a visit, so a second press
  // meanwhile is ignored.
  if (!toilet || pooEffectObj) return;
  feedback::Sound("FlushToilet");
  // The two routines run side by side: one hides and seats the player, the other empties the gauge
  // and hands out the items.
  StartRoutine("HidePlayer", HidePlayer(toilet));
  StartRoutine("InsideToilet", InsideToilet(toilet));
}

// Only the model, the first child, is switched off; the player object itself stays active. The
// seat position is copied before the wait, so the player can be put back beside it even if the
// toilet is gone by then.
engine::Routine PlayerCtrl::HidePlayer(engine::Ref<engine::GameObject> toilet) {
  dontMove = true;
  engine::GameObject* model = transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
  if (model) model->SetActive(false);
  engine::Vector3 seat = transform().position();
  if (engine::GameObject* at = toilet.Get()) seat = at->transform().position();
  transform().SetPosition(seat);
  co_await delay3Sec;
  transform().SetPosition(NearBuildPos(seat));
  dontMove = false;
  transform().SetForward({0, 0, -1});
  if (model) model->SetActive(true);
  feedback::Effect(kBackEffect, transform().position());
  feedback::Sound("UpgradeSound");
}

// The gauge falls by a fifth of its maximum every half second. From 70 of 100 it goes 50, 30, 10,
// 0, which takes three waits, or 1.5 seconds.
engine::Routine PlayerCtrl::InsideToilet(engine::Ref<engine::GameObject> toilet) {
  if (engine::GameObject* at = toilet.Get()) {
    engine::Transform& anchor = at->transform().childCount() > 0 ? *at->transform().GetChild(0) : at->transform();
    pooEffectObj = feedback::FollowEffect(pooEffectID, anchor, false);
  }
  // Counted before the gauge is drained, one item per full 20 units: 70 gives 3.
  const int pooCount = static_cast<int>(std::max(poo, 0.0f) / 20.0f);
  // A gauge without a maximum would never step down to empty.
  const float step = poo_Max > 0 ? poo_Max * 0.2f : std::max(poo, 0.0f);
  while (!DownPoo(step)) co_await engine::Seconds{0.5f};
  // With no effect object held, the visit ends here: the gauge is empty and its icon hidden, but
  // no items are given.
  if (!pooEffectObj) {
    feedback::DangerIcon(kPooGauge, false);
    co_return;
  }
  for (int i = 0; i < pooCount; ++i) {
    // An item the inventory does not take is dropped on the ground instead.
    if (inventory && inventory->AddItem(kPoo)) continue;
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(kPoo);
  }
  co_await delay2Sec;
  feedback::HideEffect(pooEffectObj);
  // Releasing the effect is what lets GoToRestroom accept the next visit.
  pooEffectObj = {};
  feedback::DangerIcon(kPooGauge, false);
}

// At most one remark follows each random wait, and the order of the tests decides which: a player
// both cold and hungry speaks of the cold. When the game is not in play or a bubble is already up,
// the turn is skipped and a new wait begins.
engine::Routine PlayerCtrl::WaitStateSpeechBubble() {
  for (;;) {
    co_await engine::Seconds{engine::Random::Range(nextSpeechTime.first, nextSpeechTime.second)};
    GameMngr* game = GameMngr::instance;
    if (!game || !game->isPlay || Speaking()) continue;
    if (hp < hp_Max * speechPer) {
      feedback::Speech(1);
    } else if (poo > poo_Max * 0.8f) {
      feedback::Speech(5);
      if (playerAudioCtrl) playerAudioCtrl->PooSound();
    } else if (heat < heat_Max * speechPer) {
      feedback::Speech(2);
      feedback::RotateEffect(coughEffectID, transform());
      if (playerAudioCtrl) playerAudioCtrl->CoughSound();
    } else if (hunger < hunger_Max * speechPer) {
      feedback::Speech(3);
    } else if (water < water_Max * speechPer) {
      feedback::Speech(4);
    }
  }
}

void PlayerCtrl::HowToPlaySpeechBubble() {
  if (engine::Random::Range(0, 101) > 34) return;
  feedback::Speech(engine::Random::Range(19, 21));
  --howToPlayMentAmount;
}

}  // namespace dv
