/*
 * Expresses the safe area as anchors, with size delta and position zeroed so that the anchors
 * alone set the rectangle.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void SafeArea::Apply() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return;
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const Rect area = Screen::safeArea();
  // An area starting at x = 96 on a 1920 pixel wide screen gives a left anchor of 0.05.
  rt->SetAnchors(area.min() / screen, area.max() / screen);
  rt->SetSizeDelta(Vector2(0, 0));
  rt->SetAnchoredPosition(Vector2(0, 0));
}

}  // namespace engine
