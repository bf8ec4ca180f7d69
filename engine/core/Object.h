#pragma once
// Identity of everything that can die: game objects and their components.
// Each live object owns a slot in one table; a slot's generation changes when
// its object is destroyed, so a handle (Ref) taken earlier reads as empty.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint32_t InstanceIndex() const { return index_; }
  uint32_t InstanceGeneration() const { return generation_; }

 protected:
  Object();

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

namespace detail {
// The slot table behind Ref. Generation 0 is never used, so a default Ref is empty.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
std::vector<ObjectSlot>& ObjectSlots();
bool IsShown(const Object* object);
}  // namespace detail

// A handle to a game object or a component that may be destroyed while the
// handle is held. It reads as empty once the object is gone; it never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit on purpose, a handle is taken wherever a pointer is at hand
    if (object) {
      const Object* base = object;
      index_ = base->InstanceIndex();
      generation_ = base->InstanceGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The object, or nullptr when the handle is empty or the object was destroyed.
  T* Get() const {
    if (generation_ == 0) return nullptr;
    auto& slots = detail::ObjectSlots();
    if (index_ >= slots.size()) return nullptr;
    const auto& slot = slots[index_];
    if (slot.generation != generation_ || slot.object == nullptr) return nullptr;
    return static_cast<T*>(slot.object);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Alive and shown: its object and every parent are active (and a component is enabled).
  bool IsShown() const {
    T* object = Get();
    return object != nullptr && detail::IsShown(object);
  }
  void Reset() { index_ = generation_ = 0; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
