#pragma once
// A box turned with its object; size and centre are in the object's own units
// and may change at run time (water pools raise and lower theirs).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& center);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& size);

 protected:
  void ComputeShape(detail::WorldShape& shape) const override;

 private:
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
};

}  // namespace engine
