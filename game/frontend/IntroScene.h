#pragma once
// The intro scene, played once before the player's first new normal game: a radio
// switches on and reads sixteen pages, one per touch, forward and back, some with
// pictures; after the last it breaks and the start button loads the chosen level
// directly.
#include <array>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace dv {

class IntroScene : public engine::Behaviour {
 public:
  static constexpr int kPageCount = 16;

  std::array<std::string, kPageCount> stringList;
  engine::Ref<engine::AudioSource> audioLoop, audioOne;
  engine::AudioClipPtr radioConnect, radioOff, buttonDown;
  engine::Transform* radioGroupTr = nullptr;
  float radioMidPosY = 0;
  engine::Ref<engine::GameObject> radioImg, radioBreakImg, radioShadowImg, radioTwinkle, textBox;
  engine::Ref<engine::Text> mentText;
  engine::Ref<engine::Animator> radioAni, radioBreakAni;
  std::vector<engine::Ref<engine::GameObject>> imageGroupList;
  engine::Ref<engine::GameObject> arrowLeft, arrowRight, touchArea_Left, touchArea, startButton;
  engine::Ref<engine::Text> startButtonText;
  int Step = 0;

  void Awake() override;
  void Start() override;

  void TouchScreen();
  void BackButton();
  void StartGame();
  void SetStringList();
  void AllImageOff();

 private:
  engine::Routine RadioConnect();
  engine::Routine Finished();
  void ShowPage(int page);
  void ShowGroup(int group);
  void RadioDown(bool down);
  void Click();
  void Shake();
};

}  // namespace dv
