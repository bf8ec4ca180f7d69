/*
 * Keeps a world shape for each listed collider, answers ray and sphere queries from a grid, moves
 * rigid bodies and reports trigger contacts. A slot number indexes entries_ and probes_ alike, and
 * the grid and the contact lists name colliders by it. A fixed step first refreshes what has
 * moved, then moves the bodies, then compares the touching pairs with the last step's to send
 * enter, stay and exit calls. Changes leave behind unsettled bounds and queued slots, so that a
 * trigger with nothing changed around it keeps its earlier result.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine::detail {
namespace {

const Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};
// Sliding bodies lose this much speed per second per unit of gravity, and stop
// below the rest speed, so that drops come to rest instead of creeping.
constexpr float kFriction = 0.6f;
constexpr float kRestSpeed = 0.05f;
// A contact normal at least this upright holds a body up.
constexpr float kStandingNormal = 0.7f;
// One pass resolves only the deepest overlap, so a body pressed into a corner needs several.
constexpr int kPushOutPasses = 4;

// Shifts and odd multipliers are both reversible, so two different inputs never give the same
// output.
uint64_t Mix(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

// Bounds that merely touch count as meeting; the exact shape tests decide later.
bool BoundsMeet(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
         a.min.z <= b.max.z && a.max.z >= b.min.z;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Sets how finely StepBody cuts up a move. Ground answers infinity, which makes the division there
// come to 0 and leaves a single step.
float SmallestReach(const WorldShape& s) {
  switch (s.kind) {
    case ShapeKind::Box:
      return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    case ShapeKind::Ground:
      return Infinity;
    default:
      return s.radius;
  }
}

// The unit direction of a ray worth casting, or nothing for one that cannot hit.
std::optional<Vector3> RayDirection(const Vector3& origin, const Vector3& direction, float maxDistance) {
  const float length = glm::length(direction);
  // The negated comparison also turns away a NaN distance, while infinity passes. The length limit
  // keeps the division below from blowing up on a zero direction.
  if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || !(maxDistance >= 0.0f)) return std::nullopt;
  return direction / length;
}

}  // namespace

PhysicsScene& PhysicsScene::Get() {
  static PhysicsScene* scene = FrameLoop::AddSystemForTheRun(new PhysicsScene());
  return *scene;
}

// All bits set: at the start every layer meets every other.
PhysicsScene::PhysicsScene() { layerMeets_.fill(~0u); }

// Folds the address and change count of the transform and of each parent into one number. Rebuild
// stores it and SyncTransforms compares it, so a move anywhere up the chain shows, and so does a
// new parent, since the addresses are mixed in.
uint64_t PhysicsScene::ChainStamp(const Collider& collider) {
  // Each transform counts its own changes; a move of any parent moves the collider too.
  uint64_t stamp = 0x9e3779b97f4a7c15ull;
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    stamp = Mix(stamp ^ reinterpret_cast<uintptr_t>(t));
    stamp = Mix(stamp ^ t->version());
  }
  return stamp;
}

// ---- colliders ----

void PhysicsScene::Register(Collider& collider) {
  // Enabling a collider that is already listed must not give it a second slot, so it only has its
  // shape refreshed.
  if (collider.slot_ >= 0) {
    Refresh(collider);
    return;
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
    probes_.emplace_back();
  }
  // A reused slot starts blank, so nothing of its former collider, such as a known contact list,
  // carries over.
  entries_[slot] = Entry{};
  probes_[slot] = Probe{};
  probes_[slot].order = collider.creationOrder();
  entries_[slot].collider = &collider;
  collider.slot_ = static_cast<int32_t>(slot);
  ++listed_;
  // CollectSlotsBelow passes over children whose tracked() is 0, so without this a moved collider
  // could be missed. Unregister pairs it with Untrack.
  collider.transform().Track();
  slotsOn_[&collider.transform()].push_back(slot);
  Rebuild(slot);
}

void PhysicsScene::Unregister(Collider& collider) {
  if (collider.slot_ < 0) return;
  const auto slot = static_cast<uint32_t>(collider.slot_);
  // Has to come first: it reads the bounds and cells that are wiped below, and through them the
  // triggers nearby learn that this collider is gone.
  Unsettle(slot);
  Entry& e = entries_[slot];
  if (e.inGrid) grid_.Remove(slot, e.cells);
  e = Entry{};
  // Read before the probe is wiped, as the flag is lost with it.
  if (probes_[slot].trigger) triggersChanged_ = true;
  probes_[slot] = Probe{};
  free_.push_back(slot);
  --listed_;
  collider.slot_ = -1;
  collider.transform().Untrack();
  if (auto on = slotsOn_.find(&collider.transform()); on != slotsOn_.end()) {
    std::erase(on->second, slot);
    if (on->second.empty()) slotsOn_.erase(on);
  }
  // Quietly: a collider switched off or hidden gives nobody an exit call.
  if (std::erase_if(contacts_, [slot](const Contact& c) { return c.a == slot || c.b == slot; }) > 0)
    contactsChanged_ = true;
}

void PhysicsScene::Refresh(Collider& collider) {
  if (collider.slot_ >= 0) Rebuild(static_cast<uint32_t>(collider.slot_));
}

const WorldShape* PhysicsScene::ShapeOf(const Collider& collider) const {
  return collider.slot_ >= 0 ? &entries_[static_cast<size_t>(collider.slot_)].shape : nullptr;
}

// Queues a slot so that UpdateContacts finds its contacts again; one already waiting is left
// alone. Solid colliders get queued as well and are dropped there.
void PhysicsScene::Forget(uint32_t slot) {
  Probe& p = probes_[slot];
  if (!p.touchingKnown && p.queued) return;
  p.touchingKnown = false;
  p.queued = true;
  refind_.push_back(slot);
}

// Notes the place a collider holds now as disturbed, so it must run before the bounds change. A
// large collider may reach too many triggers to be worth a search, so it disturbs them all.
void PhysicsScene::Unsettle(uint32_t slot) {
  const Entry& e = entries_[slot];
  Forget(slot);
  if (!e.inGrid || allUnsettled_) return;  // no query finds a collider outside the grid
  if (e.cells.large) {
    allUnsettled_ = true;
    return;
  }
  unsettled_.push_back(probes_[slot].bounds);
}

void PhysicsScene::Rebuild(uint32_t slot) {
  // The old bounds are noted here and the new ones further down: a trigger that the collider has
  // left must lose it, and one that it has entered must gain it.
  Unsettle(slot);
  Entry& e = entries_[slot];
  e.collider->ComputeShape(e.shape);
  e.shape.Finish();
  e.chain = ChainStamp(*e.collider);
  probes_[slot].bounds = e.shape.bounds;
  // SetIsTrigger ends up here through Refresh, so this is where a change of the flag reaches the
  // list of triggers.
  if (probes_[slot].trigger != e.collider->isTrigger()) {
    probes_[slot].trigger = e.collider->isTrigger();
    triggersChanged_ = true;
  }
  // Of the six limits only min.y goes untested, so a shape without a bottom can still be placed.
  const Bounds& b = e.shape.bounds;
  // A shape with a broken position is kept out of the grid, so no query finds it.
  const bool placeable = std::isfinite(b.min.x) && std::isfinite(b.min.z) && Finite(b.max);
  const SpatialGrid::Range cells = placeable ? SpatialGrid::RangeOf(b) : SpatialGrid::Range{};
  if (placeable && !allUnsettled_) {
    if (cells.large)
      allUnsettled_ = true;
    else
      unsettled_.push_back(b);
  }
  // The grid holds only slot numbers, so a move within the same cells needs no change there; the
  // new bounds are already in probes_.
  if (e.inGrid && placeable && cells == e.cells) return;
  if (e.inGrid) grid_.Remove(slot, e.cells);
  e.inGrid = placeable;
  e.cells = cells;
  if (placeable) grid_.Insert(slot, cells);
}

// Skipping untracked children spares the walk through whole branches without colliders. It relies
// on tracked() being nonzero on a parent whose colliders sit only further down.
void PhysicsScene::CollectSlotsBelow(const Transform& t, std::vector<uint32_t>& slots) const {
  if (auto on = slotsOn_.find(&t); on != slotsOn_.end()) slots.insert(slots.end(), on->second.begin(), on->second.end());
  for (const Transform* child : t.children())
    if (child->tracked() != 0) CollectSlotsBelow(*child, slots);
}

void PhysicsScene::SyncTransforms() {
  // Only colliders on or below a transform that changed can have moved; they are
  // brought up to date in slot order, as the grid's lists depend on that order.
  Transform::TakeMoved(moved_);
  if (moved_.empty()) return;
  stale_.clear();
  for (const Transform* t : moved_)
    if (t) CollectSlotsBelow(*t, stale_);
  std::sort(stale_.begin(), stale_.end());
  // A collider is collected twice when both its object and a parent have moved.
  stale_.erase(std::unique(stale_.begin(), stale_.end()), stale_.end());
  for (uint32_t slot : stale_) {
    Entry& e = entries_[slot];
    // The stamp spares colliders that were refreshed since their move, such as those StepBody has
    // just carried along.
    if (e.collider && ChainStamp(*e.collider) != e.chain) Rebuild(slot);
  }
}

// ---- bodies ----

void PhysicsScene::Register(Rigidbody& body) {
  // A body is listed when its listedIn_ equals resets_ and its listedAs_ is not 0. A reset raises
  // resets_, which outdates the old listings without visiting the bodies.
  if (body.listedIn_ == resets_ && body.listedAs_ != 0) return;
  body.listedIn_ = resets_;
  // The numbers only grow between resets, so appending keeps moving_ sorted by them, as the binary
  // search in KinematicChanged requires.
  body.listedAs_ = ++bodiesListed_;
  if (!body.isKinematic_) moving_.push_back({body.listedAs_, Ref<Rigidbody>(&body)});
}

void PhysicsScene::Unregister(Rigidbody& body) {
  if (body.listedIn_ != resets_ || body.listedAs_ == 0) return;
  body.listedAs_ = 0;
  // Also sweeps out entries whose body no longer exists.
  std::erase_if(moving_, [&body](const MovingBody& m) { return m.body.Get() == &body || !m.body; });
}

// A kinematic body keeps its number while it is out of moving_, and so gets its old place back.
// With bodies 1, 2 and 3, making 2 kinematic leaves 1 and 3; switching it back inserts it before
// 3.
void PhysicsScene::KinematicChanged(Rigidbody& body, bool kinematic) {
  if (body.listedIn_ != resets_ || body.listedAs_ == 0) return;
  auto at = std::lower_bound(moving_.begin(), moving_.end(), body.listedAs_,
                             [](const MovingBody& m, uint64_t listedAs) { return m.listedAs < listedAs; });
  const bool there = at != moving_.end() && at->listedAs == body.listedAs_;
  if (kinematic && there) moving_.erase(at);
  if (!kinematic && !there) moving_.insert(at, {body.listedAs_, Ref<Rigidbody>(&body)});
}

// ---- queries ----

bool PhysicsScene::Accepts(const Entry& e, uint32_t mask, TriggerPolicy triggers) const {
  // The layer is read at query time. For layer 10 a mask of 1024 shifted right by 10 leaves 1, so
  // the collider is accepted.
  if (((mask >> e.collider->gameObject().layer()) & 1u) == 0) return false;
  return !(e.collider->isTrigger() && triggers == TriggerPolicy::Ignore);
}

// Marks each collider at most once per query, however many cells list it.
uint32_t PhysicsScene::NextVisitStamp() {
  // When the counter wraps to 0 the old marks are wiped, or a collider marked long ago could pass
  // for one already visited in this query.
  if (++visitStamp_ == 0) {
    for (auto& p : probes_) p.visit = 0;
    visitStamp_ = 1;
  }
  return visitStamp_;
}

// Visits each collider whose bounds meet the given ones, once. The visitor must not start another
// query: that would overwrite the marks, and a collider listed in several cells could then be
// visited again.
template <class Visit>
void PhysicsScene::ForEachNear(const Bounds& bounds, Visit visit) {
  const uint32_t stamp = NextVisitStamp();
  auto consider = [&](uint32_t slot) {
    Probe& p = probes_[slot];
    if (p.visit == stamp) return;
    p.visit = stamp;
    if (BoundsMeet(bounds, p.bounds)) visit(slot, entries_[slot]);
  };
  for (uint32_t slot : grid_.large()) consider(slot);
  grid_.ForEachCell(bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z, [&](const std::vector<uint32_t>& ids) {
    for (uint32_t slot : ids) consider(slot);
  });
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                uint32_t mask, TriggerPolicy triggers) {
  const std::optional<Vector3> unit = RayDirection(origin, direction, maxDistance);
  if (!unit) return std::nullopt;
  const Vector3 d = *unit;
  const uint32_t stamp = NextVisitStamp();
  // Shrinks with each hit, so that later shapes are tested only against the distance still open.
  float best = maxDistance;
  Vector3 bestNormal(0.0f);
  const Entry* hit = nullptr;
  auto test = [&](uint32_t slot) {
    Probe& p = probes_[slot];
    if (p.visit == stamp) return;
    p.visit = stamp;
    Entry& e = entries_[slot];
    if (!Accepts(e, mask, triggers)) return;
    float t = 0.0f;
    Vector3 n;
    if (!RayShape(e.shape, origin, d, best, t, n)) return;
    // Equal distances go to the earlier collider, whatever order the cells list them in.
    if (hit && (t > best || (t == best && e.collider->creationOrder() > hit->collider->creationOrder()))) return;
    best = t;
    bestNormal = n;
    hit = &e;
  };
  // Large colliders are listed apart from the cells. Testing them first may give a hit that ends
  // the walk through the cells early.
  for (uint32_t slot : grid_.large()) test(slot);
  grid_.ForEachCellOnRay(origin, d, 0.0f, maxDistance, [&](const std::vector<uint32_t>& ids, float tEnter) {
    // Only a strictly nearer hit ends the walk. With a hit at 7, a cell entered at 8 stops it, but
    // one entered at exactly 7 is still searched, as it may hold an earlier-created collider at
    // the same distance.
    if (hit && best < tEnter) return false;  // nothing in this cell or beyond comes nearer
    for (uint32_t slot : ids) test(slot);
    return true;
  });
  if (!hit) return std::nullopt;
  RaycastHit result;
  result.distance = best;
  result.point = origin + d * best;
  result.normal = bestNormal;
  result.collider = hit->collider;
  return result;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 uint32_t mask, TriggerPolicy triggers) {
  std::vector<RaycastHit> hits;
  const std::optional<Vector3> unit = RayDirection(origin, direction, maxDistance);
  if (!unit) return hits;
  const Vector3 d = *unit;
  const uint32_t stamp = NextVisitStamp();
  // Unlike Raycast this tests against the full distance throughout, since a near hit must not hide
  // those behind it.
  auto test = [&](uint32_t slot) {
    Probe& p = probes_[slot];
    if (p.visit == stamp) return;
    p.visit = stamp;
    Entry& e = entries_[slot];
    if (!Accepts(e, mask, triggers)) return;
    RaycastHit h;
    if (!RayShape(e.shape, origin, d, maxDistance, h.distance, h.normal)) return;
    h.point = origin + d * h.distance;
    h.collider = e.collider;
    hits.push_back(h);
  };
  for (uint32_t slot : grid_.large()) test(slot);
  grid_.ForEachCellOnRay(origin, d, 0.0f, maxDistance, [&](const std::vector<uint32_t>& ids, float) {
    for (uint32_t slot : ids) test(slot);
    return true;
  });
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->creationOrder() < b.collider->creationOrder();
  });
  return hits;
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const Vector3& center, float radius, uint32_t mask,
                                                   TriggerPolicy triggers) {
  std::vector<Collider*> found;
  // A negative, NaN or infinite radius finds nothing; a radius of 0 asks which shapes contain the
  // point.
  if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return found;
  // A cube picks the candidates and the distance test trims its corners: at radius 2 a corner lies
  // about 3.46 away.
  const Bounds reach{center - Vector3(radius), center + Vector3(radius)};
  ForEachNear(reach, [&](uint32_t, Entry& e) {
    if (Accepts(e, mask, triggers) && DistanceTo(e.shape, center) <= radius) found.push_back(e.collider);
  });
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
  return found;
}

// ---- contacts ----

void PhysicsScene::SetLayersMeet(int a, int b, bool meet) {
  // Pairs may begin or end without anything moving, so all triggers have to look again.
  allUnsettled_ = true;
  const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  // Both rows are written so that the order of the layers does not matter: for 3 and 5, bit 5 of
  // row 3 and bit 3 of row 5.
  if (meet) {
    layerMeets_[ua] |= 1u << b;
    layerMeets_[ub] |= 1u << a;
  } else {
    layerMeets_[ua] &= ~(1u << b);
    layerMeets_[ub] &= ~(1u << a);
  }
}

bool PhysicsScene::MayMeet(const Collider& self, const Collider& other) const {
  if (&self == &other) return false;
  if (!LayersMeet(self.gameObject().layer(), other.gameObject().layer())) return false;
  const Transform& a = self.transform();
  const Transform& b = other.transform();
  // Only a direct line of parents is excluded; colliders on two children of the same parent still
  // meet.
  return !a.IsChildOf(b) && !b.IsChildOf(a);
}

// Finds the solid overlap that needs the longest push out of the shape. The search goes by
// shape.bounds, so these must match the shape's present place; self serves only for the layer and
// family checks.
std::optional<SolidContact> PhysicsScene::DeepestSolid(const WorldShape& shape, const Collider& self) {
  std::optional<SolidContact> deepest;
  ForEachNear(shape.bounds, [&](uint32_t, Entry& e) {
    if (e.collider->isTrigger() || !MayMeet(self, *e.collider)) return;
    SolidContact c;
    if (Penetration(shape, e.shape, c.normal, c.depth) && (!deepest || c.depth > deepest->depth)) deepest = c;
  });
  return deepest;
}

// Finds what one trigger overlaps now and raises contactsChanged_ if the list differs from the
// stored one. The same colliders found in another order count as a difference too, which costs a
// comparison but gives no false calls, since UpdateContacts sorts the pairs.
void PhysicsScene::FindTouching(uint32_t slot) {
  Entry& trigger = entries_[slot];
  std::vector<uint32_t>& touching = touchingFound_;
  touching.clear();
  const Collider& t = *trigger.collider;
  const uint64_t order = probes_[slot].order;
  ForEachNear(trigger.shape.bounds, [&](uint32_t other, Entry& e) {
    // Two triggers meet once, from the earlier one.
    if (const Probe& p = probes_[other]; p.trigger && p.order < order) return;
    if (!MayMeet(t, *e.collider)) return;
    Vector3 n;
    float depth;
    if (Penetration(trigger.shape, e.shape, n, depth)) touching.push_back(other);
  });
  if (touching != trigger.touching) {
    // Swapping hands the old list's memory to the scratch list for the next search.
    trigger.touching.swap(touching);
    contactsChanged_ = true;
  }
  // Only a trigger in the grid is found again by the changes around it.
  probes_[slot].touchingKnown = trigger.inGrid;
}

bool PhysicsScene::Heard(const Contact& c) const {
  // Both sides are asked, because a contact is reported to each collider's object in turn.
  auto hears = [this](uint32_t slot) {
    const Collider* collider = entries_[slot].collider;
    return collider && collider->gameObject().hasContactReceivers();
  };
  return hears(c.a) || hears(c.b);
}

// Works in stages: list the triggers, decide which of them must search again, let them search,
// match the sorted pairs against the last step's, and only then call the handlers.
void PhysicsScene::UpdateContacts() {
  if (triggersChanged_) {
    triggers_.clear();
    for (uint32_t slot = 0; slot < entries_.size(); ++slot)
      if (probes_[slot].trigger) triggers_.push_back(slot);
    triggersChanged_ = false;
    // A collider that has stopped being a trigger leaves pairs behind, and only a new comparison
    // drops them.
    contactsChanged_ = true;
  }
  // A trigger's contacts depend on the shapes, triggers and layers around it and
  // on its own: most triggers lie still among still things, and keep what they found.
  if (const uint64_t layers = GameObject::layerChanges(); layers != layerChanges_) {
    // The counter tells that some object changed layer but not which one, so all triggers are
    // searched again.
    layerChanges_ = layers;
    allUnsettled_ = true;
  }
  // Past this point a search around each disturbed place would cost more than asking all triggers.
  // With 10 triggers, 20 places are searched one by one, while 21 make all triggers look again.
  if (allUnsettled_ || unsettled_.size() > 2 * triggers_.size()) {
    for (uint32_t slot : triggers_) Forget(slot);
  } else {
    for (const Bounds& b : unsettled_)
      ForEachNear(b, [&](uint32_t other, Entry&) {
        if (probes_[other].trigger) Forget(other);
      });
  }
  unsettled_.clear();
  allUnsettled_ = false;
  // A slot may be listed twice (freed and taken again) or may have stopped being
  // a trigger; a trigger outside the grid is looked at again at every step.
  refinding_.swap(refind_);
  // The swap leaves the previous step's list in here. Emptied, it collects what Forget queues from
  // now on, for the next step.
  refind_.clear();
  // Cleared before any search, or the Forget at the end of the loop below would take the slot for
  // one still waiting and not queue it.
  for (uint32_t slot : refinding_) probes_[slot].queued = false;
  lastStep_.triggers = 0;
  for (uint32_t slot : refinding_) {
    const Probe& p = probes_[slot];
    if (!p.trigger || p.touchingKnown) continue;
    ++lastStep_.triggers;
    FindTouching(slot);
    if (!p.touchingKnown) Forget(slot);
  }

  // A stay that nobody on either side handles is not queued (a behaviour that
  // handles contacts, added by one of this step's calls, hears from the next step
  // on). When no trigger's contacts changed, they are last step's, and only the
  // heard ones are walked.
  events_.clear();
  exits_.clear();
  auto pending = [this](const Contact& c, Event event) {
    return Pending{Ref<Collider>(entries_[c.a].collider), Ref<Collider>(entries_[c.b].collider), event};
  };
  // Read before any handler runs, so a receiver added by one of this step's calls shows up as a
  // difference at the next step.
  const uint64_t receiverAdds = GameObject::contactReceiverAdds();
  if (contactsChanged_) {
    contactsChanged_ = false;
    std::vector<Contact>& now = found_;
    now.clear();
    for (uint32_t slot : triggers_) {
      const uint64_t order = probes_[slot].order;
      for (uint32_t other : entries_[slot].touching) {
        const uint64_t otherOrder = probes_[other].order;
        // The earlier-created collider goes first whichever of the two is the trigger, so a pair
        // looks the same from step to step.
        if (order < otherOrder)
          now.push_back({slot, other, order, otherOrder});
        else
          now.push_back({other, slot, otherOrder, order});
      }
    }
    std::sort(now.begin(), now.end());
    heard_.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists side by side. With A and B touching last step and B and C now, A
    // comes out as an exit, B as a stay and C as an enter.
    while (i < now.size() || j < contacts_.size()) {
      if (j == contacts_.size() || (i < now.size() && now[i] < contacts_[j])) {
        if (Heard(now[i])) heard_.push_back(now[i]);
        events_.push_back(pending(now[i++], Event::Enter));
      } else if (i == now.size() || contacts_[j] < now[i]) {
        exits_.push_back(pending(contacts_[j++], Event::Exit));
      } else {
        if (Heard(now[i])) {
          heard_.push_back(now[i]);
          events_.push_back(pending(now[i], Event::Stay));
        }
        ++i, ++j;
      }
    }
    // This step's pairs become the ones to compare with next time, and the old list's memory is
    // reused.
    std::swap(contacts_, now);
    heardAdds_ = receiverAdds;
  } else {
    // The pairs are unchanged, but a new receiver may make some of them heard that were skipped
    // before.
    if (heardAdds_ != receiverAdds) {
      heard_.clear();
      for (const Contact& c : contacts_)
        if (Heard(c)) heard_.push_back(c);
      heardAdds_ = receiverAdds;
    }
    for (const Contact& c : heard_) events_.push_back(pending(c, Event::Stay));
  }
  // Exits go last, so a body passing from one trigger straight into another is told of the new one
  // before it leaves the old one.
  events_.insert(events_.end(), exits_.begin(), exits_.end());
  // Counts queued contacts; each can be dispatched twice, once per side.
  lastStep_.calls = events_.size();

  // Handlers may hide, switch off or move anything; a contact whose collider has
  // left the physics meanwhile is not reported. They cannot reach this step's
  // contacts again, so the queue is the scene's own, kept for its memory.
  auto live = [](const Ref<Collider>& c) { return c.Get() && c->slot_ >= 0; };
  for (auto& e : events_) {
    if (!live(e.a) || !live(e.b)) continue;
    Dispatch(*e.a, *e.b, e.event);
    // Asked again because the first side's handlers may have switched off or destroyed either
    // collider.
    if (!live(e.a) || !live(e.b)) continue;
    Dispatch(*e.b, *e.a, e.event);
  }
}

void PhysicsScene::Dispatch(Collider& self, Collider& other, Event event) {
  const GameObject& object = self.gameObject();
  if (!object.hasContactReceivers()) return;
  // The receivers are gathered before any is called, as a handler may add or remove components and
  // so change the list being walked.
  std::vector<Ref<Behaviour>> receivers;
  for (auto& c : object.components())
    if (c->receivesContacts())
      if (auto* b = static_cast<Behaviour*>(c.get()); b->isActiveAndEnabled()) receivers.emplace_back(b);
  const Ref<Collider> otherRef(&other);
  for (auto& r : receivers) {
    Behaviour* b = r.Get();
    // An earlier receiver may have destroyed this one or switched it off.
    if (!b || !b->isActiveAndEnabled()) continue;
    if (!otherRef) return;
    switch (event) {
      case Event::Enter:
        b->OnTriggerEnter(other);
        break;
      case Event::Stay:
        b->OnTriggerStay(other);
        break;
      case Event::Exit:
        b->OnTriggerExit(other);
        break;
    }
  }
}

// ---- the step ----

void PhysicsScene::StepBodies(float dt) {
  // Works on a copy, so a body that is listed, removed or made kinematic during the pass cannot
  // upset the loop.
  stepping_ = moving_;
  lastStep_.bodies = stepping_.size();
  for (const MovingBody& m : stepping_)
    if (Rigidbody* body = m.body.Get(); body && body->isActiveAndEnabled() && !body->isKinematic_) StepBody(*body, dt);
}

// Updates the velocity first and moves by the result: from rest, with gravity 9.81 and a step of
// 0.02, the body falls at 0.1962 and drops by about 0.0039. The move is made in parts, each
// followed by pushing the shape out of what it overlaps.
void PhysicsScene::StepBody(Rigidbody& body, float dt) {
  Vector3 v = body.velocity_;
  if (body.useGravity_) v += gravity * dt;
  v += body.pendingAcceleration_ * dt;
  // Pending acceleration counts for one step only.
  body.pendingAcceleration_ = Vector3(0.0f);
  // Held at 0 so that strong drag stops the body instead of turning it round: drag 60 at 0.02
  // would give a factor of -0.2.
  if (body.drag_ > 0.0f) v *= std::max(0.0f, 1.0f - body.drag_ * dt);

  // The body stands on its object's first solid collider; without one it only falls.
  Collider* own = nullptr;
  for (Collider* c : body.gameObject().GetComponents<Collider>())
    if (c->slot_ >= 0 && !c->isTrigger()) {
      own = c;
      break;
    }
  Transform& t = body.transform();
  const Vector3 start = t.position();
  Vector3 position = start;
  bool grounded = false;
  const Vector3 motion = v * dt;
  if (!own) {
    position += motion;
  } else {
    // A copy is moved about here; the listed shape follows through Refresh at the end.
    WorldShape shape = *ShapeOf(*own);
    // Short enough steps that a fast body cannot pass through a thin collider.
    const float reach = std::max(SmallestReach(shape), 1e-3f);
    // A sphere of radius 0.5 that moves 1 unit takes 1 / 0.25 = 4 parts. A resting body still
    // takes one, so that it is pushed out of anything that has moved into it.
    const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(motion) / (0.5f * reach))), 1, 16);
    const Vector3 part = motion / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
      shape.Translate(part);
      position += part;
      for (int pass = 0; pass < kPushOutPasses; ++pass) {
        const auto c = DeepestSolid(shape, *own);
        if (!c) break;
        const Vector3 out = c->normal * c->depth;
        shape.Translate(out);
        position += out;
        // Removes only the speed into the surface, which lets the body slide: (3, -4, 0) on level
        // ground becomes (3, 0, 0). The parts still to come keep their length and rely on being
        // pushed out again.
        if (const float into = glm::dot(v, c->normal); into < 0.0f) v -= c->normal * into;
        if (c->normal.y >= kStandingNormal) grounded = true;
      }
    }
  }
  if (grounded) {
    const float slide = std::sqrt(v.x * v.x + v.z * v.z);
    // At default gravity a step of 0.02 takes off 0.6 * 9.81 * 0.02, about 0.118. A slide of 1
    // goes on at about 0.882, while 0.15 would leave 0.032, below the rest speed, and so becomes
    // 0.
    const float slower = std::max(0.0f, slide - kFriction * glm::length(gravity) * dt);
    const float keep = slower < kRestSpeed || slide <= 0.0f ? 0.0f : slower / slide;
    v.x *= keep;
    v.z *= keep;
    if (std::fabs(v.y) < kRestSpeed) v.y = 0.0f;
  }
  body.velocity_ = v;
  body.grounded_ = grounded;
  // A body at rest writes nothing, so its transform does not count as moved.
  if (glm::distance(position, start) > 1e-6f) {
    t.SetPosition(position);
    // Colliders on child objects move along with the body. Refreshing them now lets the bodies
    // that follow in this pass, and the contact update, find them at the new place.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true)) Refresh(*c);
  }
}

void PhysicsScene::OnFixedStep() {
  // Comes first so that bodies collide with things where the game has put them; contacts come last
  // so that they see where the bodies ended up.
  SyncTransforms();
  // Falls back to 0.02 when the fixed step is zero or negative.
  StepBodies(Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02f);
  UpdateContacts();
}

void PhysicsScene::OnReset() {
  // Colliders may outlive the reset. Without a slot, their later Unregister returns at once
  // instead of freeing a slot that may by then belong to another collider.
  for (auto& e : entries_)
    if (e.collider) e.collider->slot_ = -1;
  entries_.clear();
  probes_.clear();
  free_.clear();
  slotsOn_.clear();
  // Takes the moves gathered so far out of Transform and drops them, so the next sync does not
  // start with transforms from before the reset.
  Transform::TakeMoved(moved_);
  moved_.clear();
  listed_ = 0;
  visitStamp_ = 0;
  grid_.Clear();
  moving_.clear();
  stepping_.clear();
  bodiesListed_ = 0;
  // Marks the bodies as unlisted, so that they can register again.
  ++resets_;
  contacts_.clear();
  found_.clear();
  unsettled_.clear();
  triggers_.clear();
  touchingFound_.clear();
  refind_.clear();
  refinding_.clear();
  heard_.clear();
  events_.clear();
  exits_.clear();
  triggersChanged_ = contactsChanged_ = false;
  heardAdds_ = 0;
  lastStep_ = StepWork{};
  allUnsettled_ = false;
  layerMeets_.fill(~0u);
  gravity = kDefaultGravity;
}

}  // namespace engine::detail
