#pragma once
// What an interface element draws (an image or a text) and what a pointer can hit.
// The app draws every shown graphic of a canvas in draw order (Canvas), with
// EffectiveColor(); presses go to the topmost raycast target under the pointer.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public Behaviour {
 public:
  Color color;
  // Off: presses go through this graphic to whatever lies below it.
  bool raycastTarget = true;
  // Set by the interface's own controls (a button's state tint, a toggle's mark) so
  // that they never overwrite the colour the game sets; drawn multiplied with it.
  Color tint;

  // The element's rectangle; nullptr when the object was made without one.
  RectTransform* rectTransform() const;
  // The outermost canvas above (or on) this element, or nullptr.
  Canvas* canvas() const;
  // Drawn now: enabled, its object shown and under a canvas.
  bool IsDrawn() const;
  // color times tint, with the alpha of every canvas group above.
  Color EffectiveColor() const;
  // Under the screen point and able to take it: a shown raycast target whose
  // rectangle holds the point. Canvas groups that let presses through are the
  // caller's (the event system walks them once for a whole canvas).
  bool HitBy(Vector2 screenPoint) const;
};

}  // namespace engine
