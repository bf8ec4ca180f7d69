#pragma once
// The surface of a water or lava pool: the part "Height" rides from -1 (empty)
// to 0 (full) with the amount, and a nearly empty pool shows its small surface.
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {
class Transform;
}

namespace dv::PoolSurface {

// Below this surface height the small surface shows.
inline float LittleY(float maxAmount) { return maxAmount <= 20 ? -0.8f : -0.9f; }

engine::MeshRenderer* RendererAt(engine::Transform* part);
engine::MeshRenderer* FirstChildRenderer(engine::Transform* part);
void Enable(const engine::Ref<engine::MeshRenderer>& renderer, bool on);

// Places the surface for `curAmount` of `maxAmount` and answers its height: the
// main or the small renderer on, an empty pool sunk to -1.2.
float Place(float curAmount, float maxAmount, bool empty, float littleY, const engine::Ref<engine::MeshRenderer>& main,
            const engine::Ref<engine::MeshRenderer>& little, engine::Transform* height);

}  // namespace dv::PoolSurface
