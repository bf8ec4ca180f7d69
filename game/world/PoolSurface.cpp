/*
 * Finds the renderers of a pool's parts and sets the surface height from the fill ratio; null
 * parts are passed over.
 */
#include "game/world/PoolSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dv::PoolSurface {

engine::MeshRenderer* RendererAt(engine::Transform* part) {
  return part ? part->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

engine::MeshRenderer* FirstChildRenderer(engine::Transform* part) {
  return part && part->childCount() > 0 ? RendererAt(part->GetChild(0)) : nullptr;
}

void Enable(const engine::Ref<engine::MeshRenderer>& renderer, bool on) {
  if (engine::MeshRenderer* r = renderer.Get()) r->enabled = on;
}

// With 5 of 20 the height is 5 / 20 - 1 = -0.75, above a littleY of -0.8, so the main surface
// shows; 2 of 20 gives -0.9 and the small one. A maxAmount of 0 counts as -1, without a division.
float Place(float curAmount, float maxAmount, bool empty, float littleY, const engine::Ref<engine::MeshRenderer>& main,
            const engine::Ref<engine::MeshRenderer>& little, engine::Transform* height) {
  float y = maxAmount > 0 ? curAmount / maxAmount - 1.0f : -1.0f;
  if (littleY >= y) {
    Enable(main, false);
    Enable(little, true);
    if (empty) y = -1.2f;
  } else {
    Enable(main, true);
    Enable(little, false);
  }
  if (height) height->SetLocalPosition({0.0f, y, 0.0f});
  return y;
}

}  // namespace dv::PoolSurface
