#pragma once
// The world: every live object in creation order, the life-cycle bookkeeping
// (pending Awake in a construction batch, the Start queue, the update lists,
// destruction at the end of the frame) and the queries over objects.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// A template builds an object; Instantiate places it. The object's Awake and
// OnEnable run once the whole template is built and placed.
using Template = std::function<GameObject*()>;

GameObject* Instantiate(const Template& objectTemplate, Transform* parent = nullptr);
GameObject* Instantiate(const Template& objectTemplate, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Destruction takes effect at the end of the frame; until then the object lives on.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after `seconds` of game time.
void Destroy(GameObject* object, float seconds);

// Keeps a root object (and its children) when another scene replaces the current ones.
void KeepAcrossLoads(GameObject* object);

// Queries over shown objects, in creation order.
GameObject* FindWithTag(std::string_view tag);
// The component T on the first shown object with the tag; nullptr when there is
// no such object or it has no T. How managers find each other in a scene.
template <class T>
T* OnTagged(std::string_view tag) {
  GameObject* holder = FindWithTag(tag);
  return holder ? holder->GetComponent<T>() : nullptr;
}
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
// By name, or by a path from a root object such as "Canvas/Panel/Text".
GameObject* Find(std::string_view nameOrPath);

// While a batch is open, new components wait for their Awake and OnEnable; closing the
// outermost batch runs them in creation order. Scene builders and Instantiate open one,
// so every field a builder sets is in place before Awake.
class ConstructionBatch {
 public:
  ConstructionBatch();
  ~ConstructionBatch();
  ConstructionBatch(const ConstructionBatch&) = delete;
  ConstructionBatch& operator=(const ConstructionBatch&) = delete;
};

class World {
 public:
  static World& Get();

  // Destroys every object at once (with their OnDisable and OnDestroy) and clears the
  // frame bookkeeping. Tests and the app's shutdown use it.
  void Reset();

  const std::vector<GameObject*>& objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* go : objects_)
      if (!go->dead_ && (includeInactive || go->activeInHierarchy()))
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> result;
    for (GameObject* go : objects_)
      if (!go->dead_ && (includeInactive || go->activeInHierarchy()))
        for (T* t : go->GetComponents<T>()) result.push_back(t);
    return result;
  }

  // Scene membership of new objects: the scene being built, else the active scene.
  int buildScene = -1;
  int activeScene = 0;

  // Frame phases, called by the frame loop.
  void RunPendingStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunFixedUpdates();
  void ProcessDestroys();

  // Destroys at once every object for which `pred` holds (scene unloads).
  void DestroyWhere(const std::function<bool(GameObject&)>& pred);

  size_t updateCount() const { return updaters_.size(); }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend class ConstructionBatch;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void KeepAcrossLoads(GameObject*);

  template <class Call>
  static void Visit(std::vector<Behaviour*>& list, Call call) {
    // Behaviours added during the pass have not started and are skipped anyway.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = list[i];
      if (b->on_ && b->started_ && !b->dead_) call(*b);
    }
  }
  void Register(GameObject* go);
  void RegisterBehaviour(Behaviour* b, unsigned visits);
  void Refresh(Behaviour& b);
  void UpdateHierarchy(GameObject& go);
  void SetSceneRecursive(GameObject& go, int scene);
  void CollectSubtree(GameObject& go, std::vector<GameObject*>& out);
  void TearDown(std::vector<GameObject*>& objects, std::vector<Component*>& components);

  std::vector<GameObject*> objects_;
  std::vector<Behaviour*> updaters_, lateUpdaters_, fixedUpdaters_;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Ref<Component>> batchPending_;
  int batchDepth_ = 0;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine
