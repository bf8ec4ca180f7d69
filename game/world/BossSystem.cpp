/*
 * Runs the altar's boss summoning from the cast to its end. StartCastSpell stores the altar and
 * starts CastingSpell, which fills the bar and leaves through StopCastSpell when interrupted or
 * CallBoss when full. While calledBoss is set the summoning is on; DeathBoss, PickUpAltar and
 * ForceDestroyAltar end it, each with its own treatment of the altar. curAltarObj must last from
 * the cast to that end, since the beams and the altar's destruction reach the altar through it.
 */
#include "game/world/BossSystem.h"

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/building/Altar.h"
#include "game/building/BuildItem.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerCtrl.h"
#include "game/player/controls/JoyStick.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

constexpr int kDustEffect = 32;
constexpr int kBossDiedMessage = 17, kAltarBrokenMessage = 18, kBossCalledMessage = 20;
constexpr float kMusicFade = 0.03f;
constexpr int kBeams = 5;
constexpr float kBeamGap = 2;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
void Message(int index) {
  if (MessageMngr* messages = MessageMngr::instance) messages->ShowMessage(index);
}
void ShowTimer(bool on) {
  if (UIMngr* ui = UIMngr::instance) ui->ShowBossTimer(on);
}
void ChangeMusic() {
  if (SoundMngr* sound = SoundMngr::instance) sound->ChangeBGMEvent(kMusicFade);
}
Altar* AltarOf(const engine::Ref<engine::GameObject>& go) { return go.Get() ? go->GetComponent<Altar>() : nullptr; }

}  // namespace

void BossSystem::Awake() {
  if (!instance) BindInstance(instance);
  Show(loadingParentObj, false);
  Show(darkScreen, false);
}

void BossSystem::Start() {
  if (!playerCtrl) playerCtrl = engine::OnTagged<PlayerCtrl>("Player");
}

void BossSystem::StartCastSpell(engine::GameObject& altar) {
  if (!playerCtrl) playerCtrl = engine::OnTagged<PlayerCtrl>("Player");
  curAltarObj = &altar;
  if (PlayerCtrl* player = playerCtrl) {
    player->PS = PlayerCtrl::PlayerState::Dance;
    player->transform().SetForward({0, 0, -1});
  }
  casting = true;
  if (SoundMngr* sound = SoundMngr::instance) sound->CallBossSpellSound();
  if (EffectMngr* effects = EffectMngr::instance) dustEffect = effects->SetActiveReturnObject(kDustEffect, altar.transform());
  // Two casts at once would both add to loadingTime and fill the bar at double speed.
  StopRoutine("CastingSpell");
  StartRoutine("CastingSpell", CastingSpell());
}

engine::Routine BossSystem::CastingSpell() {
  loadingTime = 0;
  if (engine::Image* bar = loadingBarImage.Get()) bar->SetFillAmount(0);
  Show(loadingParentObj, true);
  while (casting) {
    PlayerCtrl* player = playerCtrl;
    const bool dragging = player && player->joyStick && player->joyStick->draggingJoy;
    // Looked at before the progress, so a touch cancels even a full bar; with no player this check
    // does not cancel.
    if (dragging || (player && player->actBtnTouch)) {
      StopCastSpell();
      co_return;
    }
    // With a castTime of 3 and frames of 0.5 s, six passes fill the bar and the seventh calls the
    // boss, so the full bar stays up for a frame.
    if (loadingTime < castTime) {
      loadingTime += engine::Time::deltaTime;
      if (engine::Image* bar = loadingBarImage.Get()) bar->SetFillAmount(loadingTime / castTime);
    } else {
      Show(loadingParentObj, false);
      casting = false;
      if (player) {
        player->PS = PlayerCtrl::PlayerState::Idle;
        if (player->animation) player->animation->CrossFade(player->ani.idle_Ani, 0.2f);
      }
      // curAltarObj is kept, unlike in StopCastSpell: the beams start from this altar and
      // DeathBoss destroys it.
      CallBoss();
      Show(dustEffect, false);
      dustEffect = {};
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void BossSystem::StopCastSpell() {
  if (Altar* altar = AltarOf(curAltarObj)) Show(altar->candleObj, false);
  curAltarObj = {};
  Show(loadingParentObj, false);
  if (PlayerCtrl* player = playerCtrl ? playerCtrl : engine::OnTagged<PlayerCtrl>("Player"))
    player->PS = PlayerCtrl::PlayerState::Idle;
  casting = false;
  Show(dustEffect, false);
  dustEffect = {};
  StopRoutine("CastingSpell");
}

void BossSystem::CallBoss() {
  engine::Transform* boss = NPCMngr::instance ? NPCMngr::instance->SpawnFieldBoss() : nullptr;
  if (SoundMngr* sound = SoundMngr::instance) sound->CallBossSpellSound();
  Message(kBossCalledMessage);
  // Set before the routine starts, because BossPositionEffect gives up when it is false.
  calledBoss = true;
  StartRoutine("BossPositionEffect", BossPositionEffect(boss));
  Show(darkScreen, true);
  ChangeMusic();
  ShowTimer(true);
}

engine::Routine BossSystem::BossPositionEffect(engine::Transform* bossTr) {
  // The boss may vanish during the waits, so it is held by a Ref and tested before each beam, as
  // are calledBoss and the altar. Uninterrupted, the beams go out at 0, 2, 4, 6 and 8 seconds.
  const engine::Ref<engine::Transform> target = bossTr;
  for (int beam = 0; beam < kBeams; ++beam) {
    if (!calledBoss) co_return;
    Altar* altar = AltarOf(curAltarObj);
    engine::Transform* from = altar ? altar->effectPoint.Get() : nullptr;
    if (!from || !target) co_return;
    if (EffectMngr* effects = EffectMngr::instance) effects->SetActiveBullet(bossPosEffectID, *from, *target.Get(), 0);
    co_await engine::Seconds{kBeamGap};
  }
}

void BossSystem::EndSummoning() {
  calledBoss = false;
  Show(darkScreen, false);
  ChangeMusic();
}

void BossSystem::SendBossAway() {
  // Makes a second call do nothing: ForceDestroyAltar gets here again after the altar's hiding has
  // already sent the boss away.
  if (!calledBoss) return;
  if (NPCMngr* creatures = NPCMngr::instance) creatures->ForceDestroyBoss();
  EndSummoning();
}

void BossSystem::DeathBoss() {
  ShowTimer(false);
  if (!calledBoss) return;
  EndSummoning();
  if (engine::GameObject* altar = curAltarObj.Get()) {
    Message(kBossDiedMessage);
    // Cleared before the altar is hurt or hidden, so that its hiding no longer finds it in use;
    // ForceDestroyAltar clears it afterwards for the opposite reason.
    curAltarObj = {};
    if (BuildItem* structure = altar->GetComponent<BuildItem>())
      structure->Hurt(10000);
    else
      altar->SetActive(false);
  }
}

void BossSystem::PickUpAltar() {
  curAltarObj = {};
  ShowTimer(false);
  SendBossAway();
}

void BossSystem::ForceDestroyAltar() {
  if (engine::GameObject* altar = curAltarObj.Get()) {
    const NaturalMngr* field = NaturalMngr::instance;
    // The stones are the field's meteorIDs, or 13, 14 and 15 when there is no field.
    const std::vector<int> stones =
        field ? std::vector<int>(field->meteorIDs.begin(), field->meteorIDs.end()) : std::vector<int>{13, 14, 15};
    if (DropItemMngr* drops = DropItemMngr::instance) drops->DropItem(stones, altar->transform().position());
    Message(kAltarBrokenMessage);
    // Its hiding finds it still in use and sends the boss away.
    altar->SetActive(false);
    curAltarObj = {};
  }
  SendBossAway();
}

}  // namespace dv
