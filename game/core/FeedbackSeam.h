#pragma once
// The sounds and effects the weather, the fog and the meteors ask for, by the
// names of the sound player's and the effect pools' calls. Until those managers
// exist the sounds are silent and effect 40, the falling meteor, comes from a
// small pool kept here, so a shower can be seen.
#include "engine/math/Mathf.h"

namespace dv::feedback {

// EffectMngr.SetActiveObject: shows effect `effectID` at `at`.
void SetActiveObject(int effectID, const engine::Vector3& at);
// SoundMngr.OnRainingSound: the rain loop on or off.
void OnRainingSound(bool on);
// SoundMngr.HpUpSound and SoundMngr.CampfireSmoke.
void HpUpSound();
void CampfireSmoke();

}  // namespace dv::feedback
