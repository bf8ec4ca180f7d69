/*
 * Applies the stored language and switches when the lobby starts, flips them on clicks and writes
 * them back in SaveSetting. The window keeps no copy: the language index lives in LobbyManager and
 * the switches in its sound player, so the clicks change those and saving reads them. Music is
 * left out of Start and set by FirstSetMusic.
 */
#include "game/frontend/SettingWindow.h"

#include <array>
#include <utility>

#include "engine/platform/Device.h"
#include "engine/platform/Vibration.h"
#include "engine/storage/Prefs.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"

namespace dv {
namespace {

// Null without a lobby, so callers check it before use.
LobbySoundMngr* Sound() { return LobbyManager::instance ? LobbyManager::instance->soundMngr : nullptr; }

void ShowImage(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.Get()) i->SetEnabled(shown);
}

}  // namespace

int SettingWindow::SystemLanguageIndex(std::string_view name) {
  // Names must match exactly, including case. English is not listed because it shares the result 0
  // with unknown names.
  static constexpr std::array<std::pair<std::string_view, int>, 9> kNames = {{{"Korean", 1},
                                                                              {"Japanese", 2},
                                                                              {"Chinese", 3},
                                                                              {"Portuguese", 5},
                                                                              {"Russian", 6},
                                                                              {"Turkish", 7},
                                                                              {"Spanish", 8},
                                                                              {"Thai", 9},
                                                                              {"French", 10}}};
  for (const auto& [known, index] : kNames)
    if (name == known) return index;
  return 0;
}

int SettingWindow::StoredLanguage() {
  const int stored = engine::PlayerPrefs::GetInt("Language", -1);
  if (stored == -1) return -1;
  // The highest valid index is 10, so a stored 11 or -5 reads as 0, while -1 stays reserved for
  // "nothing stored".
  return stored >= 0 && stored < kLanguageCount ? stored : 0;
}

void SettingWindow::Start() {
  const int stored = StoredLanguage();
  if (stored == -1) {
    SetLanguage(SystemLanguageIndex(engine::Device::SystemLanguage()));
    // The first run's language is stored at once, without waiting for SaveSetting, so later starts
    // no longer ask the device.
    if (LobbyManager::instance) engine::PlayerPrefs::SetInt("Language", LobbyManager::instance->languageIndex);
  } else {
    SetLanguage(stored);
  }
  // Comes after SetLanguage, which only records the index and moves the highlight.
  if (LobbyManager::instance) LobbyManager::instance->ChangeLanguage();

  LobbySoundMngr* sound = Sound();
  const bool fx = engine::PlayerPrefs::GetInt("OnSound", 1) == 1;
  if (sound) sound->OnFXSound(fx);
  ShowImage(offFXSoundImage, !fx);
  const bool vibrate = engine::PlayerPrefs::GetInt("OnVibrate", 1) == 1;
  if (sound) sound->OnVibrate(vibrate);
  ShowImage(offVibrateImage, !vibrate);
}

void SettingWindow::SetLanguage(int index) {
  if (LobbyManager::instance) LobbyManager::instance->languageIndex = index;
  // An index with no matching button turns every highlight off.
  for (size_t i = 0; i < languageBack.size(); ++i) ShowImage(languageBack[i], static_cast<int>(i) == index);
}

// Only marks the choice; the lobby's ChangeLanguage waits for SaveSetting.
void SettingWindow::LanguageClick(int index) {
  if (LobbySoundMngr* sound = Sound()) sound->ButtonDownSound();
  SetLanguage(index);
}

void SettingWindow::FirstSetMusic() {
  // Only a stored 1 counts as on, and a missing value defaults to 1.
  const bool on = engine::PlayerPrefs::GetInt("OnMusic", 1) == 1;
  if (LobbySoundMngr* sound = Sound()) sound->OnBGM(on);
  ShowImage(offMusicImage, !on);
}

void SettingWindow::MusicButtonClick() {
  LobbySoundMngr* sound = Sound();
  if (!sound) return;
  sound->ButtonDownSound();
  // The new state comes from the sound player, not from the icon, which merely shows when music is
  // off.
  const bool on = !sound->onMusic;
  sound->OnBGM(on);
  ShowImage(offMusicImage, !on);
}

void SettingWindow::FXSoundButtonClick() {
  LobbySoundMngr* sound = Sound();
  if (!sound) return;
  if (sound->onFXSound) {
    sound->OnFXSound(false);
    ShowImage(offFXSoundImage, true);
  } else {
    // Effects are switched on before the click sound is requested; switching them off plays none.
    sound->OnFXSound(true);
    ShowImage(offFXSoundImage, false);
    sound->ButtonDownSound();
  }
}

void SettingWindow::VibrateButtonClick() {
  LobbySoundMngr* sound = Sound();
  if (!sound) return;
  sound->ButtonDownSound();
  if (!sound->onVibrate) {
    // Turning vibration on gives one buzz as a sample; turning it off gives none.
    engine::Vibration::Vibrate();
    sound->OnVibrate(true);
    ShowImage(offVibrateImage, false);
  } else {
    sound->OnVibrate(false);
    ShowImage(offVibrateImage, true);
  }
}

void SettingWindow::SaveSetting() {
  LobbyManager* lobby = LobbyManager::instance;
  LobbySoundMngr* sound = Sound();
  // Saves nothing unless both the lobby and its sound player exist, as the values are read from
  // them.
  if (!lobby || !sound) return;
  lobby->ChangeLanguage();
  engine::PlayerPrefs::SetInt("Language", lobby->languageIndex);
  // Written as 1 or 0, matching the comparison with 1 when they are loaded.
  engine::PlayerPrefs::SetInt("OnMusic", sound->onMusic ? 1 : 0);
  engine::PlayerPrefs::SetInt("OnSound", sound->onFXSound ? 1 : 0);
  engine::PlayerPrefs::SetInt("OnVibrate", sound->onVibrate ? 1 : 0);
}

}  // namespace dv
