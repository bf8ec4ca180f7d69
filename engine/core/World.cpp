/*
 * Moves objects and behaviours through their life by flipping flags and running the matching
 * callbacks. A new behaviour passes through Refresh, at once or when the outermost batch closes,
 * which wakes and enables it and queues its Start; RunPendingStarts must run before an update pass
 * will visit it. Visibility changes come down the tree through UpdateHierarchy and end in the same
 * Refresh. Destroy merely marks and queues; ProcessDestroys later runs the last callbacks, prunes
 * the lists and frees memory. Since callbacks can re-enter nearly all of this, flags change before
 * the call and weak Refs are checked after it.
 */
#include "engine/core/World.h"

#include "engine/time/FrameProfile.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

// ---- construction ----

ConstructionBatch::ConstructionBatch() { ++World::Get().batchDepth_; }

// Inner batches just lower the depth, so with two open the first close leaves 1 and runs nothing.
// The list is moved out before the loop because an Awake may open its own batch, which would
// append to batchPending_ during the walk.
ConstructionBatch::~ConstructionBatch() {
  World& w = World::Get();
  if (--w.batchDepth_ > 0) return;
  auto pending = std::move(w.batchPending_);
  w.batchPending_.clear();
  for (auto& ref : pending) {
    auto* b = static_cast<Behaviour*>(ref.Get());
    if (!b) continue;
    // Must be cleared before Refresh, which returns early while it is set. Behaviours later in the
    // list keep theirs, so an earlier Awake that shows or hides objects cannot wake them out of
    // turn.
    b->pendingConstruction_ = false;
    w.Refresh(*b);
  }
}

void World::Register(GameObject* go) {
  go->serial_ = nextSerial_++;
  // A scene under construction wins over the active one; a negative buildScene means none is being
  // built.
  go->scene_ = buildScene >= 0 ? buildScene : activeScene;
  objects_.push_back(go);
}

// The behaviour enters its update lists at once, even inside a batch. That is harmless because
// Visit passes over entries that are not both on and started.
void World::RegisterBehaviour(Behaviour* b, unsigned visits) {
  if (visits & GameObject::kVisitUpdate) updaters_.push_back(b);
  if (visits & GameObject::kVisitLateUpdate) lateUpdaters_.push_back(b);
  if (visits & GameObject::kVisitFixedUpdate) fixedUpdaters_.push_back(b);
  if (batchDepth_ > 0) {
    b->pendingConstruction_ = true;
    batchPending_.emplace_back(b);
  } else {
    Refresh(*b);
  }
}

// Brings a behaviour's calls in line with its object's visibility and its enabled flag.
void World::Refresh(Behaviour& b) {
  if (b.pendingConstruction_ || b.dead_) return;
  // The callbacks below may end with this behaviour deleted, for example through DestroyWhere, so
  // self is tested before b is touched again.
  Ref<Behaviour> self(&b);
  GameObject& go = b.gameObject();
  // Waking depends on the object's visibility alone: a disabled behaviour on a shown object gets
  // Awake but no OnEnable.
  if (go.activeInHierarchy() && !b.awoken_) {
    b.awoken_ = true;
    b.Awake();
    if (!self) return;
  }
  // Computed after Awake, which may itself have hidden the object or disabled the behaviour.
  const bool shown = go.activeInHierarchy() && b.enabled_;
  if (shown && !b.on_) {
    // Set before the callback, so a nested Refresh from inside OnEnable does not call it a second
    // time.
    b.on_ = true;
    b.OnEnable();
    // OnEnable may have switched the behaviour off again, hence the second look at on_.
    // startQueued_ keeps a behaviour that is toggled several times before its Start from being
    // queued twice.
    if (self && b.on_ && !b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      startQueue_.emplace_back(&b);
    }
  } else if (!shown && b.on_) {
    b.on_ = false;
    b.OnDisable();
  }
  // Hiding the object stops its routines; merely disabling the behaviour leaves them running.
  if (self && !go.activeInHierarchy()) b.StopAllRoutines();
}

namespace {

// A list that keeps its first few entries in place and only then takes the heap.
template <class T, size_t N = 8>
class SmallList {
 public:
  void Add(T item) {
    if (size_ < N)
      local_[size_] = std::move(item);
    else
      spill_.push_back(std::move(item));
    ++size_;
  }
  size_t size() const { return size_; }
  // With N = 8, items 0 to 7 come from local_ and item 8 is spill_[0]. The index is not checked
  // against size_.
  T& operator[](size_t i) { return i < N ? local_[i] : spill_[i - N]; }

 private:
  std::array<T, N> local_{};
  std::vector<T> spill_;
  size_t size_ = 0;
};

}  // namespace

void World::UpdateHierarchy(GameObject& go) {
  Transform* parent = go.transform().parent();
  const bool active = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // An unchanged result ends the walk here. A child with activeSelf_ false stays hidden when its
  // parent is shown, so nothing beneath it needs a visit.
  if (active == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = active;
  Ref<GameObject> self(&go);
  // Behaviours may hide, show or create things from their callbacks: walk copies.
  // Copies of a few fit on the stack, so showing a pooled object allocates nothing.
  SmallList<Ref<Behaviour>> behaviours;
  for (auto& c : go.components_)
    if (auto* b = c->As<Behaviour>()) behaviours.Add(b);
  for (size_t i = 0; i < behaviours.size(); ++i)
    if (Behaviour* b = behaviours[i].Get()) Refresh(*b);
  // A callback may have deleted the object, and its children can then no longer be read.
  if (!self) return;
  SmallList<Ref<GameObject>> children;
  for (Transform* child : go.transform().children()) children.Add(&child->gameObject());
  for (size_t i = 0; i < children.size(); ++i)
    if (GameObject* child = children[i].Get()) UpdateHierarchy(*child);
}

void World::SetSceneRecursive(GameObject& go, int scene) {
  go.scene_ = scene;
  for (Transform* child : go.transform().children()) SetSceneRecursive(child->gameObject(), scene);
}

GameObject* Instantiate(const Template& objectTemplate, Transform* parent) {
  if (!objectTemplate) return nullptr;
  // Declared before the template runs and closed on return, so Awake already sees the parent.
  ConstructionBatch batch;
  GameObject* go = objectTemplate();
  if (go && parent) go->transform().SetParent(parent, false);
  return go;
}

GameObject* Instantiate(const Template& objectTemplate, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  if (!objectTemplate) return nullptr;
  ConstructionBatch batch;
  GameObject* go = objectTemplate();
  if (!go) return nullptr;
  if (parent) go->transform().SetParent(parent, false);
  go->transform().SetPositionAndRotation(position, rotation);
  return go;
}

void KeepAcrossLoads(GameObject* object) {
  if (!object) return;
  // Passing a child moves its whole tree, from the root down, to scene -1. DestroyWhere tests
  // roots only, so marking just the child would not protect it.
  GameObject& root = object->transform().root().gameObject();
  World::Get().SetSceneRecursive(root, -1);
}

// ---- queries ----

GameObject* FindWithTag(std::string_view tag) {
  for (GameObject* go : World::Get().objects())
    if (!go->IsDestroyQueued() && go->activeInHierarchy() && go->CompareTag(tag)) return go;
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> result;
  for (GameObject* go : World::Get().objects())
    if (!go->IsDestroyQueued() && go->activeInHierarchy() && go->CompareTag(tag)) result.push_back(go);
  return result;
}

GameObject* Find(std::string_view nameOrPath) {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* go : World::Get().objects())
      if (!go->IsDestroyQueued() && go->activeInHierarchy() && go->name() == nameOrPath) return go;
    return nullptr;
  }
  const std::string_view rootName = nameOrPath.substr(0, slash);
  for (GameObject* go : World::Get().objects()) {
    if (go->IsDestroyQueued() || !go->activeInHierarchy() || go->transform().parent() || go->name() != rootName)
      continue;
    // For "A/B/C" the root must be named "A" and "B/C" is looked up beneath it. If that fails or
    // the target is hidden, the search goes on to the next root with the same name.
    if (Transform* t = go->transform().Find(nameOrPath.substr(slash + 1)); t && t->gameObject().activeInHierarchy())
      return &t->gameObject();
  }
  return nullptr;
}

// ---- the frame ----

void World::RunPendingStarts() {
  // Starts may create objects whose Start must also run before the first Update.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].Get();
    if (!b) continue;
    // Cleared even when Start is skipped below, so a behaviour switched off while waiting is
    // queued again the next time it is enabled.
    b->startQueued_ = false;
    if (b->started_ || !b->on_ || b->dead_) continue;
    b->started_ = true;
    b->Start();
  }
  startQueue_.clear();
}

namespace {
// Each call timed under its behaviour's type while a frame profile is set.
template <class Call>
auto Profiled(Call call) {
  return [call](Behaviour& b) {
    const auto start = FrameProfile::Clock::now();
    call(b);
    // The profile is read again after the call, since the call may have changed or cleared it.
    if (FrameProfile* profile = FrameProfile::active) profile->AddFor(b, FrameProfile::Clock::now() - start);
  };
}
}  // namespace

void World::RunUpdates() {
  auto call = [](Behaviour& b) { b.Update(); };
  // The choice is made once per pass, so without a profile no clock is read for the behaviours.
  FrameProfile::active ? Visit(updaters_, Profiled(call)) : Visit(updaters_, call);
}
void World::RunLateUpdates() {
  auto call = [](Behaviour& b) { b.LateUpdate(); };
  FrameProfile::active ? Visit(lateUpdaters_, Profiled(call)) : Visit(lateUpdaters_, call);
}
void World::RunFixedUpdates() {
  auto call = [](Behaviour& b) { b.FixedUpdate(); };
  FrameProfile::active ? Visit(fixedUpdaters_, Profiled(call)) : Visit(fixedUpdaters_, call);
}

// ---- destruction ----

void Destroy(GameObject* object) {
  if (!object || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  World::Get().destroyQueue_.emplace_back(object);
}

void Destroy(Component* component) {
  if (!component) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  if (component->destroyQueued_) return;
  component->destroyQueued_ = true;
  ++component->gameObject_->componentChanges_;
  World::Get().componentDestroyQueue_.emplace_back(component);
}

namespace {
// Delayed destruction rides on a hidden holder's delayed call, so it follows game time.
class DelayedDestroy final : public Behaviour {};
}  // namespace

void Destroy(GameObject* object, float seconds) {
  if (!object) return;
  if (seconds <= 0) {
    Destroy(object);
    return;
  }
  // The delayed call holds a Ref, not a raw pointer, so an object that is gone by then resolves to
  // null and Destroy ignores it.
  Ref<GameObject> target(object);
  auto* holder = object->GetComponent<DelayedDestroy>();
  if (!holder) holder = object->AddComponent<DelayedDestroy>();
  holder->OnMessage("DestroyNow", [target] { Destroy(target.Get()); });
  holder->Invoke("DestroyNow", seconds);
}

// Parents go in before their children; ProcessDestroys walks the list backwards to delete children
// first.
void World::CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* child : go.transform().children()) CollectSubtree(child->gameObject(), out);
}

// Calls OnDisable and OnDestroy, unlinks and deletes. Callbacks may queue more
// destruction; that is taken in the same pass.
void World::TearDown(std::vector<GameObject*>& gos, std::vector<Component*>& comps) {
  // By index: a callback may still add components to its dying object (they never wake).
  for (GameObject* go : gos) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      auto* b = go->components_[i]->As<Behaviour>();
      if (!b || b->dead_) continue;
      b->StopAllRoutines();
      b->CancelInvoke();
      if (b->on_) {
        b->on_ = false;
        b->OnDisable();
      }
    }
  }
  // A separate pass, so the doomed objects' OnDisable calls come before the first OnDestroy.
  // Behaviours that never woke get no OnDestroy.
  for (GameObject* go : gos)
    for (size_t i = 0; i < go->components_.size(); ++i)
      if (auto* b = go->components_[i]->As<Behaviour>(); b && b->awoken_ && !b->dead_) {
        b->awoken_ = false;
        b->OnDestroy();
      }
  // A component can also belong to an object dying through its parent. The passes above have then
  // cleared on_ and awoken_, so its callbacks do not run twice.
  for (Component* c : comps) {
    if (auto* b = c->As<Behaviour>()) {
      b->StopAllRoutines();
      b->CancelInvoke();
      if (b->on_) {
        b->on_ = false;
        b->OnDisable();
      }
      if (b->awoken_) {
        b->awoken_ = false;
        b->OnDestroy();
      }
    }
  }
  // A routine started by those callbacks would outlive its host.
  for (GameObject* go : gos)
    for (auto& c : go->components_)
      if (auto* b = c->As<Behaviour>()) b->StopAllRoutines();
  for (Component* c : comps)
    if (auto* b = c->As<Behaviour>()) b->StopAllRoutines();
}

void World::DestroyWhere(const std::function<bool(GameObject&)>& pred) {
  // Objects that the callbacks of this teardown make where it happens go too: a scene
  // load or a reset leaves none of them behind.
  constexpr int kMaxRounds = 64;
  for (int round = 0;; ++round) {
    std::vector<GameObject*> doomed;
    // Only roots are tested, and their children go with them whatever pred would say of those.
    for (GameObject* go : objects_)
      if (!go->dead_ && !go->transform().parent() && pred(*go)) doomed.push_back(go);
    if (doomed.empty()) return;
    if (round == kMaxRounds) {
      Log::Error("objects keep making objects as they are destroyed; " + std::to_string(doomed.size()) +
                 " are left");
      return;
    }
    for (GameObject* go : doomed) Destroy(go);
    ProcessDestroys();
  }
}

void World::ProcessDestroys() {
  std::vector<GameObject*> gos;
  std::vector<Component*> comps;
  // Callbacks can ask for more destruction; repeat until nothing new is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Both queues are emptied into locals, so requests made by callbacks collect for the next turn
    // of the loop.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    auto compQueue = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    std::vector<GameObject*> batch;
    for (auto& ref : queue)
      if (GameObject* go = ref.Get(); go && !go->dead_) CollectSubtree(*go, batch);
    std::vector<Component*> compBatch;
    for (auto& ref : compQueue)
      if (Component* c = ref.Get(); c && !c->dead_ && !c->gameObject_->destroyQueued_) compBatch.push_back(c);
    // A child reached twice (queued itself and through its parent) is torn down once.
    std::vector<GameObject*> fresh;
    for (GameObject* go : batch)
      if (!go->dead_) {
        // If a parent and its child were both queued, the batch reads parent, child, child;
        // marking here lets the second child entry drop out.
        go->dead_ = true;
        go->destroyQueued_ = true;
        fresh.push_back(go);
      }
    TearDown(fresh, compBatch);
    // Components are marked after TearDown, because it skips behaviours that are already dead.
    for (GameObject* go : fresh)
      for (auto& c : go->components_) c->dead_ = true;
    for (Component* c : compBatch) c->dead_ = true;
    gos.insert(gos.end(), fresh.begin(), fresh.end());
    comps.insert(comps.end(), compBatch.begin(), compBatch.end());
  }
  if (gos.empty() && comps.empty()) return;

  // The lists hold raw pointers and the tests read dead_, so pruning has to finish before anything
  // is freed.
  std::erase_if(objects_, [](GameObject* go) { return go->dead_; });
  auto deadBehaviour = [](Behaviour* b) { return b->dead_; };
  std::erase_if(updaters_, deadBehaviour);
  std::erase_if(lateUpdaters_, deadBehaviour);
  std::erase_if(fixedUpdaters_, deadBehaviour);

  for (Component* c : comps) {
    // Erasing the owning pointer below deletes the component, so the receiver count is adjusted
    // while it can still be read.
    if (c->receivesContacts_) --c->gameObject_->contactReceivers_;
    auto& list = c->gameObject_->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  // Unlink every dead root from a live parent, then delete children before parents.
  for (GameObject* go : gos) {
    Transform* parent = go->transform().parent();
    if (parent && !parent->gameObject().dead_) std::erase(parent->children_, &go->transform());
  }
  // Links are cut on all dead objects before the first delete, so none is left pointing at a
  // transform that has already been freed.
  for (auto it = gos.rbegin(); it != gos.rend(); ++it) {
    GameObject* go = *it;
    go->transform().parent_ = nullptr;
    go->transform().children_.clear();
  }
  for (auto it = gos.rbegin(); it != gos.rend(); ++it) delete *it;
}

// Objects go first, since their callbacks may still queue starts or open batches; the bookkeeping
// is cleared afterwards. nextSerial_ is kept, so serials do not repeat after a reset.
void World::Reset() {
  DestroyWhere([](GameObject&) { return true; });
  startQueue_.clear();
  batchPending_.clear();
  batchDepth_ = 0;
  buildScene = -1;
  activeScene = 0;
}

}  // namespace engine
