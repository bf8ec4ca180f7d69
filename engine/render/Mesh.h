#pragma once
// What is drawn, as data. The original models are not ours: every mesh is a
// simple shape with a size and a colour, which the app turns into triangles.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

struct Mesh {
  std::string name;
  PrimitiveShape shape = PrimitiveShape::Box;
  Vector3 size{1.0f, 1.0f, 1.0f};    // extent along each axis, in world units
  Vector3 offset{0.0f, 0.0f, 0.0f};  // centre relative to the object's origin
  Color color;
};
using MeshPtr = std::shared_ptr<const Mesh>;

// Holds the mesh an object shows.
class MeshFilter : public Component {
 public:
  MeshPtr mesh;
};

}  // namespace engine
