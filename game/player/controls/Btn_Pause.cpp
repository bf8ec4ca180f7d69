#include "game/player/controls/Btn_Pause.h"

#include "engine/storage/Prefs.h"
#include "game/interface/SoundMngr.h"

namespace dv {

void Btn_Pause::Start() {
  SoundMngr* sound = SoundMngr::instance;
  if (!sound) return;
  // A stored 1 is on, any other value off; an unset switch is on.
  sound->OnBGM(engine::PlayerPrefs::GetInt(kOnMusicKey, 1) == 1);
  sound->OnFXSound(engine::PlayerPrefs::GetInt(kOnSoundKey, 1) == 1);
  sound->OnVibrate(engine::PlayerPrefs::GetInt(kOnVibrateKey, 1) == 1);
}

}  // namespace dv
