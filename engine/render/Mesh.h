#pragma once
// What is drawn, as data. The original models are not ours: a mesh is a simple
// shape with a size and a colour, or a model's parts, each such a shape placed on
// one of the model's joints (assets/models/, engine/resources/ModelFile.h), which
// the app turns into triangles.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

// One shape of a model, placed in its joint's space (or the renderer object's).
struct MeshPart {
  PrimitiveShape shape = PrimitiveShape::Box;
  Vector3 size{1.0f, 1.0f, 1.0f};      // extent along each axis of the part
  Vector3 position{0.0f, 0.0f, 0.0f};  // centre in the joint's space
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Width at the bottom and at the top of the shape, as parts of its size in x and z
  // (each 0 to 1): a limb narrowing to its end, a head narrower at the chin.
  Vector2 taper{1.0f, 1.0f};
  Color color;     // the part's own colour; the renderer's material multiplies it
  int joint = -1;  // index into the renderer's bones; -1: the renderer's own object
};

struct Mesh {
  std::string name;
  PrimitiveShape shape = PrimitiveShape::Box;
  // The extent the game reads (heights, the hat's place); with parts it is not drawn.
  Vector3 size{1.0f, 1.0f, 1.0f};    // extent along each axis, in world units
  Vector3 offset{0.0f, 0.0f, 0.0f};  // centre relative to the object's origin; the parts' origin
  Color color;
  // When not empty, these are drawn instead of the one shape above.
  std::vector<MeshPart> parts;
};
using MeshPtr = std::shared_ptr<const Mesh>;

// Holds the mesh an object shows.
class MeshFilter : public Component {
 public:
  MeshPtr mesh;
};

}  // namespace engine
