#pragma once
// How the world drawing cuts its work before the driver sees it. Every shape fills
// the unit cube round its origin, so its model matrix bounds it in a sphere: a shape
// whose sphere lies wholly outside a side of the camera's view cannot reach a pixel
// and is left out. What is drawn goes in runs of one kind of shape, each run one
// instanced draw call: the opaque shapes grouped by kind, the see-through ones in
// their back-to-front order with a run for each stretch of one kind. An opaque closed
// shape seen only from outside has its back faces culled: hidden behind its front
// ones anyway, they cost a software driver half the shape's triangles. A sphere or
// capsule that comes out small on the screen is drawn in a lesser form, whose
// outline strays from the fine one's by less than about half a pixel there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/core/ShapeGeometry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace dvapp {

class ViewFrustum {
 public:
  explicit ViewFrustum(const glm::mat4& viewProj);
  // False only when the unit cube under `model` lies wholly outside the view.
  bool MayShow(const glm::mat4& model) const;
  // True when nothing of the cube under `model` is seen from inside: the matrix does not
  // mirror it (which would turn its faces inside out) and the near side of the view,
  // behind which the eye is, cuts no part of it open.
  bool SeenFromOutside(const glm::mat4& model) const;

 private:
  // Left, right, bottom, top, near, far: inside where dot(plane, (p, 1)) >= 0; xyz of unit length.
  std::array<glm::vec4, 6> planes_{};
  bool nearIsPlane_ = false;
};

// How large shapes come out on the screen one camera draws.
class ScreenScale {
 public:
  // The largest radii in pixels drawn coarse and tiny: an arc of them in the lesser
  // forms' steps of 30 and 45 degrees is off by half a pixel at most in the middle of
  // the view (a little more towards its corners).
  static constexpr float kCoarseRadius = 14.0f, kTinyRadius = 6.0f;

  // `viewProj` the camera's, `pixelHeight` the height of the picture it draws.
  ScreenScale(const glm::mat4& viewProj, float pixelHeight);
  // The least form of `shape` under `model` that its rounded ends' radius in pixels
  // allows; the fine one for shapes with one form and shapes behind the eye.
  Detail DetailOf(engine::PrimitiveShape shape, const glm::mat4& model) const;

 private:
  glm::vec4 depthRow_{0.0f};
  float pixelsPerUnit_ = 0;  // at a clip w of 1
};

struct DrawKind {
  engine::PrimitiveShape shape;
  bool cullBack = false;
  Detail detail = Detail::Fine;
  bool operator==(const DrawKind&) const = default;
};

struct ShapeRun {
  DrawKind kind;
  size_t first = 0, count = 0;
};

// The stretches of one kind, in order (into `runs`, whose room is kept from frame to
// frame), a stretch longer than `longest` cut into runs of at most that many.
void RunsOf(const std::vector<DrawKind>& kinds, std::vector<ShapeRun>& runs, size_t longest = SIZE_MAX);

// The order opaque shapes are drawn in: kind by kind, the flat kinds (plane, quad)
// first, each kind's fine ones before its lesser ones, each in the order given. Depth
// testing makes the order of opaque shapes matter only where two surfaces lie exactly
// in one plane, and there the one drawn later shows; the ground (a plane, made before
// what stands on it) stays under all. The indices into `kinds` go into `order`.
void OpaqueOrder(const std::vector<DrawKind>& kinds, std::vector<size_t>& order);

}  // namespace dvapp
