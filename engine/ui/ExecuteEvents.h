#pragma once
// Sending a pointer event to an element: every shown, enabled component of the
// object that takes that kind of event gets it. A handler may hide, destroy or add
// objects; whoever is no longer shown by the time its turn comes is skipped.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::ExecuteEvents {

inline bool IsLive(const Component& c) {
  if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
  return c.gameObject().activeInHierarchy();
}

template <class Handler>
bool CanHandle(const GameObject& go) {
  for (const auto& c : go.components())
    if (dynamic_cast<Handler*>(c.get()) && IsLive(*c)) return true;
  return false;
}

// Sends to the handlers on `go` itself; true when there was one.
template <class Handler, class Call>
bool Execute(GameObject* go, Call call) {
  if (!go) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components())
    if (dynamic_cast<Handler*>(c.get()) && IsLive(*c)) targets.emplace_back(c.get());
  for (const auto& target : targets)
    if (Component* c = target.Get(); c && IsLive(*c)) call(*dynamic_cast<Handler*>(c));
  return !targets.empty();
}

// `go` or the nearest object above it that takes the event, or nullptr.
template <class Handler>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (CanHandle<Handler>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Sends to the handler found by GetEventHandler and answers it.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* go, Call call) {
  GameObject* handler = GetEventHandler<Handler>(go);
  if (handler) Execute<Handler>(handler, call);
  return handler;
}

}  // namespace engine::ExecuteEvents
