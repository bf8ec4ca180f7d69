#pragma once
// A game object: a name, a tag, a layer, an active flag, a transform, components
// and children. Objects are owned by the world; game code keeps Refs to them.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;
void Destroy(GameObject* object);

class GameObject final : public Object {
 public:
  // Creates an active root object in the scene being built (or the active scene).
  template <class TransformType = Transform>
  static GameObject* Create(std::string name = "GameObject") {
    auto* go = new GameObject(std::move(name));
    auto transform = std::make_unique<TransformType>();
    transform->kind_ = detail::ComponentKindOf<TransformType>();
    go->InstallTransform(std::move(transform));
    go->Register();
    return go;
  }

  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    ++renames_;
  }
  // Counts every SetName of any object, so that an index of objects by name knows
  // when to look again.
  static uint64_t renames() { return renames_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Counts every change of any object's layer, for those who keep what layers decided.
  static uint64_t layerChanges() { return layerChanges_; }

  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // The scene (build index) this object belongs to; -1 for objects kept across loads.
  int scene() const { return scene_; }
  // Creation order; finds and queries report objects in this order.
  uint64_t serial() const { return serial_; }
  bool IsDestroyQueued() const { return destroyQueued_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    component->kind_ = detail::ComponentKindOf<T>();
    unsigned visits = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) visits |= kVisitUpdate;
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>) visits |= kVisitLateUpdate;
      if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) visits |= kVisitFixedUpdate;
      if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Behaviour::OnTriggerEnter)> ||
                    !std::is_same_v<decltype(&T::OnTriggerStay), decltype(&Behaviour::OnTriggerStay)> ||
                    !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&Behaviour::OnTriggerExit)>)
        visits |= kVisitContacts;
    }
    AttachComponent(std::move(owned), visits);
    return component;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyQueued_)
        if (auto* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (auto& c : components_)
      if (auto* t = c->template As<T>(); t && !c->destroyQueued_) result.push_back(t);
    return result;
  }
  // Depth first, this object first; hidden objects only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren<T>(result, includeInactive);
    return result;
  }
  // This object first, then each parent in turn.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }
  // Whether `test` holds for one of the components GetComponents<T> would list,
  // asked in that order up to the first that passes, without making the list.
  template <class T, class Test>
  bool AnyComponent(Test test) const {
    for (size_t i = 0; i < components_.size(); ++i)
      if (auto* t = components_[i]->template As<T>(); t && !components_[i]->destroyQueued_ && test(*t))
        return true;
    return false;
  }
  // The same over the components GetComponentsInChildren<T> would list.
  template <class T, class Test>
  bool AnyComponentInChildren(Test test, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return false;
    if (AnyComponent<T>(test)) return true;
    for (Transform* child : transform_->children())
      if (child->gameObject().AnyComponentInChildren<T>(test, includeInactive)) return true;
    return false;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Counts every component added to this object or queued for destruction, so that
  // what a reader learnt of its components stays good while the count stands.
  uint32_t componentChanges() const { return componentChanges_; }
  // Whether any of its behaviours handles trigger contacts (see Behaviour::receivesContacts).
  bool hasContactReceivers() const { return contactReceivers_ != 0; }
  // Counts every contact-handling behaviour added to any object, for those who keep
  // what hasContactReceivers answered.
  static uint64_t contactReceiverAdds() { return contactReceiverAdds_; }

  // Calls the handlers named `message` of every behaviour on this object (none: nothing
  // happens). Like the engines it stands in for, a hidden object receives no messages.
  void SendMessage(std::string_view message, const std::any& argument = {});
  // The same for this object and all of its shown children.
  void BroadcastMessage(std::string_view message, const std::any& argument = {});

  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  static constexpr unsigned kVisitUpdate = 1, kVisitLateUpdate = 2, kVisitFixedUpdate = 4, kVisitContacts = 8;

  explicit GameObject(std::string name);
  void InstallTransform(std::unique_ptr<Transform> transform);
  void Register();
  void AttachComponent(std::unique_ptr<Component> component, unsigned visits);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool dead_ = false;  // torn down, about to be deleted
  int scene_ = 0;
  uint64_t serial_ = 0;
  uint32_t contactReceivers_ = 0;
  uint32_t componentChanges_ = 0;
  static inline uint64_t renames_ = 0;
  static inline uint64_t layerChanges_ = 0;
  static inline uint64_t contactReceiverAdds_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
