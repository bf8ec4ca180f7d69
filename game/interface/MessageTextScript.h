#pragma once
// One message line: shows its text for 6 seconds of game time, then hides; while
// shown it slides up when newer lines push it. Lives with the game scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/time/Routine.h"

namespace dv {

class MessageTextScript : public engine::Behaviour {
 public:
  bool moving = false;
  float lifeTime = 6;
  engine::RectTransform* imageTr = nullptr;  // "FrameImage"
  engine::Image* icon = nullptr;             // "FrameImage/StateIcon"
  engine::Text* message = nullptr;           // "FrameImage/Text"
  float speed = 2;  // units a frame
  float limitHeight = 0;
  engine::Vector3 defaultPos{0, -52, 0};

  void Awake() override;

  void ShowMessage(const std::string& ment, float len);
  void MoveMessage(float heigh);

 private:
  engine::Routine TimeCounting();
  engine::Routine MovingText();
};

}  // namespace dv
