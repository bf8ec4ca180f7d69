/*
 * Forwards the public physics calls to the single PhysicsScene, which holds all the state, gravity
 * included. The code here only checks layer numbers and turns "ignore" into the scene's opposite
 * notion, "meet".
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {
// Layers are used as shift counts on 32-bit masks, where a count below 0 or above 31 is undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

// These three follow the collider pointer unchecked, so call them only on a hit that a query
// returned, not on a default-made one.
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }
const std::string& RaycastHit::tag() const { return collider->tag(); }

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           uint32_t layerMask, TriggerPolicy triggers) {
  return detail::PhysicsScene::Get().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, TriggerPolicy triggers) {
  return detail::PhysicsScene::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                              TriggerPolicy triggers) {
  return detail::PhysicsScene::Get().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() { detail::PhysicsScene::Get().SyncTransforms(); }

// Takes effect at the next contact update, when all triggers look for their contacts afresh.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Error("IgnoreLayerCollision: layers are 0-31");
    return;
  }
  detail::PhysicsScene::Get().SetLayersMeet(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // A layer out of range answers "not ignored" without logging, unlike the setter.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return !detail::PhysicsScene::Get().LayersMeet(layerA, layerB);
}

Vector3 Physics::gravity() { return detail::PhysicsScene::Get().gravity; }
void Physics::SetGravity(const Vector3& gravity) { detail::PhysicsScene::Get().gravity = gravity; }

size_t Physics::colliderCount() { return detail::PhysicsScene::Get().colliderCount(); }

}  // namespace engine
