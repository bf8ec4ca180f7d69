#pragma once
// A scroll view: its content moves under its viewport as the pointer drags it, and
// after a release glides on and slows (inertia), springs back inside its bounds
// (elastic) or stops at them (clamped). It moves in unscaled time, so it still
// scrolls while the game is paused. Snapping to items is the game's.
#include <utility>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  // The visible window; the scroll view's own rectangle unless set.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the spring takes to pull content back inside.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of the speed kept after one second.
  float decelerationRate = 0.135f;
  // Runs with the normalised position whenever the content or the view moved.
  UiEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = Vector2(0, 0); }
  bool dragging() const { return dragging_; }

  // 0 shows the content's left (bottom) end, 1 its right (top) end. Content no
  // larger than the view answers 0, or 1 once it has moved below the view's start.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);
  void SetVerticalNormalizedPosition(float position);

  void LateUpdate() override;
  void OnInitializePotentialDrag(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 private:
  struct Bounds {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform* ViewRect() const;
  std::pair<Bounds, Bounds> MeasureBounds() const;  // the view's and the content's, in the view's space
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float position, int axis);

  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_{0, 0};
  Vector2 velocity_{0, 0};
  Vector2 pointerStartLocal_{0, 0};
  Vector2 contentStartPosition_{0, 0};
  bool dragging_ = false;
  bool hasPrevious_ = false;
};

}  // namespace engine
