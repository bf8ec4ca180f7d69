#pragma once
// The loading scene between the lobby (or a finished game) and a level: a random
// tip fades in, stays about 2 s, fades out, and the level of "BGLevel" loads with
// the shared game scene on top. Keeps nothing.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

namespace dv {

class LoadingScene : public engine::Behaviour {
 public:
  // The tip rows of language sheet 0.
  static constexpr int kTipRows[] = {66, 67, 68, 69, 70, 71, 215};

  engine::Ref<engine::Text> tipText;
  engine::Ref<engine::Text> loadingText;
  float fadeSpeed = 10;
  float minColor = 0.01f;
  float maxColor = 0.99f;
  float zero = 0;
  float one = 1;
  float curValue = 0;
  int tipRow = 0;  // the row drawn

  void Awake() override;
  void Start() override;

  void Loading();
  engine::Routine FadeInScreen(std::function<void()> function);
  engine::Routine FadeOutScreen(std::function<void()> function);

 private:
  void SetTipAlpha(float alpha);
  void FollowTip();
};

}  // namespace dv
