/*
 * Derives rectangles from anchors, pivot and size delta, and converts between anchored and local
 * positions. Only the local position is stored, so the anchored one is worked out from the
 * parent's rectangle each time it is read. Changes to anchors, pivot or size therefore go through
 * Relayout, which notes the anchored positions below, makes the change and writes the positions
 * back.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Stops at a child that is not a rectangle: elements below it have no parent rectangle to follow,
// so a change up here does not move their anchor point.
void CollectRects(RectTransform& rt, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  out.emplace_back(&rt, rt.anchoredPosition());
  for (Transform* child : rt.children())
    if (auto* r = dynamic_cast<RectTransform*>(child)) CollectRects(*r, out);
}
}  // namespace

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::rect() const {
  const RectTransform* p = parentRect();
  // Asks up the chain of parent rectangles until one has none. With a parent 800 wide, anchors
  // 0.25 to 0.75 and a size delta of 20, the width is 800 * 0.5 + 20 = 420.
  const Vector2 parentSize = p ? p->rect().size() : Vector2(0, 0);
  const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* p = parentRect();
  if (!p) return Vector2(0, 0);
  const Rect pr = p->rect();
  // With stretched anchors the reference lies between them at the pivot's fraction. For anchors 0
  // to 1 and pivot 0.25 in a parent running from -400 to 400, it is -400 + 800 * 0.25 = -200.
  const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + pr.size() * anchor;
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 local = localPosition();
  return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::PlaceAt(Vector2 anchored) {
  const Vector2 at = AnchorReference() + anchored;
  SetLocalPosition(Vector3(at.x, at.y, localPosition().z));
}

void RectTransform::SetAnchoredPosition(Vector2 position) { PlaceAt(position); }

template <class Change>
void RectTransform::Relayout(Change change) {
  std::vector<std::pair<RectTransform*, Vector2>> placed;
  // Must come before the change: afterwards the same local positions would read as different
  // anchored ones.
  CollectRects(*this, placed);
  change();
  // Parents come before their children in the list, and a child's place depends only
  // on its parent's rectangle, which no placing changes.
  for (auto& [rt, anchored] : placed) rt->PlaceAt(anchored);
  Changed();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  Relayout([&] { anchorMin_ = anchor; });
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
  Relayout([&] { anchorMax_ = anchor; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Relayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vector2 pivot) {
  Relayout([&] { pivot_ = pivot; });
}
void RectTransform::SetSizeDelta(Vector2 size) {
  Relayout([&] { sizeDelta_ = size; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 value) {
  const Vector2 offset = value - offsetMin();
  // Moves the lower-left corner and leaves the upper-right in place. With pivot 0.5 and an offset
  // of 10, the size shrinks by 10 and the pivot moves by 5, so the left edge moves 5 + 5 and the
  // right edge 5 - 5.
  const Vector2 anchored = anchoredPosition() + offset * (Vector2(1, 1) - pivot_);
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 offset = value - offsetMax();
  // The mirror case: the pivot moves by its own fraction of the offset, which cancels the growth
  // at the lower-left corner.
  const Vector2 anchored = anchoredPosition() + offset * pivot_;
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const RectTransform* p = parentRect();
  const Vector2 parentSize = p ? p->rect().size() : Vector2(0, 0);
  Vector2 delta = sizeDelta_;
  // Takes off what the anchors already span. For a size of 300 in a parent 800 wide with anchors 0
  // to 0.5, the delta is 300 - 400 = -100.
  delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const glm::mat4 m = localToWorldMatrix();
  auto world = [&](float x, float y) { return Vector3(m * glm::vec4(x, y, 0, 1)); };
  return {world(r.xMin(), r.yMin()), world(r.xMin(), r.yMax()), world(r.xMax(), r.yMax()),
          world(r.xMax(), r.yMin())};
}

Rect RectTransform::worldRect() const {
  const auto corners = GetWorldCorners();
  Vector2 lo(corners[0]), hi(corners[0]);
  // Under rotation or a negative scale, whichever corner is lowest or highest changes, so all four
  // are compared.
  for (const Vector3& c : corners) {
    lo = glm::min(lo, Vector2(c));
    hi = glm::max(hi, Vector2(c));
  }
  return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
  const glm::mat4 toWorld = localToWorldMatrix();
  // A scale of zero flattens the matrix, which then has no inverse.
  if (std::fabs(glm::determinant(toWorld)) < 1e-12f) return false;
  const glm::mat4 toLocal = glm::inverse(toWorld);
  // The line through the screen point along the view axis, met with the element's plane z = 0.
  const Vector3 origin(toLocal * glm::vec4(screenPoint.x, screenPoint.y, 0, 1));
  // The w of 0 makes this a direction, so the element's translation does not affect it.
  const Vector3 direction(toLocal * glm::vec4(0, 0, 1, 0));
  if (std::fabs(direction.z) < 1e-6f) return false;
  const float t = -origin.z / direction.z;
  const Vector3 p = origin + direction * t;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  local = Vector2(p.x, p.y);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

}  // namespace engine
