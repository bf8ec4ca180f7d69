#pragma once
// How the lobby comes on screen: the backdrop, the uncovering fade, then either the
// logo and tap-to-start of the first visit after a launch or, on later visits, the
// staged reveal of the counters, buttons and characters at once. Rebuilt with
// every lobby visit.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace dv {

class LobbyManager;
class LobbySoundMngr;
class SettingWindow;

class LobbyImageCtrl : public engine::Behaviour {
 public:
  LobbyManager* lobbyManager = nullptr;
  LobbySoundMngr* soundMngr = nullptr;
  SettingWindow* settingWindow = nullptr;
  engine::Ref<engine::GameObject> dvLogeObj;
  engine::Ref<engine::Image> dvLogoimage;
  engine::SpritePtr dvLogoEnglish, dvLogoKorean;
  engine::Ref<engine::GameObject> tapImage;
  engine::Ref<engine::Image> tapAccent;
  engine::Ref<engine::GameObject> rubbyGroup;
  engine::Ref<engine::GameObject> btnGroup;
  engine::Ref<engine::GameObject> actorUIGroup;
  engine::Seconds delay067Sec{0.67f};

  void Awake() override;
  void Start() override;

  // Bound to the tap-to-start target.
  void TapClick();

 private:
  engine::Routine LogoRoutine();
  engine::Routine TapAnimation();
  engine::Routine RevealRoutine();
};

// Blinks its object's image: 0.67 s shown, 0.67 s hidden, from each showing on.
class Blinking : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> thisImage;
  engine::Seconds delay067Sec{0.67f};

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Blink();
};

// Turns its object about the vertical axis, one turn in 3.6 s, from each showing on.
class RotationObject : public engine::Behaviour {
 public:
  engine::Transform* objectTr = nullptr;
  float speed = 100;
  float curAngle = 0;
  float limitAngle = 360;

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Turn();
};

}  // namespace dv
