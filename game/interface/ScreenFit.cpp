/*
 * Resets an element's scale at each disable, and insets a wide screen's element once, on waking.
 */
#include "game/interface/ScreenFit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace dv {

void ResetSize::Awake() { normalSize = {1, 1, 1}; }

void ResetSize::OnDisable() { transform().SetLocalScale(normalSize); }

void CanvasRatio::Awake() {
  auto* element = dynamic_cast<engine::RectTransform*>(&transform());
  if (!element) return;
  const float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  // Height over width: 1080 by 2400 gives 0.45 and is inset; 1080 by 1920 gives 0.56 and is left
  // alone.
  if (ratio >= 0.5f) return;
  element->SetOffsetMin({36, 10});
  element->SetOffsetMax({-36, 0});
}

}  // namespace dv
