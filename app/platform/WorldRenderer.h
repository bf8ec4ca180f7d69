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
// shader built for it: no loops over point lights, fog holes or fog it does not have.
//
// The first directional light is the sun: its colour is tinted by the ambient colour
// (the day's light), and a camera that sees opaque closed shapes draws their depth as
// the sun sees them over the ground it shows (the shadow map), in cheap forms, after
// its picture and every other frame; its lit surfaces then take the sun's light only
// where nothing stands between.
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
  // The shadow map's side in texels: some 25 to the unit over the view's ground.
  static constexpr int kShadowMapSize = 1024;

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
        fogDensity, eye, holes, holeRect, outline, shadowMap, shadowMatrix, shadowTexel;
  };
  // What one shape gives the shadow map's vertices.
  struct ShadowInstance {
    glm::mat4 model;
    glm::vec2 taper;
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
  void DrawCamera(const engine::Camera& camera, bool first, int width, int height, const EffectSimulation& effects);
  // The shadow map of what `camera` draws, seen through `viewProj`; false when it has
  // nothing to shade or no sun.
  bool DrawShadowMap(const engine::Camera& camera, const glm::mat4& viewProj, int width, int height);
  void AddEffects(const engine::GameObject& go, const engine::Vector3& eye, const engine::Vector3& camRight,
                  const engine::Vector3& camUp, const EffectSimulation& effects);
  // The counts of lights the shaders are built for: a frame takes the least that
  // holds what it has, the rest filled with lights that do nothing.
  using Buckets = std::array<size_t, 6>;
  static constexpr Buckets kPointBuckets{0, 1, 2, 4, 8, kMaxPointLights};
  static size_t BucketOf(size_t count, const Buckets& buckets);
  static size_t LitIndex(size_t dirs, size_t points, bool holes, bool fog, bool shadow);
  bool BuildLit(size_t index, std::string& error);
  bool BuildShadow(std::string& error);
  // False when the shader this lighting needs could not be built.
  bool UseLit(bool withMasks, bool withShadow, const glm::mat4& viewProj, const engine::Vector3& eye);
  void DrawHoles(const glm::mat4& viewProj, const engine::Vector3& eye);
  // `handOver` hands each run to the driver as soon as it is given (see kHandOverEvery).
  void DrawRuns(size_t base, bool handOver = false);
  // A software driver fills the pixels of what it has gathered only once it is told
  // to, and gathers on one thread: the opaque shapes are handed over a few hundred at
  // a time, so its drawing threads fill the first ones' pixels while the rest are
  // still gathered, rather than all of them after the last.
  static constexpr size_t kHandOverEvery = 300;
  void DrawUnlit(const glm::mat4& viewProj);

  int drawCalls_ = 0;
  // Each shape's fine geometry, then its coarse one, then its tiny one.
  static constexpr size_t kShapes = 7;
  std::array<GpuShape, kShapes * kDetails> shapes_{};
  // One per count of directional lights and of point lights, with or without fog
  // holes, scene fog and the sun's shadow; each built when a frame first needs it.
  std::array<LitProgram, (kMaxDirectionalLights + 1) * kPointBuckets.size() * 2 * 2 * 2> lit_{};
  bool litFailed_ = false;
  GLint outline_ = -1;        // where the shader in use takes how dark its shapes' edges are
  float outlineDepth_ = 0.0f;  // how dark, for closed shapes, for the camera drawing
  GLuint unlit_ = 0;
  GLint unlitViewProj_ = -1;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0, instanceVbo_ = 0, holeTexture_ = 0;
  // The shadow map, the program that draws it and each shape's vertices for it.
  GLuint shadowFbo_ = 0, shadowDepth_ = 0, depthProgram_ = 0, shadowInstanceVbo_ = 0;
  GLint depthViewProj_ = -1;
  std::array<GLuint, kShapes * kDetails> shadowVaos_{};
  bool shadowReady_ = false;
  const engine::Camera* shadowOwner_ = nullptr;  // whose view the map in shadowDepth_ covers
  unsigned shadowAge_ = 0;                        // frames the owner has drawn since
  glm::mat4 shadowMatrix_{1.0f};
  float shadowTexel_ = 0;
  glm::vec3 ambient_{0.0f};  // the ambient term the lit shader adds, the sun's share taken out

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
  std::vector<size_t> casters_;
  std::vector<DrawKind> casterKinds_;
  std::vector<ShadowInstance> shadowInstances_;
  std::vector<FogHole> holes_;
  bool withHoles_ = false;  // the camera being drawn cuts fog holes
  FogHoleMap holeMap_;
  std::vector<float> unlitVertices_;  // particles, lines and trails: position, colour
  std::vector<engine::Vector3> points_, left_, right_;
  std::vector<float> widths_;
  std::vector<engine::Color> colors_;
};

}  // namespace dvapp
