/*
 * Passes the creatures' requests for effects, projectiles, sounds and notices to the scene's
 * managers. Each call looks its manager up afresh and drops the request when there is none, so
 * callers need no null checks of their own.
 */
#include "game/creatures/CreatureFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/UIMngr.h"

namespace dv::CreatureFeedback {

void Effect(int effectID, engine::Transform& at) {
  if (EffectMngr* effects = EffectMngr::instance) effects->SetActiveObject(effectID, at);
}

void Bullet(int effectID, engine::Transform& from, engine::Transform& target, float power) {
  if (EffectMngr* effects = EffectMngr::instance) effects->SetActiveBullet(effectID, from, target, power);
}

void Sound3D(const engine::AudioClipPtr& clip, const engine::Vector3& at) {
  if (SoundMngr* sound = SoundMngr::instance; sound && clip) sound->Play3DSound(clip, at);
}

void WolfHowl() {
  if (SoundMngr* sound = SoundMngr::instance) sound->PlayForceSound(sound->wolfHowl);
}

void ZombiePowerUpNotice() {
  UIMngr* ui = UIMngr::instance;
  if (!ui) return;
  // Shown again from the start, even while an earlier notice still fades.
  if (engine::Text* notice = ui->textList.zombiePowerUp.Get()) {
    // Off, then on: the notice's object is enabled anew each time, whether or not it was already
    // shown.
    notice->gameObject().SetActive(false);
    notice->gameObject().SetActive(true);
  }
}

}  // namespace dv::CreatureFeedback
