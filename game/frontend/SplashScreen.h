#pragma once
// The splash scene that starts every launch: the logo shows, and the splash
// animation's last event loads the lobby. The splash marks the next lobby visit as
// the first of this launch.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace dv {

// On the splash scene's background object.
class SplashScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> logoImage;

  void Start() override;
  void LoadMainLobbyScene();

 private:
  engine::Routine ShowLogo();
};

// On the splash animation's object: its clip events call LoadMainLobby and SoundPlay.
class SplashScreenCtrl : public engine::Behaviour {
 public:
  SplashScreen* splashScreen = nullptr;

  void Awake() override;
  void Start() override;
  void LoadMainLobby();
  void SoundPlay() {}
};

}  // namespace dv
