/*
 * Component passes name and tag questions on to its object, while Behaviour adds the enabled flag
 * and a table of message handlers. OnMessage fills that table with at most one handler per name,
 * and ReceiveMessage finds and calls it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

uint32_t detail::NewComponentKind() {
  static uint32_t last = 0;
  return ++last;
}

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

// The derived part is already destroyed when these run, so a clearer must not touch its members.
Behaviour::~Behaviour() {
  for (auto& clear : instanceClearers_) clear();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before Refresh, so that Refresh sees the new value.
  enabled_ = enabled;
  World::Get().Refresh(*this);
}

void Behaviour::DestroyTwin() { Destroy(&gameObject()); }
void Behaviour::KeepForTheRun() { KeepAcrossLoads(&gameObject()); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::OnMessage(std::string name, MessageHandler handler) {
  for (auto& [n, h] : messageHandlers_)
    if (n == name) {
      h = std::move(handler);
      return;
    }
  messageHandlers_.emplace_back(std::move(name), std::move(handler));
}

// Wrapped to drop the argument, so both kinds share one table and replace each other by name.
void Behaviour::OnMessage(std::string name, std::function<void()> handler) {
  OnMessage(std::move(name), MessageHandler([h = std::move(handler)](const std::any&) { h(); }));
}

bool Behaviour::HandlesMessage(std::string_view name) const {
  for (auto& [n, h] : messageHandlers_)
    if (n == name) return true;
  return false;
}

bool Behaviour::ReceiveMessage(std::string_view name, const std::any& argument) {
  for (auto& [n, h] : messageHandlers_)
    if (n == name) {
      // Copy: the handler may replace itself.
      MessageHandler call = h;
      call(argument);
      // Returning at once keeps the loop off a vector the handler may have grown.
      return true;
    }
  return false;
}

}  // namespace engine
