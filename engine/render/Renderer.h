#pragma once
// Renderers: a shared material, or the renderer's own copy of it once code
// changes its colour or texture offset (so one tinted tree does not tint all).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {

struct Material {
  std::string name;
  Color color;
  // How far the drawn colour is mixed toward white (0 to 1): a hit flash that
  // brightens every part of a body whatever its own colours.
  float flash = 0;
  Vector2 textureOffset{0.0f, 0.0f};
  Vector2 textureScale{1.0f, 1.0f};
};
using MaterialPtr = std::shared_ptr<Material>;

class Renderer : public Component {
 public:
  bool enabled = true;
  MaterialPtr sharedMaterial;
  // The renderer's own material: copied from the shared one on first use.
  Material& material();
  bool HasOwnMaterial() const { return ownMaterial_ != nullptr; }
  // What the app draws with: the own copy if any, else the shared material.
  const Material* drawnMaterial() const { return ownMaterial_ ? ownMaterial_.get() : sharedMaterial.get(); }
  void SetSharedMaterial(MaterialPtr m) {
    sharedMaterial = std::move(m);
    ownMaterial_.reset();
  }
  // Shown: enabled and its object shown.
  bool isVisible() const;
  // Shown and inside the view of the culling view when the scene has one, else of
  // the main camera (its object's position); nothing is seen while there is neither.
  bool IsSeen() const;

 private:
  MaterialPtr ownMaterial_;
};

// Draws the object's MeshFilter mesh. A mesh with parts on joints draws each part on
// its bone: the joints' objects, filled when the model is built. The bones' pose is
// taken relative to `boneRoot` (the object the joints hang under) and shown on this
// renderer's object, so turning the renderer's object turns the posed body with it.
// Empty, `boneRoot` is this renderer's own object.
class MeshRenderer : public Renderer {
 public:
  std::vector<Ref<Transform>> bones;
  Ref<Transform> boneRoot;
};

// The drawn colour of a part of `color` under `material` (none: the colour itself).
Color DrawnColor(const Color& color, const Material* material);
// Each part's matrix in world space (the unit shape to the drawn one, before taper),
// in the order of mesh.parts. A part whose bone is gone is placed on the renderer's object.
void PartMatrices(const MeshRenderer& renderer, const Mesh& mesh, std::vector<glm::mat4>& out);
// The same for a whole-object matrix `objectToWorld` standing for the renderer's.
void PartMatrices(const MeshRenderer& renderer, const Mesh& mesh, const glm::mat4& objectToWorld,
                  std::vector<glm::mat4>& out);

// A polyline in world space (aim lines, lightning).
class LineRenderer : public Renderer {
 public:
  std::vector<Vector3> positions;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor, endColor;
  bool useWorldSpace = true;
  void SetPosition(int index, const Vector3& p);
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
};

// A fading trail behind a moving object; the app samples positions each frame.
class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.2f, endWidth = 0.0f;
  Color startColor, endColor{1, 1, 1, 0};
  bool emitting = true;
  void Clear() { clearRequested = true; }
  bool clearRequested = false;
};

}  // namespace engine
