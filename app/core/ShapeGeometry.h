#pragma once
// Triangles of the simple shapes the engine's meshes name. Every shape fills the
// unit cube around the origin ([-0.5, 0.5] on each axis), so a mesh's size scales
// it to its extent; a plane lies flat in x and z, a quad stands in x and y. Every
// triangle winds counter-clockwise seen from the side its normals face, so a closed
// shape's inner faces are the ones a drawing that culls back faces leaves out.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace dvapp {

struct ShapeGeometry {
  // Per vertex: position x, y, z, then normal x, y, z.
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
};

// The round shapes (sphere, capsule, cylinder, cone) go round their vertical axis in
// slices, and the rounded ones from pole to pole in stacks. For shapes that cover few
// pixels they have two lesser forms: the coarse one takes half as many stacks and
// steps of 30 degrees round (12 slices instead of 20), the tiny one steps of 45
// degrees both ways (8 slices, 4 stacks). Their widest rings and poles lie where the
// fine form's do; an arc of radius r drawn in steps of angle a strays from the curve
// by r * (1 - cos(a / 2)) at most.
inline constexpr int kFineStacks = 12, kCoarseStacks = 6, kTinyStacks = 4;

enum class Detail : uint8_t { Fine, Coarse, Tiny };
inline constexpr int kDetails = 3;

// `detail` takes a lesser form of a shape that has them (the others have one form).
ShapeGeometry MakeShape(engine::PrimitiveShape shape, Detail detail = Detail::Fine);

bool HasCoarseForm(engine::PrimitiveShape shape);

// Whether the shape encloses a volume (all but the plane and the quad): seen from
// outside, only its outer faces can show.
bool IsClosed(engine::PrimitiveShape shape);

}  // namespace dvapp
