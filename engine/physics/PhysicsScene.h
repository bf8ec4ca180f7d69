#pragma once
// The physics' own bookkeeping, behind Physics, the colliders and the bodies:
// the listed colliders with their world shapes and grid cells, the bodies, the
// trigger contacts of the last step and the layer pairs that do not meet. It
// takes part in the frame loop from its first use and forgets everything when
// the frame loop resets.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/time/FrameLoop.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

namespace detail {

// A solid collider that a moving shape overlaps, and how to leave it.
struct SolidContact {
  Vector3 normal{0.0f};
  float depth = 0.0f;
};

class PhysicsScene final : public FrameSystem {
 public:
  static PhysicsScene& Get();

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // The collider's shape or trigger flag changed: recompute it now.
  void Refresh(Collider& collider);
  const WorldShape* ShapeOf(const Collider& collider) const;

  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // A listed body becomes kinematic (it leaves the steps) or stops being so.
  void KinematicChanged(Rigidbody& body, bool kinematic);

  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    uint32_t mask, TriggerPolicy triggers);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     uint32_t mask, TriggerPolicy triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t mask, TriggerPolicy triggers);
  void SyncTransforms();

  // The deepest solid collider that `shape` (belonging to `self`) overlaps.
  std::optional<SolidContact> DeepestSolid(const WorldShape& shape, const Collider& self);

  bool LayersMeet(int a, int b) const { return (layerMeets_[static_cast<size_t>(a)] >> b) & 1u; }
  void SetLayersMeet(int a, int b, bool meet);
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  size_t colliderCount() const { return listed_; }
  // What the last step walked: a crowd lying still (pooled drops at rest) should
  // cost a step next to nothing, however large it grows.
  struct StepWork {
    size_t bodies = 0;    // bodies looked at (the kinematic ones are not)
    size_t triggers = 0;  // triggers that looked again at what they touch
    size_t calls = 0;     // contacts queued for their enter, stay or exit calls
  };
  const StepWork& lastStep() const { return lastStep_; }

  void OnFixedStep() override;
  void OnReset() override;

 private:
  struct Entry {
    Collider* collider = nullptr;
    WorldShape shape;
    uint64_t chain = 0;  // the transform chain's stamp when the shape was made
    SpatialGrid::Range cells;
    bool inGrid = false;
    // A trigger's: what it touched at the last step, kept while nothing that
    // could touch it moved, changed or left (Probe::touchingKnown).
    std::vector<uint32_t> touching;
  };
  // What a query reads first of every collider it comes across, kept apart from
  // the entries so that walking a crowded cell touches little memory.
  struct Probe {
    Bounds bounds;
    uint64_t order = 0;  // the collider's creation order
    uint32_t visit = 0;  // the last query that looked at it
    bool trigger = false;
    bool touchingKnown = false;  // a trigger's Entry::touching still holds
    bool queued = false;         // listed in refind_
  };
  struct Contact {
    uint32_t a = 0, b = 0;            // slots; a is the earlier collider of the two
    uint64_t orderA = 0, orderB = 0;  // their creation orders, the contact's key
    bool operator<(const Contact& o) const { return orderA != o.orderA ? orderA < o.orderA : orderB < o.orderB; }
  };
  enum class Event { Enter, Stay, Exit };
  struct Pending {
    Ref<Collider> a, b;
    Event event;
  };

  PhysicsScene();
  static uint64_t ChainStamp(const Collider& collider);
  void Rebuild(uint32_t slot);
  // The slots of the listed colliders on `t` and on the tracked transforms below it.
  void CollectSlotsBelow(const Transform& t, std::vector<uint32_t>& slots) const;
  bool Accepts(const Entry& e, uint32_t mask, TriggerPolicy triggers) const;
  // Solid colliders and triggers that may meet `self`: not itself, not its own
  // object's, parents' or children's, and on layers that meet.
  bool MayMeet(const Collider& self, const Collider& other) const;
  uint32_t NextVisitStamp();
  template <class Visit>
  void ForEachNear(const Bounds& bounds, Visit visit);
  void StepBodies(float dt);
  void StepBody(Rigidbody& body, float dt);
  // Something at `slot` changes: the triggers near where it stood must look again.
  void Unsettle(uint32_t slot);
  // The collider at `slot`, if a trigger, finds what it touches again at the next step.
  void Forget(uint32_t slot);
  void FindTouching(uint32_t slot);
  void UpdateContacts();
  // Whether either side of the contact has a behaviour that handles contacts.
  bool Heard(const Contact& c) const;
  void Dispatch(Collider& self, Collider& other, Event event);

  std::vector<Entry> entries_;
  std::vector<Probe> probes_;  // by slot, beside entries_
  std::vector<uint32_t> free_;
  // The listed colliders of each transform, so that a moved transform finds its own.
  std::unordered_map<const Transform*, std::vector<uint32_t>> slotsOn_;
  std::vector<Transform*> moved_;   // kept between steps for its memory
  std::vector<uint32_t> stale_;     // the same
  size_t listed_ = 0;
  uint32_t visitStamp_ = 0;
  SpatialGrid grid_;
  // The listed bodies that are not kinematic, in the order they were listed:
  // pooled drops lie kinematic once they settle, and are not walked at every step.
  struct MovingBody {
    uint64_t listedAs = 0;
    Ref<Rigidbody> body;
  };
  std::vector<MovingBody> moving_;
  std::vector<MovingBody> stepping_;  // the step's copy, kept for its memory
  uint64_t bodiesListed_ = 0;
  uint64_t resets_ = 1;
  std::vector<Contact> contacts_;  // sorted
  std::vector<Contact> found_;     // the step's contacts while they are found
  std::vector<Bounds> unsettled_;  // where things changed since the last step's contacts
  std::vector<uint32_t> triggers_;  // the trigger slots, in slot order
  bool triggersChanged_ = false;    // a trigger came, went or stopped being one
  // Some trigger's contacts differ from the last step's (or one was dropped).
  bool contactsChanged_ = false;
  std::vector<uint32_t> touchingFound_;  // a trigger's contacts while they are found
  // The slots whose touching is no longer known, so that a step looks only at
  // those and not at every trigger; refinding_ is the step's copy.
  std::vector<uint32_t> refind_, refinding_;
  // The contacts that somebody hears, while the contacts and the behaviours that
  // handle contacts stand as they were (GameObject::contactReceiverAdds).
  std::vector<Contact> heard_;
  uint64_t heardAdds_ = 0;
  std::vector<Pending> events_, exits_;
  StepWork lastStep_;
  bool allUnsettled_ = false;
  uint64_t layerChanges_ = 0;
  std::array<uint32_t, 32> layerMeets_{};
};

}  // namespace detail
}  // namespace engine
