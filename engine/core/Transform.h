#pragma once
// Position, rotation and scale of an object relative to its parent.
// Axes: +X right, +Y up, +Z forward; Euler angles in degrees, applied Z, X, then Y.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) { localPosition_ = p; Changed(); }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); Changed(); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) { localScale_ = s; Changed(); }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  void SetForward(const Vector3& direction);

  // Turns the forward axis toward a point.
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));
  enum class Space { World, Self };
  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world position, rotation and scale when worldPositionStays.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A direct child by name, or a path of names such as "FrameImage/Text".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  const std::vector<Transform*>& children() const { return children_; }

  // Counts every change of this transform; physics and drawing read it to
  // know that something moved.
  uint64_t version() const { return version_; }

  // A watcher of where this transform stands in the world: from Watch to the
  // matching Unwatch, every change of it or of one of its parents adds one to
  // watchedChanges(), so a watcher of many transforms learns at a glance that
  // none of them moved.
  void Watch();
  void Unwatch();
  static uint64_t watchedChanges() { return watchedChanges_; }

  // A tracker of which transforms moved, for a watcher of many transforms of
  // which only a few move at a time: from Track to the matching Untrack, a change
  // of this transform or of one of its parents lists the changed transform (once)
  // until TakeMoved hands the list over. A listed transform that is destroyed
  // leaves an empty entry behind.
  void Track();
  void Untrack();
  // Tracks of this transform and of those below it.
  uint32_t tracked() const { return tracked_; }
  static void TakeMoved(std::vector<Transform*>& moved);

 protected:
  void Changed() {
    ++version_;
    if (watched_ != 0) ++watchedChanges_;
    if (tracked_ != 0 && movedAt_ < 0) ListMoved();
  }

 private:
  friend class GameObject;
  friend class World;
  void ListMoved();
  const glm::mat4& WorldMatrix() const;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
  uint32_t watched_ = 0;  // watches of this transform and of those below it
  static inline uint64_t watchedChanges_ = 0;
  uint32_t tracked_ = 0;  // tracks of this transform and of those below it
  int32_t movedAt_ = -1;  // its place in moved_ while listed
  static inline std::vector<Transform*> moved_;
  // The world matrix as last made, kept while neither this transform nor any
  // transform above it changed: a deep interface or a still field asks for the
  // same matrices every frame. It holds while version_ equals worldVersion_ and
  // the parent's matrix is still the one stamped worldParentStamp_ (0: made
  // without a parent). Every making of a matrix takes a fresh stamp, so a new
  // parent, or one made again, never matches an old stamp.
  mutable glm::mat4 world_{1.0f};
  mutable uint64_t worldVersion_ = ~uint64_t{0};
  mutable uint64_t worldParentStamp_ = 0;
  mutable uint64_t worldStamp_ = 0;
  static inline uint64_t worldStamps_ = 0;
};

}  // namespace engine
