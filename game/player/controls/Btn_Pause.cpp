/*
 * Opens and closes the pause window and switches music, sound effects and vibration. Start loads
 * the three stored switches into feedback, which holds their current values from then on; the
 * click methods change them there, and SaveSetting writes them back when the window closes. An off
 * image is shown while its switch is off. Pausing works by setting the engine's time scale to 0.
 */
#include "game/player/controls/Btn_Pause.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/GameMngr.h"
#include "game/interface/UIMngr.h"
#include "game/player/PlayerFeedback.h"

namespace dv {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(show);
}

// A key not stored yet reads as 1, so the switches start out on; SaveSetting writes 1 and 0 to
// match.
bool StoredOn(const char* key) { return engine::PlayerPrefs::GetInt(key, 1) == 1; }

}  // namespace

void Btn_Pause::Start() {
  const bool music = StoredOn(kOnMusicKey), sound = StoredOn(kOnSoundKey), vibrate = StoredOn(kOnVibrateKey);
  feedback::OnBGM(music);
  Show(offMusicImage, !music);
  feedback::OnFXSound(sound);
  Show(offFXSoundImage, !sound);
  feedback::OnVibrate(vibrate);
  Show(offVibrateImage, !vibrate);
}

void Btn_Pause::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::Backspace))
    OnPauseWindow();
}

// Memory is returned as it is let go, so there is nothing to collect after the toggle.
void Btn_Pause::OnPointerDown(const engine::PointerEventData&) { OnPauseWindow(); }

void Btn_Pause::OnPauseWindow() {
  // Outside play the window stays as it is and time keeps its scale.
  if (!GameMngr::instance || !GameMngr::instance->isPlay) return;
  engine::GameObject* window = pauseWindowObj.Get();
  engine::Ref<engine::GameObject> cover = UIMngr::instance ? UIMngr::instance->blackScreen : engine::Ref<engine::GameObject>();
  if (window && window->activeSelf()) {
    engine::Time::timeScale = 1;
    SaveSetting();
    Show(cover, false);
    window->SetActive(false);
  } else {
    Show(cover, true);
    if (window) window->SetActive(true);
    engine::Time::timeScale = 0;
  }
}

void Btn_Pause::MusicButtonClick() {
  feedback::Sound("ButtonDownSound");
  // Holds the value from before the click, so it also says whether the off image must appear now.
  const bool on = feedback::onMusic();
  feedback::OnBGM(!on);
  Show(offMusicImage, on);
}

void Btn_Pause::FXSoundButtonClick() {
  if (feedback::onFXSound()) {
    feedback::OnFXSound(false);
    Show(offFXSoundImage, true);
    return;
  }
  // Sound is switched on before the click is played, so that it can be heard; switching off plays
  // none.
  feedback::OnFXSound(true);
  Show(offFXSoundImage, false);
  feedback::Sound("ButtonDownSound");
}

void Btn_Pause::VibrateButtonClick() {
  feedback::Sound("ButtonDownSound");
  if (feedback::onVibrate()) {
    feedback::OnVibrate(false);
    Show(offVibrateImage, true);
    return;
  }
  feedback::Vibrate();
  feedback::OnVibrate(true);
  Show(offVibrateImage, false);
}

void Btn_Pause::SaveSetting() {
  engine::PlayerPrefs::SetInt(kOnMusicKey, feedback::onMusic() ? 1 : 0);
  engine::PlayerPrefs::SetInt(kOnSoundKey, feedback::onFXSound() ? 1 : 0);
  engine::PlayerPrefs::SetInt(kOnVibrateKey, feedback::onVibrate() ? 1 : 0);
}

}  // namespace dv
