/*
 * Finds the camera in charge and converts points between the world and the picture. Cameras enter
 * a shared list when made and leave it when destroyed, and the two lookups choose from it by tag
 * and object serial. The conversions go through the view and projection matrices, which are cached
 * with the values they were built from and rebuilt when those differ.
 */
#include "engine/render/Lighting.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace engine {

std::vector<Camera*>& Camera::All() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Camera::Camera() { All().push_back(this); }
Camera::~Camera() { std::erase(All(), this); }

Camera* Camera::main() {
  // Of the shown objects tagged "MainCamera" whose first camera is enabled,
  // the first made: the one a look through every object in order would find.
  Camera* best = nullptr;
  for (Camera* cam : All()) {
    if (!cam->attached() || !cam->enabled) continue;
    const GameObject& go = cam->gameObject();
    if (go.IsDestroyQueued() || !go.activeInHierarchy() || !go.CompareTag("MainCamera")) continue;
    if (go.GetComponent<Camera>() != cam) continue;
    // The list follows the making of the cameras, not of their objects: a camera added late to
    // object 3 still beats an earlier one on object 8.
    if (!best || go.serial() < best->gameObject().serial()) best = cam;
  }
  return best;
}

Camera* Camera::cullingView() {
  Camera* best = nullptr;
  for (Camera* cam : All()) {
    if (!cam->attached()) continue;
    const GameObject& go = cam->gameObject();
    if (go.IsDestroyQueued() || !go.activeInHierarchy() || !go.CompareTag("CullingView")) continue;
    if (!best || go.serial() < best->gameObject().serial()) best = cam;
  }
  return best;
}

// The view looks along the camera's +Z with +Y up; flip z into the usual
// right-handed eye space where the view looks along -Z.
glm::mat4 Camera::viewMatrix() const {
  // The cached matrix holds while the chain up to the root has the same transforms at the same
  // versions. The length is compared too, since a chain that lost its topmost parent could match
  // on all remaining entries.
  size_t depth = 0;
  bool same = true;
  for (const Transform* t = &transform(); t; t = t->parent(), ++depth)
    same = same && depth < viewKey_.size() && viewKey_[depth] == ViewKey{t, t->version()};
  if (same && depth == viewKey_.size()) return view_;
  viewKey_.clear();
  for (const Transform* t = &transform(); t; t = t->parent()) viewKey_.push_back({t, t->version()});
  // Scale is left out, so a scaled parent does not stretch the picture.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  view_ = glm::scale(glm::mat4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
  return view_;
}

glm::mat4 Camera::projectionMatrix() const {
  // Holds every value Project reads; one added there has to be added here, or a stale matrix would
  // stay in use.
  const ProjectionKey key{pixelWidth, pixelHeight, orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane};
  if (projectionKey_ == key) return projection_;
  projectionKey_ = key;
  projection_ = Project();
  return projection_;
}

glm::mat4 Camera::Project() const {
  const float aspect = pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
  if (orthographic) {
    // The size is half the height: 5 at 1280 by 720 shows 10 units up and about 17.8 across.
    const float h = orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * eye;
  const float depthAhead = -eye.z;
  // w is 0 for a point in a perspective camera's own plane, where the division has no result.
  // Points behind it still get an x and y, mirrored, which is why IsInView checks z as well.
  if (clip.w == 0.0f) return {0.5f, 0.5f, depthAhead};
  const Vector3 ndc = Vector3(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depthAhead};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const float x = pixelWidth > 0 ? screen.x / static_cast<float>(pixelWidth) * 2.0f - 1.0f : 0.0f;
  const float y = pixelHeight > 0 ? screen.y / static_cast<float>(pixelHeight) * 2.0f - 1.0f : 0.0f;
  const glm::mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
  // Two points on the ray through the pixel, then the one at the asked distance.
  glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
  const Vector3 a = Vector3(nearPoint) / nearPoint.w, b = Vector3(farPoint) / farPoint.w;
  const Vector3 forward = transform().forward();
  // screen.z is measured along the view direction, not along the slanted ray, so both points are
  // measured that way too: with planes at 0.3 and 1000, a distance of 10 gives a t of about
  // 0.0097.
  const float da = glm::dot(a - transform().position(), forward);
  const float db = glm::dot(b - transform().position(), forward);
  if (db == da) return a;
  const float t = (screen.z - da) / (db - da);
  return a + (b - a) * t;
}

bool Camera::IsInView(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  // The edges count as inside; the near and far planes are not tested.
  return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace engine
