#pragma once
// The pause button and its window: Escape, Backspace or a press on the button
// opens and closes the window, which stops game time while it is open. Its three
// switches turn music, sound effects and vibration on and off; they are read from
// the plain preference store when the scene starts and stored when the window closes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace dv {

class Btn_Pause : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  static constexpr const char* kOnMusicKey = "OnMusic";
  static constexpr const char* kOnSoundKey = "OnSound";
  static constexpr const char* kOnVibrateKey = "OnVibrate";

  engine::Ref<engine::GameObject> pauseWindowObj;
  engine::Ref<engine::GameObject> offMusicImage, offFXSoundImage, offVibrateImage;

  void Start() override;
  void Update() override;
  // A press on the button: the toggle, then a collection of what is no longer used.
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  // Opens or closes the window, only while play runs.
  void OnPauseWindow();
  void MusicButtonClick();
  void FXSoundButtonClick();
  void VibrateButtonClick();
  void SaveSetting();
};

}  // namespace dv
