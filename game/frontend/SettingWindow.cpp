#include "game/frontend/SettingWindow.h"

#include "engine/storage/Prefs.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/LobbySoundMngr.h"

namespace dv {
namespace {

LobbySoundMngr* Sound() { return LobbyManager::instance ? LobbyManager::instance->soundMngr : nullptr; }

void ShowImage(const engine::Ref<engine::Image>& image, bool shown) {
  if (engine::Image* i = image.Get()) i->SetEnabled(shown);
}

}  // namespace

void SettingWindow::FirstSetMusic() {
  const bool on = engine::PlayerPrefs::GetInt("OnMusic", 1) == 1;
  if (LobbySoundMngr* sound = Sound()) sound->OnBGM(on);
  ShowImage(offMusicImage, !on);
}

void SettingWindow::SaveSetting() {
  LobbyManager* lobby = LobbyManager::instance;
  LobbySoundMngr* sound = Sound();
  if (!lobby || !sound) return;
  engine::PlayerPrefs::SetInt("Language", lobby->languageIndex);
  engine::PlayerPrefs::SetInt("OnMusic", sound->onMusic ? 1 : 0);
  engine::PlayerPrefs::SetInt("OnSound", sound->onFXSound ? 1 : 0);
  engine::PlayerPrefs::SetInt("OnVibrate", sound->onVibrate ? 1 : 0);
}

}  // namespace dv
