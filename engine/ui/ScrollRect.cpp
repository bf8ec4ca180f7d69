/*
 * Scrolls a content rectangle behind a view by drag, inertia, elastic return or a set position.
 * The drag handlers place the content from where the drag began, and LateUpdate moves it once
 * released, tracks its speed while dragged and reports changes. These share the cached view and
 * content bounds, both in the view's local space, which must be measured again after each move
 * before CalculateOffset can be trusted. Reading a normalized position measures afresh and leaves
 * the cache alone.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// A critically damped spring toward `target` that reaches it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the smoothing time is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make the
  // spring blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step went past the target; the value then stops on it and the velocity becomes
  // 0.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0.0f;
  }
  return output;
}

// Pulling content past its bounds moves it less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Approaches the view's size but does not exceed it. In a view of 550, an overstretch of 100
  // gives (1 - 1 / 1.1) * 550 = 50.
  return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

std::pair<ScrollRect::Bounds, ScrollRect::Bounds> ScrollRect::MeasureBounds() const {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!view) return {};
  const Rect vr = view->rect();
  const Bounds viewBounds{vr.min(), vr.max()};
  if (!c) return {viewBounds, Bounds{}};
  const glm::mat4 toView = view->worldToLocalMatrix();
  Bounds b{Vector2(Infinity, Infinity), Vector2(-Infinity, -Infinity)};
  // All four corners are taken into the view's space, so a content rotated or scaled against the
  // view still gets an enclosing box.
  for (const Vector3& corner : c->GetWorldCorners()) {
    const Vector2 p(toView * glm::vec4(corner, 1));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  // Content smaller than the view counts as the view's size, placed by its pivot.
  const Vector2 excess = viewBounds.size() - b.size();
  const Vector2 pivot = c->pivot();
  for (int i = 0; i < 2; ++i)
    if (excess[i] > 0) {
      // The widened box keeps the side the pivot points to. Content of height 40 and pivot 1 at
      // the top of a view from -50 to 50 spans 10 to 50; its centre becomes 30 - 60 * 0.5 = 0, so
      // it counts as filling the view and rests there.
      const float centre = (b.min[i] + b.max[i]) * 0.5f - excess[i] * (pivot[i] - 0.5f);
      b.min[i] = centre - viewBounds.size()[i] * 0.5f;
      b.max[i] = centre + viewBounds.size()[i] * 0.5f;
    }
  return {viewBounds, b};
}

void ScrollRect::UpdateBounds() { std::tie(viewBounds_, contentBounds_) = MeasureBounds(); }

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset(0, 0);
  if (movementType == MovementType::Unrestricted) return offset;
  // The delta tries out a move before it is made. The result is the further shift that closes a
  // gap between content and view: with the view starting at 0 and the content at 30, it is -30.
  const Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal) {
    const float minOffset = viewBounds_.min.x - min.x;
    const float maxOffset = viewBounds_.max.x - max.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    const float minOffset = viewBounds_.min.y - min.y;
    const float maxOffset = viewBounds_.max.y - max.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  // An axis that does not scroll keeps its present position, whatever the caller computed for it.
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  // Pressing stops content that is still coasting, even if no drag follows.
  velocity_ = Vector2(0, 0);
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !view || !c) return;
  UpdateBounds();
  // Without a point on the view's plane there is no start to measure from, so the drag does not
  // begin and OnDrag ignores what follows.
  if (!view->ScreenPointToLocalPoint(eventData.position, pointerStartLocal_)) return;
  contentStartPosition_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!dragging_ || eventData.button != InputButton::Left || !isActiveAndEnabled() || !view || !c) return;
  Vector2 local;
  if (!view->ScreenPointToLocalPoint(eventData.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag and not from the last event, so the rubber resistance is
  // not applied again on top of itself.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The cached bounds belong to the content's present position, so the offset is asked for the
  // move from there.
  const Vector2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  // The offset has just put the content back on its bound; this lets it out again by the damped
  // amount. Pulled 100 too far in a view of 550, it shows 50 past the bound.
  if (movementType == MovementType::Elastic)
    for (int i = 0; i < 2; ++i)
      if (offset[i] != 0) position[i] -= RubberDelta(offset[i], viewBounds_.size()[i]);
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  // Unscaled time keeps scrolling alive when the game's time is slowed or stopped.
  const float dt = Time::unscaledDeltaTime;
  const Vector2 offset = CalculateOffset(Vector2(0, 0));
  if (!dragging_ && dt > 0 && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
    Vector2 position = c->anchoredPosition();
    for (int i = 0; i < 2; ++i) {
      // Out of bounds, the spring takes over from inertia on that axis and starts with the speed
      // the content already has.
      if (movementType == MovementType::Elastic && offset[i] != 0) {
        float speed = velocity_[i];
        position[i] = SmoothDamp(position[i], position[i] + offset[i], speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[i] = speed;
      } else if (inertia) {
        // The power makes the loss of speed independent of the frame length: a rate of 0.25 leaves
        // half the speed after 0.5 s and a quarter after 1 s.
        velocity_[i] *= std::pow(decelerationRate, dt);
        // The decay alone would not reach zero, so speeds under one unit per second are cut off
        // and the content comes to rest.
        if (std::fabs(velocity_[i]) < 1) velocity_[i] = 0;
        position[i] += velocity_[i] * dt;
      } else {
        velocity_[i] = 0;
      }
    }
    // Corrects the new position before it is applied, so clamped content is not shown outside its
    // bounds in between.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    // Relies on prevPosition_ still holding the last recorded position, so it must run before the
    // update below. The blend evens out jerky pointer moves: a frame of 0.02 s takes 20% of the
    // new speed, one of 0.1 s or longer all of it.
    const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = velocity_ + (newVelocity - velocity_) * Clamp01(dt * 10);
  }
  if (!hasPrevious_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      c->anchoredPosition() != prevPosition_) {
    // The first pass only records a state to compare with and reports nothing.
    const bool report = hasPrevious_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition();
    hasPrevious_ = true;
    // Invoked after the state is stored, so a listener that moves the content causes another
    // report on the next pass.
    if (report) onValueChanged.Invoke(normalizedPosition());
  }
}

float ScrollRect::NormalizedPosition(int axis) const {
  const auto [view, c] = MeasureBounds();
  const float hidden = c.size()[axis] - view.size()[axis];
  // With nothing hidden the division below has no meaning, so the answer is just one end or the
  // other.
  if (hidden <= 0 || Approximately(c.size()[axis], view.size()[axis]))
    return view.min[axis] > c.min[axis] ? 1.0f : 0.0f;
  // With a view from 0 to 100 and content from -50 to 250, 200 is hidden and the position is 50 /
  // 200 = 0.25.
  return (view.min[axis] - c.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float position, int axis) {
  RectTransform* c = content.Get();
  if (!c || !std::isfinite(position)) return;
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's lower bound 50
  // below the view's. Values outside 0 to 1 are not clamped here; LateUpdate brings the content
  // back unless movement is unrestricted or the axis does not scroll.
  const float contentMin = viewBounds_.min[axis] - position * hidden;
  Vector3 local = c->localPosition();
  const float wanted = local[axis] + contentMin - contentBounds_.min[axis];
  if (std::fabs(local[axis] - wanted) > 0.01f) {
    local[axis] = wanted;
    c->SetLocalPosition(local);
    // Drops the remaining speed, which would otherwise carry the content away from the position
    // just set.
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(position, 1); }

}  // namespace engine
