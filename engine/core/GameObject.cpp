#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go in reverse order so that the transform, which others may read
  // in their destructors, goes last.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::InstallTransform(std::unique_ptr<Transform> transform) {
  transform->gameObject_ = this;
  transform->transform_ = transform.get();
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

void GameObject::Register() { World::Get().Register(this); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer out of range 0-31 for object '" + name_ + "'");
    return;
  }
  if (layer_ != layer) ++layerChanges_;
  layer_ = layer;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned visits) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = transform_;
  components_.push_back(std::move(component));
  ++componentChanges_;
  if (dead_) {
    // Added by a callback of this object's own destruction: it goes with the object unwoken.
    c->destroyQueued_ = c->dead_ = true;
    return;
  }
  if (auto* b = c->As<Behaviour>()) {
    if (visits & kVisitContacts) {
      c->receivesContacts_ = true;
      ++contactReceivers_;
      ++contactReceiverAdds_;
    }
    World::Get().RegisterBehaviour(b, visits);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::Get().UpdateHierarchy(*this);
}

void GameObject::SendMessage(std::string_view message, const std::any& argument) {
  if (!activeInHierarchy_) return;
  // A handler may add components; take the list as it stands now.
  std::vector<Ref<Behaviour>> receivers;
  for (auto& c : components_)
    if (auto* b = c->As<Behaviour>(); b && !c->dead_ && b->HandlesMessage(message))
      receivers.emplace_back(b);
  for (auto& r : receivers)
    if (Behaviour* b = r.Get()) b->ReceiveMessage(message, argument);
}

void GameObject::BroadcastMessage(std::string_view message, const std::any& argument) {
  if (!activeInHierarchy_) return;
  SendMessage(message, argument);
  std::vector<Ref<GameObject>> children;
  for (Transform* child : transform_->children()) children.emplace_back(&child->gameObject());
  for (auto& child : children)
    if (GameObject* go = child.Get()) go->BroadcastMessage(message, argument);
}

}  // namespace engine
