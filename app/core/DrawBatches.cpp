#include "app/core/DrawBatches.h"

#include <algorithm>
#include <cmath>

#include "app/core/ShapeGeometry.h"

namespace dvapp {
namespace {

constexpr engine::PrimitiveShape kOpaqueKinds[] = {
    engine::PrimitiveShape::Plane,    engine::PrimitiveShape::Quad,     engine::PrimitiveShape::Box,
    engine::PrimitiveShape::Sphere,   engine::PrimitiveShape::Capsule,  engine::PrimitiveShape::Cylinder,
    engine::PrimitiveShape::Cone,
};

// The unit cube's corners are half the sum of its three edge vectors away at most.
float BoundRadius(const glm::mat4& model) {
  return 0.5f *
         (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) + glm::length(glm::vec3(model[2])));
}

}  // namespace

ViewFrustum::ViewFrustum(const glm::mat4& m) {
  // The clip-space sides w +- x, w +- y, w +- z, read as planes in world space.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
      row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (size_t i = 0; i < planes_.size(); ++i) {
    glm::vec4& p = planes_[i];
    const float length = glm::length(glm::vec3(p));
    // A side that is no plane (a degenerate projection) leaves out nothing.
    const bool plane = length > 1e-12f && std::isfinite(length);
    p = plane ? p / length : glm::vec4(0, 0, 0, 1);
    if (i == 4) nearIsPlane_ = plane;
  }
}

bool ViewFrustum::MayShow(const glm::mat4& model) const {
  const glm::vec3 centre(model[3]);
  const float radius = BoundRadius(model);
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;  // also for a matrix that is not finite: nothing is left out on a guess
}

bool ViewFrustum::SeenFromOutside(const glm::mat4& model) const {
  if (!nearIsPlane_ || !(glm::determinant(glm::mat3(model)) > 0)) return false;
  const glm::vec4& nearSide = planes_[4];
  return glm::dot(glm::vec3(nearSide), glm::vec3(model[3])) + nearSide.w > BoundRadius(model);
}

ScreenScale::ScreenScale(const glm::mat4& m, float pixelHeight) {
  // Clip y over w is the picture's height from -1 to 1; the view's rows are of unit
  // length, so clip y's row scales a world length by the projection's own factor.
  const glm::vec3 yRow(m[0][1], m[1][1], m[2][1]);
  depthRow_ = glm::vec4(m[0][3], m[1][3], m[2][3], m[3][3]);
  pixelsPerUnit_ = glm::length(yRow) * pixelHeight * 0.5f;
}

Detail ScreenScale::DetailOf(engine::PrimitiveShape shape, const glm::mat4& model) const {
  if (!HasCoarseForm(shape)) return Detail::Fine;
  const float across = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2]))) * 0.5f;
  // The rounded ends' arcs from the side to the pole: as wide as the shape, and as high
  // as half a sphere or a quarter of a capsule.
  const float poleToSide = shape == engine::PrimitiveShape::Sphere    ? 0.5f
                           : shape == engine::PrimitiveShape::Capsule ? 0.25f
                                                                      : 0.0f;
  const float radius = std::max(across, glm::length(glm::vec3(model[1])) * poleToSide);
  const float w = glm::dot(depthRow_, model[3]);
  // Behind the eye (or not a number): drawn fine; near it the radius in pixels is large.
  if (!(w > 0)) return Detail::Fine;
  const float pixels = radius * pixelsPerUnit_ / w;
  return pixels <= kTinyRadius ? Detail::Tiny : pixels <= kCoarseRadius ? Detail::Coarse : Detail::Fine;
}

void RunsOf(const std::vector<DrawKind>& kinds, std::vector<ShapeRun>& runs, size_t longest) {
  runs.clear();
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (runs.empty() || !(runs.back().kind == kinds[i]) || runs.back().count >= longest)
      runs.push_back({kinds[i], i, 0});
    ++runs.back().count;
  }
}

void OpaqueOrder(const std::vector<DrawKind>& kinds, std::vector<size_t>& order) {
  order.clear();
  for (const engine::PrimitiveShape shape : kOpaqueKinds)
    for (const Detail detail : {Detail::Fine, Detail::Coarse, Detail::Tiny})
      for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].shape == shape && kinds[i].detail == detail) order.push_back(i);
}

}  // namespace dvapp
