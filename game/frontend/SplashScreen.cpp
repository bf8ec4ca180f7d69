/*
 * Reveals the logo 0.2 seconds after the splash scene starts and loads the lobby scene on request.
 * SplashScreenCtrl registers handlers for the clip's events by name and passes the lobby request
 * on to the SplashScreen, which does the hiding and loading.
 */
#include "game/frontend/SplashScreen.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/frontend/LobbyManager.h"
#include "game/scenes/Scenes.h"

namespace dv {

void SplashScreen::Start() {
  engine::PlayerPrefs::SetInt("FirstLobby", 0);
  SetShown(logoImage, false);
  StartRoutine(ShowLogo());
}

engine::Routine SplashScreen::ShowLogo() {
  co_await engine::Seconds{0.2f};
  SetShown(logoImage, true);
}

void SplashScreen::LoadMainLobbyScene() {
  SetShown(logoImage, false);
  engine::SceneManager::LoadScene(kLobbyScene);
}

void SplashScreenCtrl::Awake() {
  OnMessage("LoadMainLobby", [this] { LoadMainLobby(); });
  OnMessage("SoundPlay", [this] { SoundPlay(); });
}

void SplashScreenCtrl::Start() {
  // If the background object is not found, splashScreen stays null and LoadMainLobby does nothing.
  if (engine::GameObject* background = engine::Find("Screen_Background"))
    splashScreen = background->GetComponent<SplashScreen>();
}

void SplashScreenCtrl::LoadMainLobby() {
  if (splashScreen) splashScreen->LoadMainLobbyScene();
}

}  // namespace dv
