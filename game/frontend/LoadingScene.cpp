/*
 * Shows a random tip while fading it in and out, then starts the chosen level. Awake picks the
 * text, Start makes it transparent, and Loading chains the two fades through their callbacks. Both
 * work on curValue, so the second continues from where the first ended.
 */
#include "game/frontend/LoadingScene.h"

#include "engine/random/Random.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "game/localisation/Language.h"
#include "game/scenes/Scenes.h"

namespace dv {

void LoadingScene::Awake() {
  const int language = engine::PlayerPrefs::GetInt("Language", 0);
  tipRow = kTipRows[engine::Random::Range(0, static_cast<int>(std::size(kTipRows)))];
  if (engine::Text* tip = tipText.Get())
    if (const std::string* text = Language::Text(0, tipRow, language)) tip->text = *text;
}

void LoadingScene::Start() {
  curValue = zero;
  SetTipAlpha(curValue);
  FollowTip();
  Loading();
}

void LoadingScene::SetTipAlpha(float alpha) {
  if (engine::Text* tip = tipText.Get()) tip->color.a = alpha;
}

// Copies the whole colour, alpha included, so it has to follow SetTipAlpha.
void LoadingScene::FollowTip() {
  engine::Text* tip = tipText.Get();
  engine::Text* label = loadingText.Get();
  if (tip && label) label->color = tip->color;
}

void LoadingScene::Loading() {
  // The inner callback runs after the fade-out and reads the level at that moment.
  StartRoutine(FadeInScreen([this] {
    StartRoutine(FadeOutScreen([] { StartGame(engine::PlayerPrefs::GetInt("BGLevel", 0)); }));
  }));
}

engine::Routine LoadingScene::FadeInScreen(std::function<void()> function) {
  co_await engine::Seconds{0.2f};
  while (true) {
    curValue += fadeSpeed * engine::Time::deltaTime;
    if (curValue >= maxColor) {
      // The last step may overshoot, so the end value is set exactly.
      SetTipAlpha(one);
      FollowTip();
      if (function) function();
      co_return;
    }
    SetTipAlpha(curValue);
    FollowTip();
    co_await engine::NextFrame{};
  }
}

// Holds the tip for 2 s, then fades it alone; the loading label keeps its colour.
engine::Routine LoadingScene::FadeOutScreen(std::function<void()> function) {
  co_await engine::Seconds{2.0f};
  while (true) {
    curValue -= fadeSpeed * engine::Time::deltaTime;
    if (curValue <= minColor) {
      SetTipAlpha(zero);
      if (function) function();
      co_return;
    }
    SetTipAlpha(curValue);
    co_await engine::NextFrame{};
  }
}

}  // namespace dv
