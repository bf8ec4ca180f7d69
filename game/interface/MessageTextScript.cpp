/*
 * Runs one message line with two routines: a timer that hides it and a slide that lifts it towards
 * limitHeight. Showing a text puts the line back at its default position and starts the timer.
 * Later calls to MoveMessage raise the limit and start the slide.
 */
#include "game/interface/MessageTextScript.h"

#include "engine/core/GameObject.h"

namespace dv {
namespace {

template <class T>
T* At(const engine::Transform& root, const char* path) {
  engine::Transform* t = root.Find(path);
  return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void MessageTextScript::Awake() {
  imageTr = dynamic_cast<engine::RectTransform*>(transform().Find("FrameImage"));
  icon = At<engine::Image>(transform(), "FrameImage/StateIcon");
  message = At<engine::Text>(transform(), "FrameImage/Text");
}

void MessageTextScript::ShowMessage(const std::string& ment, float len) {
  transform().SetLocalPosition(defaultPos);
  moving = false;
  if (message) message->text = ment;
  if (imageTr) imageTr->SetSizeDelta({len, 0});
  // With the limit at the line's own height, the slide has nothing to climb until MoveMessage
  // raises it.
  limitHeight = transform().localPosition().y;
  StartRoutine("TimeCounting", TimeCounting());
}

// A running slide rereads limitHeight every frame, so a new limit just extends it. At speed 2, a
// climb of 52 takes 26 frames.
void MessageTextScript::MoveMessage(float heigh) {
  limitHeight = heigh;
  if (!moving) StartRoutine("MovingText", MovingText());
}

engine::Routine MessageTextScript::TimeCounting() {
  co_await engine::Seconds{lifeTime};
  moving = false;
  gameObject().SetActive(false);
}

// Counts frames, so a line still slides while the game is paused.
engine::Routine MessageTextScript::MovingText() {
  moving = true;
  while (transform().localPosition().y < limitHeight) {
    engine::Vector3 at = transform().localPosition();
    at.y += speed;
    transform().SetLocalPosition(at);
    co_await engine::NextFrame{};
  }
  moving = false;
}

}  // namespace dv
