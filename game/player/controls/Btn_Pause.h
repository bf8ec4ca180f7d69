#pragma once
// The pause button. One per game scene. Rebuilt with every game scene.
//
// So far its set-up: the stored sound switches are handed to the sound player,
// which starts the music. The pause window, its toggle and the switches' buttons
// come with the controls' work.
#include "engine/core/Component.h"

namespace dv {

class Btn_Pause : public engine::Behaviour {
 public:
  static constexpr const char* kOnMusicKey = "OnMusic";
  static constexpr const char* kOnSoundKey = "OnSound";
  static constexpr const char* kOnVibrateKey = "OnVibrate";

  void Start() override;
};

}  // namespace dv
