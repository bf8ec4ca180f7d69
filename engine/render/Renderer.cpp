#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"

namespace engine {

Material& Renderer::material() {
  if (!ownMaterial_) ownMaterial_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
  return *ownMaterial_;
}

bool Renderer::isVisible() const { return enabled && gameObject().activeInHierarchy(); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

}  // namespace engine
