#pragma once
// The lobby's settings logic: the music, effect and vibration switches and the
// stored choices the game reads too. It sits on the lobby's object tagged
// "Button_Action"; rebuilt with every lobby visit.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace dv {

class SettingWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> offMusicImage, offFXSoundImage, offVibrateImage;

  // The music as stored ("OnMusic", on unless stored 0), at the moment the lobby's
  // entrance chooses.
  void FirstSetMusic();
  // Stores the switches of the lobby's sound player and the chosen language.
  void SaveSetting();
};

}  // namespace dv
