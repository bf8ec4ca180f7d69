/*
 * Places objects in the world through their chain of parents. Setters store values relative to the
 * parent, converting world values first, and then report through Changed. World values are worked
 * out on request by walking up the chain, with only the world matrix kept between calls. Watch and
 * track counts are held by a transform and everything above it, so SetParent has to carry them
 * from the old chain to the new one. Transforms that moved gather in one shared list until
 * TakeMoved empties it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

Transform::Transform() = default;
Transform::~Transform() {
  // Blanks the entry instead of erasing it, as erasing would shift the places that other listed
  // transforms remember in movedAt_.
  if (movedAt_ >= 0) moved_[static_cast<size_t>(movedAt_)] = nullptr;
}

Vector3 Transform::localEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

const glm::mat4& Transform::WorldMatrix() const {
  // The parent's matrix must be brought up to date before its stamp is read, since that may renew
  // the stamp. If this matrix was made under stamp 7 and the moved parent is now stamped 12, it is
  // made again although version_ stayed the same.
  const glm::mat4* parentWorld = parent_ ? &parent_->WorldMatrix() : nullptr;
  const uint64_t parentStamp = parent_ ? parent_->worldStamp_ : 0;
  if (worldVersion_ == version_ && worldParentStamp_ == parentStamp) return world_;
  // Read from the right: a point is scaled, then turned, then moved.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
  world_ = parentWorld ? *parentWorld * local : local;
  worldVersion_ = version_;
  worldParentStamp_ = parentStamp;
  worldStamp_ = ++worldStamps_;
  return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

Quaternion Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  Changed();
}

Vector3 Transform::eulerAngles() const { return ToEulerDegrees(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }

// Multiplies axis by axis and ignores rotation, so it is only approximate under uneven scales. A
// child turned 90 degrees about Z below a parent scaled (2, 1, 1) reports (2, 1, 1), though its
// own Y axis is the one stretched.
Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
void Transform::SetForward(const Vector3& direction) { SetRotation(LookRotation(direction)); }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 direction = worldPoint - position();
  // Closer than about a millionth of a unit there is no usable direction, so the rotation stays as
  // it is.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Translate(const Vector3& delta, Space space) {
  // TransformDirection only rotates, so a step along the own axes keeps its length whatever the
  // scale.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion q = EulerDegrees(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  if (parent_) return Vector3(localToWorldMatrix() * glm::vec4(p, 1));
  // The matrix of a transform without a parent, made without the three
  // products that build it: the columns come out the same.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  const glm::mat4 m(glm::vec4(r[0], 0.0f) * localScale_.x, glm::vec4(r[1], 0.0f) * localScale_.y,
                    glm::vec4(r[2], 0.0f) * localScale_.z, glm::vec4(localPosition_, 1.0f));
  return Vector3(m * glm::vec4(p, 1));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * glm::vec4(p, 1));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world values must be read while the old parent is still in place, as they depend on it.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  // The counts of the whole subtree leave the old chain and join the new one: moving a transform
  // with 2 watches from a parent counting 5 to one counting 1 leaves 3 on both. The min keeps an
  // unsigned count from wrapping below zero.
  for (Transform* p = parent_; p && watched_ != 0; p = p->parent_) p->watched_ -= std::min(p->watched_, watched_);
  for (Transform* p = parent_; p && tracked_ != 0; p = p->parent_) p->tracked_ -= std::min(p->tracked_, tracked_);
  parent_ = parent;
  for (Transform* p = parent_; p && watched_ != 0; p = p->parent_) p->watched_ += watched_;
  for (Transform* p = parent; p && tracked_ != 0; p = p->parent_) p->tracked_ += tracked_;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // Re-expresses the old world values under the new parent; without this step the local values
    // stand and the object shifts with its parent.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    if (parent_) {
      const Vector3 ps = parent_->lossyScale();
      // Divides out the parent's scale, so a world scale of 6 under a parent of 2 becomes 3. An
      // axis the parent flattens to 0 gets 0 instead of a division by zero.
      localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localScale_ = worldScale;
    }
  }
  Changed();
  World& world = World::Get();
  // A child takes over its new parent's scene; detaching to the root leaves the scene alone here.
  if (parent_) world.SetSceneRecursive(gameObject(), parent_->gameObject().scene());
  world.UpdateHierarchy(gameObject());
}

void Transform::Watch() {
  // Counting on every parent lets Changed on a parent see with one test that something below is
  // watched, without visiting its children.
  for (Transform* t = this; t; t = t->parent_) ++t->watched_;
}

void Transform::Unwatch() {
  for (Transform* t = this; t; t = t->parent_)
    if (t->watched_ != 0) --t->watched_;
}

void Transform::Track() {
  for (Transform* t = this; t; t = t->parent_) ++t->tracked_;
}

void Transform::Untrack() {
  for (Transform* t = this; t; t = t->parent_)
    if (t->tracked_ != 0) --t->tracked_;
}

void Transform::ListMoved() {
  movedAt_ = static_cast<int32_t>(moved_.size());
  moved_.push_back(this);
}

// Swaps the caller's emptied vector in as the next list, so its storage is reused. Clearing
// movedAt_ lets a transform be listed again, but also means that one destroyed later is not
// blanked in the caller's list, so use the list before destroying anything.
void Transform::TakeMoved(std::vector<Transform*>& moved) {
  moved.clear();
  moved.swap(moved_);
  for (Transform* t : moved)
    if (t) t->movedAt_ = -1;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes one name per round, the first matching child each time, and never goes back: if the first
// "A" has no "B", "A/B" fails even when a second "A" has one. Hidden children match too, and an
// empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->gameObject().name() == name && !child->gameObject().IsDestroyQueued()) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself, since the walk starts there.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Removed first, so the index refers to the list without this transform: in a, b, c, moving a to
  // 1 gives b, a, c. Clamping turns an index past the end into the last place.
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

}  // namespace engine
