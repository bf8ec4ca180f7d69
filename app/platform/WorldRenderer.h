#pragma once
// Draws the world as the engine's render data describes it: every camera in order
// of depth, each clearing to its background colour (the first) or only its depth
// (the others), then the shown mesh renderers in its culling mask, opaque ones
// first and see-through ones after, back to front; directional and point lights
// over the ambient colour; the scene fog; particles as small billboards; line and
// trail renderers as ribbons facing the camera.
//
// The night fog is a see-through surface the scene places (a black plane whose
// alpha the game fades); every shown FogMask cuts a round hole in the see-through
// surfaces of the cameras that see the mask's layer (at most kMaxFogMasks of
// them, the nearest to the middle of the view). An object that carries a FogMask
// is the hole itself: its own mesh, if it has one, is not drawn.
#include <array>
#include <string>
#include <vector>

#include "app/core/EffectSimulation.h"
#include "app/platform/Gl.h"
#include "engine/render/Lighting.h"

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
  struct LitUniforms {
    GLint model, viewProj, normalMatrix, color, ambient, lit, dirCount, dirDir, dirColor, pointCount, pointPos,
        pointColor, pointRange, fog, fogColor, fogDensity, eye, maskCount, masks;
  };

  void DrawCamera(const engine::Camera& camera, bool first, const EffectSimulation& effects);
  void DrawUnlit(const std::vector<float>& vertices, const glm::mat4& viewProj);

  int drawCalls_ = 0;
  std::array<GpuShape, 7> shapes_{};
  GLuint lit_ = 0, unlit_ = 0;
  LitUniforms u_{};
  GLint unlitViewProj_ = -1;
  GLuint dynamicVao_ = 0, dynamicVbo_ = 0;
};

}  // namespace dvapp
