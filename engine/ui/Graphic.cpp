/*
 * Answers whether a graphic is drawn, in which colour, and whether a pointer hits it, working from
 * the object hierarchy at each call. Nothing is cached, so moving an element under another canvas
 * or group shows at the next question.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const {
  Canvas* found = nullptr;
  // Each canvas met on the way up replaces the one before, so the outermost wins.
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

bool Graphic::IsDrawn() const {
  if (!isActiveAndEnabled() || !rectTransform()) return false;
  const Canvas* c = canvas();
  return c && c->isActiveAndEnabled();
}

Color Graphic::EffectiveColor() const {
  Color c = color * tint;
  c.a *= CanvasGroup::AlphaAt(gameObject());
  return c;
}

bool Graphic::HitBy(Vector2 screenPoint) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
