#include "app/core/DrawBatches.h"

#include <cmath>

namespace dvapp {
namespace {

constexpr engine::PrimitiveShape kOpaqueKinds[] = {
    engine::PrimitiveShape::Plane,    engine::PrimitiveShape::Quad,     engine::PrimitiveShape::Box,
    engine::PrimitiveShape::Sphere,   engine::PrimitiveShape::Capsule,  engine::PrimitiveShape::Cylinder,
    engine::PrimitiveShape::Cone,
};

}  // namespace

ViewFrustum::ViewFrustum(const glm::mat4& m) {
  // The clip-space sides w +- x, w +- y, w +- z, read as planes in world space.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]),
      row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (glm::vec4& p : planes_) {
    const float length = glm::length(glm::vec3(p));
    // A side that is no plane (a degenerate projection) leaves out nothing.
    p = length > 1e-12f && std::isfinite(length) ? p / length : glm::vec4(0, 0, 0, 1);
  }
}

bool ViewFrustum::MayShow(const glm::mat4& model) const {
  const glm::vec3 centre(model[3]);
  // The unit cube's corners are half the sum of its three edge vectors away at most.
  const float radius =
      0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) + glm::length(glm::vec3(model[2])));
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;  // also for a matrix that is not finite: nothing is left out on a guess
}

void RunsOf(const std::vector<engine::PrimitiveShape>& shapes, std::vector<ShapeRun>& runs) {
  runs.clear();
  for (size_t i = 0; i < shapes.size(); ++i) {
    if (runs.empty() || runs.back().shape != shapes[i]) runs.push_back({shapes[i], i, 0});
    ++runs.back().count;
  }
}

void OpaqueOrder(const std::vector<engine::PrimitiveShape>& shapes, std::vector<size_t>& order) {
  order.clear();
  for (const engine::PrimitiveShape kind : kOpaqueKinds)
    for (size_t i = 0; i < shapes.size(); ++i)
      if (shapes[i] == kind) order.push_back(i);
}

}  // namespace dvapp
