#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Lighting.h"
#include "engine/time/Time.h"

namespace engine {

Material& Renderer::material() {
  if (!ownMaterial_) ownMaterial_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
  return *ownMaterial_;
}

bool Renderer::isVisible() const { return enabled && gameObject().activeInHierarchy(); }

bool Renderer::IsSeen() const {
  if (!isVisible()) return false;
  // Many animated objects ask every frame: the camera is looked up once a frame.
  static int frame = -1;
  static Ref<Camera> camera;
  if (frame != Time::frameCount || !camera) {
    frame = Time::frameCount;
    camera = Camera::main();
  }
  const Camera* main = camera.Get();
  return main && main->IsInView(transform().position());
}

void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

}  // namespace engine
