/*
 * Works out what drawing a renderer needs: its material and tint, whether the deciding camera sees
 * it, and one matrix for each part of its mesh. Being seen rests on Camera::IsInView, and the part
 * matrices join the pose of the bones to the place where the object is drawn.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Lighting.h"
#include "engine/time/Time.h"

namespace engine {

Material& Renderer::material() {
  // Copied at the first request, so changes to it spare the shared material; a later change of
  // sharedMaterial does not reach the copy.
  if (!ownMaterial_) ownMaterial_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
  return *ownMaterial_;
}

bool Renderer::isVisible() const { return enabled && gameObject().activeInHierarchy(); }

bool Renderer::IsSeen() const {
  if (!isVisible()) return false;
  // Many animated objects ask every frame: the camera is looked up once a frame.
  static int frame = -1;
  static Ref<Camera> camera;
  // All renderers share this lookup; while no camera is found, each call looks again.
  if (frame != Time::frameCount || !camera) {
    frame = Time::frameCount;
    Camera* culling = Camera::cullingView();
    camera = culling ? culling : Camera::main();
  }
  const Camera* view = camera.Get();
  // Tests the object's origin, not its extent, so a large object can be partly in the picture and
  // still count as unseen.
  return view && view->IsInView(transform().position());
}

Color DrawnColor(const Color& color, const Material* material) {
  if (!material) return color;
  const Color tinted = color * material->color;
  // The flash moves red, green and blue towards 1: a red of 0.2 at flash 0.5 becomes 0.6. Alpha is
  // left out of it.
  const float flash = std::clamp(material->flash, 0.0f, 1.0f);
  if (flash <= 0) return tinted;
  return {tinted.r + (1.0f - tinted.r) * flash, tinted.g + (1.0f - tinted.g) * flash,
          tinted.b + (1.0f - tinted.b) * flash, tinted.a};
}

namespace {
// A size of 0 on an axis would make the normals undefined; a hair keeps them.
Vector3 SafeSize(const Vector3& s) {
  auto axis = [](float v) { return std::abs(v) < 1e-4f ? (v < 0 ? -1e-4f : 1e-4f) : v; };
  return {axis(s.x), axis(s.y), axis(s.z)};
}
}  // namespace

void PartMatrices(const MeshRenderer& renderer, const Mesh& mesh, std::vector<glm::mat4>& out) {
  PartMatrices(renderer, mesh, renderer.transform().localToWorldMatrix(), out);
}

void PartMatrices(const MeshRenderer& renderer, const Mesh& mesh, const glm::mat4& objectToWorld,
                  std::vector<glm::mat4>& out) {
  out.clear();
  const glm::mat4 own = glm::translate(objectToWorld, mesh.offset);
  // The bones' pose relative to the object they hang under, shown on this object.
  const Transform* root = renderer.boneRoot.Get();
  if (!root) root = &renderer.transform();
  // When the bones hang under this object and it is drawn where it stands, going into the root's
  // space and out again would cancel, so both steps are skipped.
  const bool direct = root == &renderer.transform() && objectToWorld == renderer.transform().localToWorldMatrix();
  const glm::mat4 toShown = direct ? glm::mat4(1.0f) : objectToWorld * root->worldToLocalMatrix();
  for (const MeshPart& part : mesh.parts) {
    glm::mat4 base = own;
    // A part without a usable bone stays on the object, moved by mesh.offset; parts on bones do
    // not get that offset.
    if (part.joint >= 0 && static_cast<size_t>(part.joint) < renderer.bones.size())
      if (const Transform* bone = renderer.bones[static_cast<size_t>(part.joint)].Get())
        base = direct ? bone->localToWorldMatrix() : toShown * bone->localToWorldMatrix();
    out.push_back(glm::scale(glm::translate(base, part.position) * glm::mat4_cast(part.rotation), SafeSize(part.size)));
  }
}

// An index out of range is ignored; the line does not grow.
void LineRenderer::SetPosition(int index, const Vector3& p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

}  // namespace engine
