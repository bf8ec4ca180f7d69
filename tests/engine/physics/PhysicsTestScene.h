/*
 * Builds one-call scene objects for the physics tests. Each collider helper goes through the same
 * placing step, then adds its component and sets the shape on it, with the trigger flag where it
 * takes one. Callers get the collider back and reach its object through gameObject().
 */
#pragma once
// Small helpers shared by the physics tests: objects with one collider each,
// placed before the collider wakes.
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace dvtest {

inline engine::GameObject* Place(const std::string& name, const engine::Vector3& position, int layer = 0,
                                 const std::string& tag = "Untagged") {
  auto* go = engine::GameObject::Create(name);
  go->transform().SetPosition(position);
  go->SetLayer(layer);
  go->SetTag(tag);
  return go;
}

// Position is the box's centre and size its full edge lengths: at (0, 1, 0) with size 2 it spans x
// from -1 to 1 and y from 0 to 2. The tag stays "Untagged", which tests can search by.
inline engine::BoxCollider* AddBox(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size, int layer = 0, bool trigger = false) {
  auto* box = Place(name, position, layer)->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return box;
}

inline engine::SphereCollider* AddSphere(const std::string& name, const engine::Vector3& position, float radius,
                                         int layer = 0, bool trigger = false) {
  auto* sphere = Place(name, position, layer)->AddComponent<engine::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetIsTrigger(trigger);
  return sphere;
}

inline engine::GroundCollider* AddGround(float size = 100.0f, int layer = 0, const std::string& tag = "DIRT") {
  // Tagged apart from the other helpers' objects, so a search for "Untagged" passes the ground
  // over.
  auto* ground = Place("Ground", engine::Vector3(0.0f), layer, tag)->AddComponent<engine::GroundCollider>();
  ground->SetSize(engine::Vector2(size, size));
  return ground;
}

}  // namespace dvtest
