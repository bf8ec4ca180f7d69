#include "game/creatures/CreatureFeedback.h"

#include "game/interface/EffectMngr.h"
#include "game/interface/SoundMngr.h"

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

void ZombiePowerUpNotice() {}

}  // namespace dv::CreatureFeedback
