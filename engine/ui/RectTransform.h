#pragma once
// The transform of an interface element: a rectangle placed against its parent's
// rectangle by anchors (fractions of the parent's size), a pivot (the fraction of
// its own size its position refers to), the anchored position (the pivot's offset
// from the anchor point) and the size delta (what the size adds to the span of the
// anchors). Rotation and scale are the Transform's own.
//
// The position stays the Transform's: anchoredPosition is read from and written
// to the local position, so moving an element through Transform (SetPosition and
// the like) and through its anchors agree. When a rectangle changes size, pivot or
// anchors, its children keep their anchored positions, as laid-out interfaces do.
//
// Create an element with GameObject::Create<RectTransform>(name). A rectangle whose
// parent is not a rectangle (a canvas root, an hp bar over a structure) takes its
// size from its size delta alone.
#include <array>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);
  // The lower-left and upper-right corners' offsets from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);
  // Makes the size along one axis `size`, whatever the anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in its own local space: the pivot is at (0, 0).
  Rect rect() const;
  // The parent's rectangle, or nullptr when the parent is not one.
  RectTransform* parentRect() const;

  // Corners in world space: lower-left, upper-left, upper-right, lower-right. In a
  // screen-space canvas world space is the screen, in pixels.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The corners' bounds in x and y: the element's screen rectangle in a screen-space canvas.
  Rect worldRect() const;

  // The point of the element's plane under a screen point, in its local space (as
  // rect() is); false when the element is seen edge-on or scaled to nothing.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

 private:
  Vector2 AnchorReference() const;
  void PlaceAt(Vector2 anchoredPosition);
  // Runs a change of size, pivot or anchors and puts this element and every element
  // below it back at its anchored position.
  template <class Change>
  void Relayout(Change change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
