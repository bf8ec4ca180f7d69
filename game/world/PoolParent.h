#pragma once
// A pool's holder: the named child under its manager that keeps the pool's
// objects together, made the first time it is asked for.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dv {

inline engine::Transform* PoolParent(engine::Transform*& slot, const char* name, engine::Transform& owner) {
  if (!slot) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&owner, false);
    slot = &go->transform();
  }
  return slot;
}

}  // namespace dv
