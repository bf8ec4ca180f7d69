#include "app/platform/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/core/ComponentKinds.h"
#include "app/core/ShapeGeometry.h"
#include "app/core/SunShadow.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace dvapp {
namespace {

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec2 aTaper;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
void main() {
  // A tapered shape narrows in x and z from its bottom width to its top width, and its
  // sides lean by the difference.
  vec3 p = aPosition;
  p.xz *= mix(aTaper.x, aTaper.y, p.y + 0.5);
  vec3 n = aNormal;
  n.y += 0.5 * (aTaper.x - aTaper.y) * length(aNormal.xz);
  vec4 world = aModel * vec4(p, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMatrix * n;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// DIRS (0 to 4), POINTS (0 to 16), MASKS (0, or 1 to cut the fog's holes), FOG (0 or
// 1) and SHADOW (0, or the shadow map's side in texels: the first directional light is
// the sun, whose light the map shades) are set ahead of this text. The counts are built into the text: a software
// driver runs a loop over a count it is given at draw time, indexing the arrays
// afresh, many times slower than one over a count it knows, which it unrolls.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
out vec4 oColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uOutline;  // how dark closed shapes' edges are made; 0 for flat shapes
#if DIRS > 0
uniform vec3 uDirDir[DIRS];
uniform vec3 uDirColor[DIRS];
#endif
#if POINTS > 0
uniform vec3 uPointPos[POINTS];
uniform vec3 uPointColor[POINTS];
uniform float uPointRange[POINTS];
#endif
#if MASKS > 0
// How much fog the holes leave, over the ground rectangle x0, z0 with 1 / width, 1 / depth.
uniform sampler2D uHoles;
uniform vec4 uHoleRect;
#endif
#if FOG
uniform vec3 uFogColor;
uniform float uFogDensity;
#endif
#if SHADOW
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;  // world to the map's texture coordinates and depth
uniform float uShadowTexel;  // world units across a texel
// How much of the sun reaches this point: one filtered look, the mean of the four
// texels round it, so edges are soft over a texel (more looks cost a software driver
// more than the shadows are worth). The point is moved off its surface along the normal
// by a texel and a half, so a surface does not shade itself.
float SunShadow(vec3 n) {
  vec4 s = uShadowMatrix * vec4(vWorld + n * (uShadowTexel * 1.5), 1.0);
  if (any(lessThan(s.xyz, vec3(0.0))) || any(greaterThan(s.xyz, vec3(1.0)))) return 1.0;
  return texture(uShadowMap, s.xyz);
}
#endif
void main() {
  vec3 n = normalize(vNormal);
  // Lit from the side the camera sees, so flat shapes show both faces.
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  vec3 light = uAmbient;
#if DIRS > 0
  float sun = max(dot(n, -uDirDir[0]), 0.0);
#if SHADOW
  if (sun > 0.0) sun *= SunShadow(n);
#endif
  light += uDirColor[0] * sun;
#endif
#if DIRS > 1
  light += uDirColor[1] * max(dot(n, -uDirDir[1]), 0.0);
#endif
#if DIRS > 2
  light += uDirColor[2] * max(dot(n, -uDirDir[2]), 0.0);
#endif
#if DIRS > 3
  light += uDirColor[3] * max(dot(n, -uDirDir[3]), 0.0);
#endif
#if POINTS > 0
  for (int i = 0; i < POINTS; ++i) {
    vec3 d = uPointPos[i] - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / max(uPointRange[i], 0.0001), 0.0, 1.0);
    light += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 0.0001)), 0.0);
  }
#endif
  vec3 rgb = vColor.rgb * light;
  // A dark edge where a closed shape's surface turns away from the eye: seen from
  // above, round things are outlined against any ground, snow and sand as well as grass
  // and lava rock.
  rgb *= mix(1.0 - uOutline, 1.0, smoothstep(0.08, 0.45, abs(dot(n, normalize(uEye - vWorld)))));
  float alpha = vColor.a;
#if MASKS > 0
  alpha *= texture(uHoles, (vWorld.xz - uHoleRect.xy) * uHoleRect.zw).r;
#endif
#if FOG
  float f = uFogDensity * length(vWorld - uEye);
  rgb = mix(uFogColor, rgb, exp(-f * f));
#endif
  oColor = vec4(rgb, alpha);
}
)";

// The shadow map: the depth of the shapes as the sun sees them, nothing else.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
layout(location = 10) in vec2 aTaper;
uniform mat4 uViewProj;
void main() {
  vec3 p = aPosition;
  p.xz *= mix(aTaper.x, aTaper.y, p.y + 0.5);
  gl_Position = uViewProj * (aModel * vec4(p, 1.0));
}
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* kUnlitFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

constexpr GLuint kInstanceModel = 2, kInstanceNormal = 6, kInstanceColor = 9, kInstanceTaper = 10;

GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// A new square texture of `size` texels (left bound), filtered between texels and
// clamped at its edges.
GLuint SquareTexture(GLint format, int size, GLenum dataFormat, GLenum type) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, format, size, size, 0, dataFormat, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader program: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// The unit cube's corners are half the sum of its three edge vectors away at most.
float BoundRadius(const glm::mat4& model) {
  return 0.5f *
         (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) + glm::length(glm::vec3(model[2])));
}

bool InMask(int cullingMask, int layer) { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

// A size of 0 on an axis would make the normals undefined; a hair keeps them.
engine::Vector3 SafeSize(const engine::Vector3& s) {
  auto axis = [](float v) { return std::abs(v) < 1e-4f ? (v < 0 ? -1e-4f : 1e-4f) : v; };
  return {axis(s.x), axis(s.y), axis(s.z)};
}

engine::Vector2 SafeTaper(const engine::Vector2& t) { return glm::clamp(t, engine::Vector2(0.0f), engine::Vector2(1.0f)); }

void PushVertex(std::vector<float>& out, const engine::Vector3& p, const engine::Color& c) {
  out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

// A strip along the points, facing the camera, as two triangles per segment.
void Ribbon(std::vector<float>& out, const std::vector<engine::Vector3>& points, const std::vector<float>& widths,
            const std::vector<engine::Color>& colors, const engine::Vector3& eye, std::vector<engine::Vector3>& left,
            std::vector<engine::Vector3>& right) {
  if (points.size() < 2) return;
  left.clear();
  right.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    const engine::Vector3 ahead = points[std::min(i + 1, points.size() - 1)];
    const engine::Vector3 behind = points[i > 0 ? i - 1 : 0];
    engine::Vector3 along = ahead - behind;
    if (glm::length(along) < 1e-6f) along = engine::Vector3(1, 0, 0);
    engine::Vector3 side = glm::cross(along, eye - points[i]);
    side = glm::length(side) < 1e-6f ? engine::Vector3(0, 0, 1) : glm::normalize(side);
    left.push_back(points[i] - side * (widths[i] * 0.5f));
    right.push_back(points[i] + side * (widths[i] * 0.5f));
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    PushVertex(out, left[i], colors[i]);
    PushVertex(out, right[i], colors[i]);
    PushVertex(out, right[i + 1], colors[i + 1]);
    PushVertex(out, left[i], colors[i]);
    PushVertex(out, right[i + 1], colors[i + 1]);
    PushVertex(out, left[i + 1], colors[i + 1]);
  }
}

engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) { return a + (b - a) * t; }

}  // namespace

bool WorldRenderer::Init(std::string& error) {
  // The shader of the plainest lighting now, so a driver that cannot build it says so at
  // the start; the others are built when a frame first needs them.
  if (!BuildLit(LitIndex(0, 0, false, false, false), error)) return false;
  unlit_ = Link(kUnlitVertex, kUnlitFragment, error);
  if (!unlit_) return false;
  unlitViewProj_ = glGetUniformLocation(unlit_, "uViewProj");

  glGenBuffers(1, &instanceVbo_);
  for (size_t s = 0; s < shapes_.size(); ++s) {
    const ShapeGeometry g = MakeShape(static_cast<engine::PrimitiveShape>(s % kShapes), static_cast<Detail>(s / kShapes));
    GpuShape& gpu = shapes_[s];
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(float)), g.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    for (GLuint a = kInstanceModel; a <= kInstanceTaper; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    gpu.count = static_cast<GLsizei>(g.indices.size());
  }
  // The fog's holes: how much fog is left over the ground a view sees, filtered between texels.
  holeTexture_ = SquareTexture(GL_R8, FogHoleMap::kSize, GL_RED, GL_UNSIGNED_BYTE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  // Without a shadow map the world is still drawn, only without shadows.
  std::string shadowError;
  shadowReady_ = BuildShadow(shadowError);
  if (!shadowReady_) engine::Log::Warning("the world is drawn without shadows: " + shadowError);
  return true;
}

bool WorldRenderer::BuildShadow(std::string& error) {
  depthProgram_ = Link(kDepthVertex, kDepthFragment, error);
  if (!depthProgram_) return false;
  depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
  glGenBuffers(1, &shadowInstanceVbo_);
  for (size_t s = 0; s < shapes_.size(); ++s) {
    glGenVertexArrays(1, &shadowVaos_[s]);
    glBindVertexArray(shadowVaos_[s]);
    glBindBuffer(GL_ARRAY_BUFFER, shapes_[s].vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shapes_[s].ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    for (GLuint a = kInstanceModel; a < kInstanceModel + 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glEnableVertexAttribArray(kInstanceTaper);
    glVertexAttribDivisor(kInstanceTaper, 1);
  }
  glBindVertexArray(0);

  // Compared in the lookup and filtered: a look is the mean of the four texels round it.
  shadowDepth_ = SquareTexture(GL_DEPTH_COMPONENT24, kShadowMapSize, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) error = "the shadow map's frame buffer is not complete";
  return complete;
}

void WorldRenderer::Shutdown() {
  for (GpuShape& s : shapes_) {
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
    if (s.vbo) glDeleteBuffers(1, &s.vbo);
    if (s.ebo) glDeleteBuffers(1, &s.ebo);
    s = {};
  }
  if (dynamicVao_) glDeleteVertexArrays(1, &dynamicVao_);
  if (dynamicVbo_) glDeleteBuffers(1, &dynamicVbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (holeTexture_) glDeleteTextures(1, &holeTexture_);
  holeTexture_ = 0;
  for (GLuint& vao : shadowVaos_) {
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = 0;
  }
  if (shadowInstanceVbo_) glDeleteBuffers(1, &shadowInstanceVbo_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowDepth_) glDeleteTextures(1, &shadowDepth_);
  if (depthProgram_) glDeleteProgram(depthProgram_);
  shadowInstanceVbo_ = shadowFbo_ = shadowDepth_ = depthProgram_ = 0;
  shadowReady_ = false;
  for (LitProgram& p : lit_) {
    if (p.id) glDeleteProgram(p.id);
    p = {};
  }
  litFailed_ = false;
  if (unlit_) glDeleteProgram(unlit_);
  dynamicVao_ = dynamicVbo_ = instanceVbo_ = unlit_ = 0;
}

void WorldRenderer::Draw(int width, int height, const EffectSimulation& effects) {
  drawCalls_ = 0;
  glViewport(0, 0, width, height);
  Gather();
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
  if (cameras_.empty()) {
    const engine::Color c = EmptyColor();
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  for (size_t i = 0; i < cameras_.size(); ++i) DrawCamera(*cameras_[i], i == 0, width, height, effects);
  glBindVertexArray(0);
  glUseProgram(0);
}

// One walk over the world for all cameras: what each camera draws is chosen from this
// by its culling mask.
void WorldRenderer::Gather() {
  cameras_.clear();
  dirDir_.clear();
  dirColor_.clear();
  pointPos_.clear();
  pointColor_.clear();
  pointRange_.clear();
  meshes_.clear();
  holeItems_.clear();
  effectObjects_.clear();
  for (engine::GameObject* go : engine::World::Get().objects()) {
    if (!go->activeInHierarchy()) continue;
    const uint32_t kinds = KindsOf(*go);
    if (kinds & kCameraKind)
      ForEachOf<engine::Camera>(*go, [&](engine::Camera& cam) {
        if (cam.enabled) cameras_.push_back(&cam);
      });
    if (kinds & kLightKind)
      ForEachOf<engine::Light>(*go, [&](engine::Light& light) {
        if (!light.enabled) return;
        const engine::Vector3 color = engine::Vector3(light.color.r, light.color.g, light.color.b) * light.intensity;
        if (light.type == engine::Light::Type::Directional && dirDir_.size() < kMaxDirectionalLights) {
          dirDir_.push_back(glm::normalize(light.transform().forward()));
          dirColor_.push_back(color);
        } else if (light.type != engine::Light::Type::Directional && pointPos_.size() < kMaxPointLights) {
          pointPos_.push_back(light.transform().position());
          pointColor_.push_back(color);
          pointRange_.push_back(light.range);
        }
      });
    const engine::Transform& t = go->transform();
    if (kinds & kFogMaskKind) {
      ForEachOf<engine::FogMask>(*go, [&](engine::FogMask& mask) {
        if (FogHole hole; HoleOf(*go, mask, hole)) holeItems_.push_back({hole, go->layer()});
      });
    } else if ((kinds & kMeshRendererKind) && (kinds & kMeshFilterKind)) {
      const engine::MeshFilter* filter = FirstOf<engine::MeshFilter>(*go);
      if (filter->mesh) {
        const engine::Mesh& mesh = *filter->mesh;
        ForEachOf<engine::MeshRenderer>(*go, [&](engine::MeshRenderer& renderer) {
          if (!renderer.enabled) return;
          const engine::Material* material = renderer.drawnMaterial();
          if (!mesh.parts.empty()) {
            // A model's parts: each its own colour under the material, on its joint.
            engine::PartMatrices(renderer, mesh, partMatrices_);
            for (size_t p = 0; p < mesh.parts.size(); ++p) {
              const engine::MeshPart& part = mesh.parts[p];
              const engine::Color color = engine::DrawnColor(part.color, material);
              if (color.a <= 0.0f) continue;
              meshes_.push_back({partMatrices_[p], color, part.shape, go->layer(), SafeTaper(part.taper)});
            }
            return;
          }
          const engine::Color color = material ? engine::DrawnColor(engine::Color::white, material) : mesh.color;
          if (color.a <= 0.0f) return;
          meshes_.push_back({glm::scale(glm::translate(t.localToWorldMatrix(), mesh.offset), SafeSize(mesh.size)),
                             color, mesh.shape, go->layer(), {1.0f, 1.0f}});
        });
      }
    }
    if (kinds & (kLineRendererKind | kTrailRendererKind | kParticleSystemKind)) effectObjects_.push_back(go);
  }
  // The sun takes the day's light as its colour, and the ambient term what is left of it.
  const SunTerms terms = SplitDayLight(engine::RenderSettings::ambientLight, !dirDir_.empty(),
                                       dirColor_.empty() ? glm::vec3(0.0f) : dirColor_[0],
                                       dirDir_.empty() ? glm::vec3(0.0f) : dirDir_[0]);
  ambient_ = terms.ambient;
  if (!dirColor_.empty()) dirColor_[0] = terms.sun;
  // Filled up to the next count a shader is built for, with lights that give nothing.
  const size_t points = kPointBuckets[BucketOf(pointPos_.size(), kPointBuckets)];
  pointPos_.resize(points, glm::vec3(0.0f));
  pointColor_.resize(points, glm::vec3(0.0f));
  pointRange_.resize(points, 1.0f);
}

bool WorldRenderer::DrawShadowMap(const engine::Camera& camera, const glm::mat4& viewProj, int width,
                                  int height) {
  if (!shadowReady_ || dirDir_.empty()) return false;
  // Things stand a few units high at most; what stands up to 40 units towards the sun
  // from what is seen shades it, and ground farther than 80 units off is not shaded.
  constexpr float kCasterHeight = 6.0f, kCasterReach = 40.0f, kReach = 80.0f, kLeastCaster = 0.45f;
  const ShadowView sun = FitShadowView(viewProj, dirDir_[0], kShadowMapSize, kCasterHeight, kCasterReach, kReach);
  const ViewFrustum frustum(sun.viewProj), seen(viewProj);
  // The map's texels are finer than its shadows need under the soft lookup: a quarter
  // of the map's side keeps round shapes' shadows round enough.
  const ScreenScale scale(sun.viewProj, static_cast<float>(kShadowMapSize) * 0.25f);
  casters_.clear();
  casterKinds_.clear();
  for (size_t i = 0; i < meshes_.size(); ++i) {
    const MeshItem& m = meshes_[i];
    // Flat shapes (the ground, the sky behind the lobby) cast nothing; see-through ones
    // neither, nor small parts (limbs, eyes, rivets, fingers): a creature's shadow is
    // its body's and head's, a chicken's body still casts one, and the late game's 200
    // zombies' limbs cost the map more than all the walls.
    if (!IsClosed(m.shape) || m.color.a < 0.999f || !InMask(camera.cullingMask, m.layer) ||
        BoundRadius(m.model) < kLeastCaster || !frustum.MayShow(m.model) || !MayShadeView(seen, m.model, dirDir_[0]))
      continue;
    casters_.push_back(i);
    casterKinds_.push_back({m.shape, frustum.SeenFromOutside(m.model), scale.DetailOf(m.shape, m.model)});
  }
  if (casters_.empty()) return false;
  OpaqueOrder(casterKinds_, order_);
  shadowInstances_.clear();
  opaqueKinds_.clear();
  for (size_t k : order_) {
    const MeshItem& m = meshes_[casters_[k]];
    shadowInstances_.push_back({m.model, m.taper});
    opaqueKinds_.push_back(casterKinds_[k]);
  }
  RunsOf(opaqueKinds_, runs_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowInstances_.size() * sizeof(ShadowInstance)),
               shadowInstances_.data(), GL_STREAM_DRAW);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(sun.viewProj));
  // A closed shape leaves the depth of its far side from the sun: its lit side is then
  // well in front of what it left and never shades itself, and its side away from the
  // sun, where the two meet, takes no sunlight anyway. The sun's view mirrors nothing.
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 2.0f);
  constexpr GLsizei stride = sizeof(ShadowInstance);
  for (const ShapeRun& run : runs_) {
    const size_t s = static_cast<size_t>(run.kind.shape) + static_cast<size_t>(run.kind.detail) * kShapes;
    if (run.kind.cullBack)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    glBindVertexArray(shadowVaos_[s]);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo_);
    const size_t at = run.first * sizeof(ShadowInstance);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(at + offsetof(ShadowInstance, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(kInstanceTaper, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(at + offsetof(ShadowInstance, taper)));
    glDrawElementsInstanced(GL_TRIANGLES, shapes_[s].count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
    ++drawCalls_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);

  // From world space to the map's texture coordinates and depth, all from 0 to 1.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  shadowMatrix_ = toTexture * sun.viewProj;
  shadowTexel_ = sun.texelSize;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowDepth_);
  glActiveTexture(GL_TEXTURE0);
  return true;
}

void WorldRenderer::DrawCamera(const engine::Camera& camera, bool first, int width, int height,
                               const EffectSimulation& effects) {
  // The map this camera made at the end of an earlier frame.
  const bool shadow = shadowOwner_ == &camera;
  if (first) {
    const engine::Color c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const glm::mat4 view = camera.viewMatrix();
  const glm::mat4 viewProj = camera.projectionMatrix() * view;
  const engine::Vector3 eye = camera.transform().position();
  const ViewFrustum frustum(viewProj);
  const ScreenScale screen(viewProj, static_cast<float>(height));
  // Edges are darkened for a camera that looks down on the world; one that looks across
  // it (the lobby's) sees the ground's own far side turn away, which is no edge.
  outlineDepth_ = 0.55f * std::clamp((-camera.transform().forward().y - 0.3f) / 0.4f, 0.0f, 1.0f);

  opaque_.clear();
  clear_.clear();
  for (size_t i = 0; i < meshes_.size(); ++i) {
    const MeshItem& m = meshes_[i];
    if (!InMask(camera.cullingMask, m.layer) || !frustum.MayShow(m.model)) continue;
    if (m.color.a >= 0.999f) {
      opaque_.push_back(i);
    } else {
      const glm::vec4 inView = view * m.model * glm::vec4(0, 0, 0, 1);
      clear_.push_back({i, -inView.z});
    }
  }
  holes_.clear();
  for (const HoleItem& h : holeItems_)
    if (InMask(camera.cullingMask, h.layer)) holes_.push_back(h.hole);
  KeepNearestHoles(holes_, GroundCentreOfView(eye, camera.transform().forward()), kMaxFogMasks);
  withHoles_ = !holes_.empty();
  if (withHoles_) DrawHoles(viewProj, eye);
  // Holes are cut by blending: with holes to cut, even a fully dark surface (the
  // fog at night) is drawn see-through.
  if (withHoles_) {
    for (size_t i : opaque_) {
      const glm::vec4 inView = view * meshes_[i].model * glm::vec4(0, 0, 0, 1);
      clear_.push_back({i, -inView.z});
    }
    opaque_.clear();
  }
  std::stable_sort(clear_.begin(), clear_.end(), [](const ClearDraw& a, const ClearDraw& b) { return a.depth > b.depth; });

  // The opaque shapes kind by kind, then the see-through ones back to front, all in one buffer.
  instances_.clear();
  auto addInstance = [&](const MeshItem& m) {
    instances_.push_back({m.model, glm::transpose(glm::inverse(glm::mat3(m.model))),
                          glm::vec4(m.color.r, m.color.g, m.color.b, std::clamp(m.color.a, 0.0f, 1.0f)), m.taper});
  };
  kinds_.clear();
  for (size_t i : opaque_) {
    const MeshItem& m = meshes_[i];
    kinds_.push_back(
        {m.shape, IsClosed(m.shape) && frustum.SeenFromOutside(m.model), screen.DetailOf(m.shape, m.model)});
  }
  OpaqueOrder(kinds_, order_);
  for (size_t k : order_) addInstance(meshes_[opaque_[k]]);
  const size_t clearBase = instances_.size();
  for (const ClearDraw& d : clear_) addInstance(meshes_[d.item]);
  if (!instances_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  // The engine's view turns its left-handed world into the right-handed eye space by a
  // mirror, which turns a face that winds counter-clockwise into one that winds clockwise.
  glFrontFace(glm::determinant(glm::mat3(view)) < 0 ? GL_CW : GL_CCW);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (!order_.empty() && UseLit(false, shadow, viewProj, eye)) {
    opaqueKinds_.clear();
    for (size_t k : order_) opaqueKinds_.push_back(kinds_[k]);
    RunsOf(opaqueKinds_, runs_, kHandOverEvery);
    DrawRuns(0, true);
  }
  glDisable(GL_CULL_FACE);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!clear_.empty() && UseLit(withHoles_, shadow, viewProj, eye)) {
    // A see-through shape shows its far side through its near one: no face is culled.
    kinds_.clear();
    for (const ClearDraw& d : clear_) {
      const MeshItem& m = meshes_[d.item];
      kinds_.push_back({m.shape, false, screen.DetailOf(m.shape, m.model)});
    }
    RunsOf(kinds_, runs_);
    DrawRuns(clearBase);
  }

  unlitVertices_.clear();
  const engine::Vector3 camRight = camera.transform().right(), camUp = camera.transform().up();
  for (const engine::GameObject* go : effectObjects_)
    if (InMask(camera.cullingMask, go->layer())) AddEffects(*go, eye, camRight, camUp, effects);
  if (!unlitVertices_.empty()) DrawUnlit(viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  // The shadow map for the next two frames, from what this one found: drawn after the
  // picture, the driver has finished it before the next frame looks it up, where a map
  // drawn first would hold the picture up until it is done; and most of what casts
  // stands still, so every other frame keeps the map it has. Shadows of things that
  // move trail them by a frame or two.
  if (shadowOwner_ == &camera && (shadowAge_++ % 2) == 0) return;
  if (DrawShadowMap(camera, viewProj, width, height)) {
    shadowOwner_ = &camera;
    shadowAge_ = 0;
  } else if (shadowOwner_ == &camera) {
    shadowOwner_ = nullptr;
  }
}

// The holes this camera sees, drawn into the hole map over the ground its view covers.
void WorldRenderer::DrawHoles(const glm::mat4& viewProj, const engine::Vector3& eye) {
  holeMap_.Draw(holes_, ViewFootprint(viewProj, eye));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, holeTexture_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FogHoleMap::kSize, FogHoleMap::kSize, GL_RED, GL_UNSIGNED_BYTE,
                  holeMap_.texels().data());
}

size_t WorldRenderer::BucketOf(size_t count, const Buckets& buckets) {
  size_t bucket = 0;
  while (bucket < buckets.size() - 1 && buckets[bucket] < count) ++bucket;
  return bucket;
}

size_t WorldRenderer::LitIndex(size_t dirs, size_t points, bool holes, bool fog, bool shadow) {
  return (((dirs * kPointBuckets.size() + BucketOf(points, kPointBuckets)) * 2 + (holes ? 1 : 0)) * 2 + (fog ? 1 : 0)) *
             2 +
         (shadow ? 1 : 0);
}

bool WorldRenderer::BuildLit(size_t index, std::string& error) {
  const bool shadow = index % 2 != 0;
  const size_t rest = index / 2;
  const size_t dirs = rest / (4 * kPointBuckets.size());
  const size_t points = kPointBuckets[(rest / 4) % kPointBuckets.size()];
  const size_t masks = (rest / 2) % 2;
  const bool fog = rest % 2 != 0;
  const std::string head = "#version 330 core\n#define DIRS " + std::to_string(dirs) + "\n#define POINTS " +
                           std::to_string(points) + "\n#define MASKS " + std::to_string(masks) + "\n#define FOG " +
                           (fog ? "1" : "0") + "\n#define SHADOW " +
                           (shadow && dirs > 0 ? std::to_string(kShadowMapSize) : std::string("0")) + "\n";
  LitProgram& p = lit_[index];
  p.id = Link((head + kLitVertex).c_str(), (head + kLitFragment).c_str(), error);
  if (!p.id) return false;
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.viewProj = at("uViewProj");
  p.ambient = at("uAmbient");
  p.dirDir = at("uDirDir");
  p.dirColor = at("uDirColor");
  p.pointPos = at("uPointPos");
  p.pointColor = at("uPointColor");
  p.pointRange = at("uPointRange");
  p.fogColor = at("uFogColor");
  p.fogDensity = at("uFogDensity");
  p.eye = at("uEye");
  p.holes = at("uHoles");
  p.holeRect = at("uHoleRect");
  p.outline = at("uOutline");
  p.shadowMap = at("uShadowMap");
  p.shadowMatrix = at("uShadowMatrix");
  p.shadowTexel = at("uShadowTexel");
  if (p.shadowMap >= 0) {
    glUseProgram(p.id);
    glUniform1i(p.shadowMap, 1);  // the map stays on texture unit 1
  }
  return true;
}

bool WorldRenderer::UseLit(bool withMasks, bool withShadow, const glm::mat4& viewProj, const engine::Vector3& eye) {
  const size_t points = pointPos_.size();
  const bool fog = engine::RenderSettings::fog;
  const bool shadow = withShadow && !dirDir_.empty();
  const size_t index = LitIndex(dirDir_.size(), points, withMasks, fog, shadow);
  if (!lit_[index].id) {
    // Built from the same text as the first, it can fail only where the driver ran out
    // of something: the shapes are left undrawn, and said so once.
    std::string error;
    if (litFailed_ || !BuildLit(index, error)) {
      if (!litFailed_) engine::Log::Warning("the world's shapes are not drawn: " + error);
      litFailed_ = true;
      return false;
    }
  }
  const LitProgram& p = lit_[index];
  glUseProgram(p.id);
  outline_ = p.outline;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3f(p.ambient, ambient_.x, ambient_.y, ambient_.z);
  if (shadow) {
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    glUniform1f(p.shadowTexel, shadowTexel_);
  }
  if (!dirDir_.empty()) {
    glUniform3fv(p.dirDir, static_cast<GLsizei>(dirDir_.size()), glm::value_ptr(dirDir_[0]));
    glUniform3fv(p.dirColor, static_cast<GLsizei>(dirColor_.size()), glm::value_ptr(dirColor_[0]));
  }
  glUniform3f(p.eye, eye.x, eye.y, eye.z);
  if (points > 0) {
    glUniform3fv(p.pointPos, static_cast<GLsizei>(pointPos_.size()), glm::value_ptr(pointPos_[0]));
    glUniform3fv(p.pointColor, static_cast<GLsizei>(pointColor_.size()), glm::value_ptr(pointColor_[0]));
    glUniform1fv(p.pointRange, static_cast<GLsizei>(pointRange_.size()), pointRange_.data());
  }
  if (withMasks) {
    const GroundRect& r = holeMap_.rect();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, holeTexture_);
    glUniform1i(p.holes, 0);
    glUniform4f(p.holeRect, r.x0, r.z0, 1.0f / r.width, 1.0f / r.depth);
  }
  if (fog) {
    const engine::Color& color = engine::RenderSettings::fogColor;
    glUniform3f(p.fogColor, color.r, color.g, color.b);
    glUniform1f(p.fogDensity, engine::RenderSettings::fogDensity);
  }
  return true;
}

// The runs in runs_, their instances from `base` on in the instance buffer.
void WorldRenderer::DrawRuns(size_t base, bool handOver) {
  constexpr GLsizei stride = sizeof(Instance);
  for (const ShapeRun& run : runs_) {
    const GpuShape& shape = shapes_[static_cast<size_t>(run.kind.shape) + static_cast<size_t>(run.kind.detail) * kShapes];
    if (run.kind.cullBack)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    glUniform1f(outline_, IsClosed(run.kind.shape) ? outlineDepth_ : 0.0f);
    glBindVertexArray(shape.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // No base instance in this GL version: the run's start is where the attributes begin.
    const size_t at = (base + run.first) * sizeof(Instance);
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at + offset));
    };
    for (GLuint c = 0; c < 4; ++c) attribute(kInstanceModel + c, 4, offsetof(Instance, model) + c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c) attribute(kInstanceNormal + c, 3, offsetof(Instance, normal) + c * sizeof(glm::vec3));
    attribute(kInstanceColor, 4, offsetof(Instance, color));
    attribute(kInstanceTaper, 2, offsetof(Instance, taper));
    glDrawElementsInstanced(GL_TRIANGLES, shape.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
    if (handOver) glFlush();
    ++drawCalls_;
  }
}

void WorldRenderer::AddEffects(const engine::GameObject& go, const engine::Vector3& eye,
                               const engine::Vector3& camRight, const engine::Vector3& camUp,
                               const EffectSimulation& effects) {
  const engine::Transform& t = go.transform();
  ForEachOf<engine::LineRenderer>(go, [&](const engine::LineRenderer& l) {
    const engine::LineRenderer* line = &l;
    if (!line->enabled || line->positions.size() < 2) return;
    const engine::Material* material = line->drawnMaterial();
    const engine::Color tint = material ? material->color : engine::Color::white;
    points_.clear();
    widths_.clear();
    colors_.clear();
    const size_t n = line->positions.size();
    for (size_t i = 0; i < n; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(n - 1);
      points_.push_back(line->useWorldSpace ? line->positions[i] : t.TransformPoint(line->positions[i]));
      widths_.push_back(line->startWidth + (line->endWidth - line->startWidth) * k);
      colors_.push_back(Blend(line->startColor, line->endColor, k) * tint);
    }
    Ribbon(unlitVertices_, points_, widths_, colors_, eye, left_, right_);
  });
  ForEachOf<engine::TrailRenderer>(go, [&](const engine::TrailRenderer& tr) {
    const engine::TrailRenderer* trail = &tr;
    const std::vector<TrailPoint>* samples = effects.TrailOf(*trail);
    if (!trail->enabled || !samples || samples->size() < 2) return;
    const engine::Material* material = trail->drawnMaterial();
    const engine::Color tint = material ? material->color : engine::Color::white;
    points_.clear();
    widths_.clear();
    colors_.clear();
    for (const TrailPoint& p : *samples) {
      // The head (newest point) takes the start width and colour, the tail the end ones.
      const float k = trail->time > 0 ? std::clamp(p.age / trail->time, 0.0f, 1.0f) : 0.0f;
      points_.push_back(p.position);
      widths_.push_back(trail->startWidth + (trail->endWidth - trail->startWidth) * k);
      colors_.push_back(Blend(trail->startColor, trail->endColor, k) * tint);
    }
    Ribbon(unlitVertices_, points_, widths_, colors_, eye, left_, right_);
  });
  ForEachOf<engine::ParticleSystem>(go, [&](const engine::ParticleSystem& system) {
    const std::vector<Particle>* particles = effects.ParticlesOf(system);
    if (!particles) return;
    for (const Particle& p : *particles) {
      engine::Color c = p.color;
      c.a *= 1.0f - std::clamp(p.age / p.life, 0.0f, 1.0f);
      const engine::Vector3 r = camRight * (p.size * 0.5f), u = camUp * (p.size * 0.5f);
      const engine::Vector3 a = p.position - r - u, b = p.position + r - u, d = p.position + r + u,
                            e = p.position - r + u;
      for (const engine::Vector3& v : {a, b, d, a, d, e}) PushVertex(unlitVertices_, v, c);
    }
  });
}

void WorldRenderer::DrawUnlit(const glm::mat4& viewProj) {
  glUseProgram(unlit_);
  glUniformMatrix4fv(unlitViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitVertices_.size() * sizeof(float)), unlitVertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(unlitVertices_.size() / 7));
  ++drawCalls_;
}

}  // namespace dvapp
