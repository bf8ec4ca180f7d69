#pragma once
// Components and behaviours: the game's code is a set of behaviours that the
// engine calls at creation, every frame, after timed waits and on contact.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
struct RoutineState;
class World;
class ConstructionBatch;
class Component;
void Destroy(Component* component);

namespace detail {
// A number for each component class an object is given, so that finding a
// component of a class asks the language's cast once per pair of classes
// rather than on every look (the cast compares type names as strings).
uint32_t NewComponentKind();
template <class T>
uint32_t ComponentKindOf() {
  static const uint32_t kind = NewComponentKind();
  return kind;
}
}  // namespace detail

// A handle to a started routine; it stays valid to pass to StopRoutine after the
// routine has ended (then it does nothing).
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool IsRunning() const;
};

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  // False for a component made on its own, outside any object.
  bool attached() const { return gameObject_ != nullptr; }
  // Kept beside the object, as nearly every component reads it, often.
  Transform& transform() const { return *transform_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  // Destroyed this frame: still on its object until the frame ends, found by no query.
  bool IsDestroyQueued() const { return destroyQueued_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // A behaviour whose class handles some trigger contact; the physics calls only
  // those, as the others' handlers do nothing.
  bool receivesContacts() const { return receivesContacts_; }

  // This component as a T (a class it is, derives from or also derives from), or
  // null: what dynamic_cast answers, remembered for its class.
  template <class T>
  T* As();

  ~Component() override;

 private:
  friend class GameObject;
  friend class World;
  friend void Destroy(Component*);
  uint32_t kind_ = 0;  // its class's number, 0 for one made outside AddComponent
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;
  bool destroyQueued_ = false;
  bool dead_ = false;
  bool receivesContacts_ = false;
};

class Behaviour : public Component {
 public:
  // Life cycle. Only behaviours whose class overrides Update, LateUpdate or
  // FixedUpdate are visited by the frame loop for them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, reported by the physics.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collider& /*other*/) {}
  virtual void OnCollisionExit(Collider& /*other*/) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Routines belong to this behaviour: hiding or destroying its object ends them.
  // Take the routine's arguments by value: a reference dangles after the first wait.
  RoutineHandle StartRoutine(std::string name, Routine routine);
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(std::string_view name);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Messages by name: SendMessage on the object and clip events call these.
  using MessageHandler = std::function<void(const std::any&)>;
  void OnMessage(std::string name, MessageHandler handler);
  void OnMessage(std::string name, std::function<void()> handler);
  bool HandlesMessage(std::string_view name) const;
  bool ReceiveMessage(std::string_view name, const std::any& argument);

  // Calls the message handler `name` of this behaviour after `seconds` of game time.
  void Invoke(std::string name, float seconds);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Runs `call` at the start of the next frame, unless this behaviour is gone by then.
  void CallNextFrame(std::function<void()> call);

  // A manager's static `instance` is cleared when this behaviour is destroyed,
  // so a later scene's manager can take its place.
  template <class T>
  void BindInstance(T*& slot) {
    T* self = static_cast<T*>(this);
    slot = self;
    instanceClearers_.push_back([&slot, self] {
      if (slot == self) slot = nullptr;
    });
  }

  // A holder kept for the whole run: the first of its kind becomes `slot` and is kept
  // across loads; a twin made by a later visit to its scene destroys its own object
  // and answers false, so its Awake goes no further.
  template <class T>
  bool BindRunInstance(T*& slot) {
    if (slot && slot != static_cast<T*>(this)) {
      DestroyTwin();
      return false;
    }
    BindInstance(slot);
    KeepForTheRun();
    return true;
  }

  ~Behaviour() override;

 private:
  void DestroyTwin();
  void KeepForTheRun();
  friend class World;
  friend class GameObject;
  friend class ConstructionBatch;
  friend struct RoutineScheduler;
  friend struct RoutineAccess;
  bool enabled_ = true;
  bool awoken_ = false;
  bool on_ = false;  // OnEnable called more recently than OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool pendingConstruction_ = false;
  std::vector<RoutineState*> routines_;
  std::vector<std::pair<std::string, MessageHandler>> messageHandlers_;
  std::vector<std::function<void()>> instanceClearers_;
};

template <class T>
T* Component::As() {
  // The step from the component to its T part, or one of two marks, for each
  // component class; the engine runs on one thread, so the table needs no lock.
  static constexpr int64_t kUnknown = INT64_MIN, kNotOne = INT64_MIN + 1;
  static std::vector<int64_t> steps;
  if (kind_ == 0) return dynamic_cast<T*>(this);
  if (kind_ >= steps.size()) steps.resize(kind_ + 1, kUnknown);
  int64_t& step = steps[kind_];
  if (step == kUnknown) {
    T* cast = dynamic_cast<T*>(this);
    step = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(this) : kNotOne;
    return cast;
  }
  return step == kNotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(this) + step);
}

}  // namespace engine
