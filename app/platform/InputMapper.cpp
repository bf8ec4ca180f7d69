/*
 * Handle translates one SDL event at a time, feeds it to the engine and records which keys,
 * buttons and fingers are down. ReleaseAll works from those records to send the releases itself.
 * SetSizes supplies the scale behind every position, so it has to run before the first event and
 * again after a resize.
 */
#include "app/platform/InputMapper.h"

#include <algorithm>

#include "engine/input/InputSource.h"

namespace dvapp {

using engine::InputSource;
using engine::KeyCode;

void InputMapper::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  // A window 1280 wide with a picture 2560 wide gives a scale of 2. A window without size gets 1
  // rather than a division by zero.
  scaleX_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth) : 1.0f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight) : 1.0f;
}

engine::Vector2 InputMapper::FromWindow(float x, float y) const {
  // SDL counts y down from the top, the engine up from the bottom. At scale 2 in a picture 1440
  // high, (100, 200) becomes (200, 1440 - 400) = (200, 1040).
  return {x * scaleX_, static_cast<float>(pixelHeight_) - y * scaleY_};
}

KeyCode InputMapper::MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    // Handle drops whatever maps to None, so a new key must be listed here to reach the game.
    default: return KeyCode::None;
  }
}

int InputMapper::FingerId(SDL_FingerID finger) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  // The lowest id no finger holds, as phones number their touches.
  std::set<int> used;
  for (const auto& entry : fingers_) used.insert(entry.second);
  // With ids 0 and 1 held, lifting 0 and touching again gives 0 back, not 2.
  int id = 0;
  while (used.contains(id)) ++id;
  fingers_[finger] = id;
  return id;
}

void InputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The system's auto-repeat is no new press.
      if (e.key.repeat) return;
      const KeyCode key = MapKey(e.key.keysym.sym);
      if (key == KeyCode::None) return;
      const bool down = e.type == SDL_KEYDOWN;
      if (down) held_.insert(key);
      else held_.erase(key);
      InputSource::FeedKey(key, down);
      return;
    }
    case SDL_MOUSEMOTION:
      // The engine makes its own mouse from fingers; SDL's copy of a touch would count twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      InputSource::FeedMouseMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                         : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
      if (button < 0) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The position goes first, so the press or release happens where this event says and not at
      // the last motion.
      InputSource::FeedMouseMove(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      InputSource::FeedMouseButton(button, down);
      if (down) buttonsHeld_.insert(button);
      else buttonsHeld_.erase(button);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives a finger's place as a fraction from 0 to 1, so it is multiplied by the picture's
      // size and the window's scale plays no part.
      const engine::Vector2 at(e.tfinger.x * static_cast<float>(pixelWidth_),
                               (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight_));
      // A finger no longer known, as after ReleaseAll, is ignored until it is put down anew;
      // FingerId would otherwise give it an id and start a touch that never began.
      if (e.type != SDL_FINGERDOWN && !fingers_.contains(e.tfinger.fingerId)) return;
      const int id = FingerId(e.tfinger.fingerId);
      const engine::TouchPhase phase = e.type == SDL_FINGERDOWN   ? engine::TouchPhase::Began
                                       : e.type == SDL_FINGERUP   ? engine::TouchPhase::Ended
                                                                  : engine::TouchPhase::Moved;
      InputSource::FeedTouch(id, phase, at);
      if (phase == engine::TouchPhase::Ended) {
        // Forgotten only after the engine has had the end of the touch; from then on the id can go
        // to another finger.
        fingers_.erase(e.tfinger.fingerId);
        fingerAt_.erase(id);
      } else {
        fingerAt_[id] = at;
      }
      return;
    }
    default: return;
  }
}

void InputMapper::ReleaseAll() {
  for (KeyCode key : held_) InputSource::FeedKey(key, false);
  held_.clear();
  for (int button : buttonsHeld_) InputSource::FeedMouseButton(button, false);
  buttonsHeld_.clear();
  // SDL gives no position here, so each touch is cancelled at the last one recorded for it.
  for (auto& [id, at] : fingerAt_) InputSource::FeedTouch(id, engine::TouchPhase::Canceled, at);
  fingerAt_.clear();
  fingers_.clear();
}

}  // namespace dvapp
