#pragma once
// Draws the world as the engine's render data describes it: every camera in order
// of depth, each clearing to its background colour (the first) or only its depth
// (the others), then the shown mesh renderers in its culling mask, opaque ones
// first and see-through ones after, back to front; directional and point lights
// over the ambient colour; the scene fog; particles as small billboards; line and
// trail renderers as ribbons facing the camera.
//
// The night fog is a see-through surface the scene places (a black plane whose
// alpha the game fades); every shown FogMask cuts a round hole with a soft edge in
// the see-through surfaces of the cameras that see the mask's layer (at most
// kMaxFogMasks of them, the nearest to the middle of the view), through a hole map
// drawn for each such camera (FogHoles.h). An object that carries a FogMask is the
// hole itself: its own mesh, if it has one, is not drawn.
//
// A software driver spends its time per draw call and per shaded pixel, so shapes
// outside a camera's view are left out, the rest go in one instanced draw per run of
// one kind (matrices and colours in a buffer), and each frame's lighting picks a
// shader built for it: no loops over point lights, no fog holes or fog it does not have.
#include <array>
#include <string>
#include <vector>

#include "app/core/DrawBatches.h"
#include "app/core/EffectSimulation.h"
#include "app/core/FogHoles.h"
#include "app/platform/Gl.h"
#include "engine/render/Lighting.h"

namespace engine {
class GameObject;
}

namespace dvapp {

class WorldRenderer {
 public:
  static constexpr int kMaxDirectionalLights = 4;
  static constexpr int kMaxPointLights = 16;
  static constexpr int kMaxFogMasks = 64;

  bool Init(std::string& error);
  void Shutdown();

  // The colour shown when no camera draws.
  static engine::Color EmptyColor() { return engine::Camera().backgroundColor; }

  void Draw(int width, int height, const EffectSimulation& effects);
  // The draw calls the last Draw made.
  int drawCalls() const { return drawCalls_; }

 private:
  struct GpuShape {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
  };
  // What one drawn shape gives its vertices.
  struct Instance {
    glm::mat4 model;
    glm::mat3 normal;
    glm::vec4 color;
    glm::vec2 taper;
  };
  // One shader of the lit family and where its settings go.
  struct LitProgram {
    GLuint id = 0;
    GLint viewProj, ambient, dirDir, dirColor, pointPos, pointColor, pointRange, fogColor,
        fogDensity, eye, holes, holeRect;
  };
  // A mesh renderer's shape as this frame found it, for every camera to choose from.
  struct MeshItem {
    glm::mat4 model;
    engine::Color color;
    engine::PrimitiveShape shape;
    int layer;
    glm::vec2 taper;  // bottom and top widths
  };
  struct HoleItem {
    FogHole hole;
    int layer;
  };
  struct ClearDraw {
    size_t item;  // into meshes_
    float depth;  // distance along the view
  };

  void Gather();
  void DrawCamera(const engine::Camera& camera, bool first, int height, const EffectSimulation& effects);
  void AddEffects(const engine::GameObject& go, const engine::Vector3& eye, const engine::Vector3& camRight,
                  const engine::Vector3& camUp, const EffectSimulation& effects);
  // The counts of lights the shaders are built for: a frame takes the least that
  // holds what it has, the rest filled with lights that do nothing.
  using Buckets = std::array<size_t, 6>;
  static constexpr Buckets kPointBuckets{0, 1, 2, 4, 8, kMaxPointLights};
  static size_t BucketOf(size_t count, const Buckets& buckets);
  static size_t LitIndex(size_t dirs, size_t points, bool holes, bool fog);
  bool BuildLit(size_t index, std::string& error);
  // False when the shader this lighting needs could not be built.
  bool UseLit(bool withMasks, const glm::mat4& viewProj, const engine::Vector3& eye);
  void DrawHoles(const glm::mat4& viewProj, const engine::Vector3& eye);
  void DrawRuns(size_t base);
  void DrawUnlit(const glm::mat4& viewProj);

  int drawCalls_ = 0;
  // Each shape's fine geometry, then its coarse one, then its tiny one.
  static constexpr size_t kShapes = 7;
  std::array<GpuShape, kShapes * kDetails> shapes_{};
  // One per count of directional lights and of point lights, with or without fog
  // holes and scene fog; each built when a frame first needs it.
  std::array<LitProgram, (kMaxDirectionalLights + 1) * kPointBuckets.size() * 2 * 2> lit_{};
  bool litFailed_ = false;
  GLuint unlit_ = 0;
  GLint unlitViewProj_ = -1;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0, instanceVbo_ = 0, holeTexture_ = 0;

  // Kept from frame to frame, so a frame allocates nothing once the scene has settled.
  std::vector<const engine::Camera*> cameras_;
  std::vector<glm::vec3> dirDir_, dirColor_, pointPos_, pointColor_;
  std::vector<float> pointRange_;
  std::vector<MeshItem> meshes_;
  std::vector<glm::mat4> partMatrices_;
  std::vector<HoleItem> holeItems_;
  std::vector<const engine::GameObject*> effectObjects_;  // with lines, trails or particles
  std::vector<size_t> opaque_;
  std::vector<ClearDraw> clear_;
  std::vector<DrawKind> kinds_, opaqueKinds_;
  std::vector<size_t> order_;
  std::vector<ShapeRun> runs_;
  std::vector<Instance> instances_;
  std::vector<FogHole> holes_;
  bool withHoles_ = false;  // the camera being drawn cuts fog holes
  FogHoleMap holeMap_;
  std::vector<float> unlitVertices_;  // particles, lines and trails: position, colour
  std::vector<engine::Vector3> points_, left_, right_;
  std::vector<float> widths_;
  std::vector<engine::Color> colors_;
};

}  // namespace dvapp
