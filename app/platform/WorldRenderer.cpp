#include "app/platform/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/core/FogHoles.h"
#include "app/core/ShapeGeometry.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace dvapp {
namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProj * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
out vec4 oColor;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform int uLit;
uniform int uDirCount;
uniform vec3 uDirDir[4];
uniform vec3 uDirColor[4];
uniform int uPointCount;
uniform vec3 uPointPos[16];
uniform vec3 uPointColor[16];
uniform float uPointRange[16];
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uEye;
uniform int uMaskCount;
uniform vec3 uMasks[64];
void main() {
  vec3 n = normalize(vNormal);
  // Lit from the side the camera sees, so flat shapes show both faces.
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  vec3 light = uAmbient;
  for (int i = 0; i < uDirCount; ++i) light += uDirColor[i] * max(dot(n, -uDirDir[i]), 0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 d = uPointPos[i] - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / max(uPointRange[i], 0.0001), 0.0, 1.0);
    light += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 0.0001)), 0.0);
  }
  vec3 rgb = uLit == 1 ? uColor.rgb * light : uColor.rgb;
  float alpha = uColor.a;
  for (int i = 0; i < uMaskCount; ++i) {
    float r = uMasks[i].z;
    alpha *= smoothstep(r * 0.6, r, distance(vWorld.xz, uMasks[i].xy));
  }
  if (uFog == 1) {
    float f = uFogDensity * length(vWorld - uEye);
    rgb = mix(uFogColor, rgb, exp(-f * f));
  }
  oColor = vec4(rgb, alpha);
}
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

bool InMask(int cullingMask, int layer) { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

// A size of 0 on an axis would make the normals undefined; a hair keeps them.
engine::Vector3 SafeSize(const engine::Vector3& s) {
  auto axis = [](float v) { return std::abs(v) < 1e-4f ? (v < 0 ? -1e-4f : 1e-4f) : v; };
  return {axis(s.x), axis(s.y), axis(s.z)};
}

struct MeshDraw {
  glm::mat4 model;
  engine::Color color;
  engine::PrimitiveShape shape;
  float depth;  // distance along the view, for see-through ordering
};

void PushVertex(std::vector<float>& out, const engine::Vector3& p, const engine::Color& c) {
  out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

// A strip along the points, facing the camera, as two triangles per segment.
void Ribbon(std::vector<float>& out, const std::vector<engine::Vector3>& points, const std::vector<float>& widths,
            const std::vector<engine::Color>& colors, const engine::Vector3& eye) {
  if (points.size() < 2) return;
  std::vector<engine::Vector3> left, right;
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
  lit_ = Link(kLitVertex, kLitFragment, error);
  if (!lit_) return false;
  unlit_ = Link(kUnlitVertex, kUnlitFragment, error);
  if (!unlit_) return false;
  auto at = [&](const char* name) { return glGetUniformLocation(lit_, name); };
  u_ = {at("uModel"),      at("uViewProj"),   at("uNormalMatrix"), at("uColor"),      at("uAmbient"),
        at("uLit"),        at("uDirCount"),   at("uDirDir"),       at("uDirColor"),   at("uPointCount"),
        at("uPointPos"),   at("uPointColor"), at("uPointRange"),   at("uFog"),        at("uFogColor"),
        at("uFogDensity"), at("uEye"),        at("uMaskCount"),    at("uMasks")};
  unlitViewProj_ = glGetUniformLocation(unlit_, "uViewProj");

  for (int s = 0; s < static_cast<int>(shapes_.size()); ++s) {
    const ShapeGeometry g = MakeShape(static_cast<engine::PrimitiveShape>(s));
    GpuShape& gpu = shapes_[static_cast<size_t>(s)];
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
    gpu.count = static_cast<GLsizei>(g.indices.size());
  }
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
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
  if (lit_) glDeleteProgram(lit_);
  if (unlit_) glDeleteProgram(unlit_);
  dynamicVao_ = dynamicVbo_ = lit_ = unlit_ = 0;
}

void WorldRenderer::Draw(int width, int height, const EffectSimulation& effects) {
  drawCalls_ = 0;
  glViewport(0, 0, width, height);
  std::vector<const engine::Camera*> cameras;
  for (engine::GameObject* go : engine::World::Get().objects())
    if (go->activeInHierarchy())
      for (auto* cam : go->GetComponents<engine::Camera>())
        if (cam->enabled) cameras.push_back(cam);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    const engine::Color c = EmptyColor();
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  for (size_t i = 0; i < cameras.size(); ++i) DrawCamera(*cameras[i], i == 0, effects);
  glBindVertexArray(0);
  glUseProgram(0);
}

void WorldRenderer::DrawCamera(const engine::Camera& camera, bool first, const EffectSimulation& effects) {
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
  const engine::Vector3 camRight = camera.transform().right(), camUp = camera.transform().up();

  std::vector<engine::Vector3> dirDir, dirColor, pointPos, pointColor;
  std::vector<float> pointRange;
  std::vector<FogHole> holes;
  std::vector<MeshDraw> opaque, clear;
  std::vector<float> unlit;  // particles, lines and trails: position, colour

  for (engine::GameObject* go : engine::World::Get().objects()) {
    if (!go->activeInHierarchy()) continue;
    for (auto* light : go->GetComponents<engine::Light>()) {
      if (!light->enabled) continue;
      const engine::Vector3 color = engine::Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
      if (light->type == engine::Light::Type::Directional && dirDir.size() < kMaxDirectionalLights) {
        dirDir.push_back(glm::normalize(light->transform().forward()));
        dirColor.push_back(color);
      } else if (light->type != engine::Light::Type::Directional && pointPos.size() < kMaxPointLights) {
        pointPos.push_back(light->transform().position());
        pointColor.push_back(color);
        pointRange.push_back(light->range);
      }
    }
    if (!InMask(camera.cullingMask, go->layer())) continue;
    const engine::Transform& t = go->transform();
    bool isHole = false;
    for (auto* mask : go->GetComponents<engine::FogMask>()) {
      isHole = true;
      const engine::Vector3 scale = t.lossyScale();
      const float radius = mask->radius * std::max(std::abs(scale.x), std::abs(scale.z));
      if (mask->enabled && radius > 0) holes.push_back({t.position().x, t.position().z, radius});
    }
    if (!isHole)
      for (auto* renderer : go->GetComponents<engine::MeshRenderer>()) {
        if (!renderer->enabled) continue;
        auto* filter = go->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const engine::Mesh& mesh = *filter->mesh;
        const engine::Material* material = renderer->drawnMaterial();
        const engine::Color color = material ? material->color : mesh.color;
        if (color.a <= 0.0f) continue;
        MeshDraw draw;
        draw.model = glm::scale(glm::translate(t.localToWorldMatrix(), mesh.offset), SafeSize(mesh.size));
        draw.color = color;
        draw.shape = mesh.shape;
        const glm::vec4 inView = view * draw.model * glm::vec4(0, 0, 0, 1);
        draw.depth = -inView.z;
        (color.a >= 0.999f ? opaque : clear).push_back(draw);
      }
    for (auto* line : go->GetComponents<engine::LineRenderer>()) {
      if (!line->enabled || line->positions.size() < 2) continue;
      const engine::Material* material = line->drawnMaterial();
      const engine::Color tint = material ? material->color : engine::Color::white;
      std::vector<engine::Vector3> points;
      std::vector<float> widths;
      std::vector<engine::Color> colors;
      const size_t n = line->positions.size();
      for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n - 1);
        points.push_back(line->useWorldSpace ? line->positions[i] : t.TransformPoint(line->positions[i]));
        widths.push_back(line->startWidth + (line->endWidth - line->startWidth) * k);
        colors.push_back(Blend(line->startColor, line->endColor, k) * tint);
      }
      Ribbon(unlit, points, widths, colors, eye);
    }
    for (auto* trail : go->GetComponents<engine::TrailRenderer>()) {
      const std::vector<TrailPoint>* samples = effects.TrailOf(*trail);
      if (!trail->enabled || !samples || samples->size() < 2) continue;
      const engine::Material* material = trail->drawnMaterial();
      const engine::Color tint = material ? material->color : engine::Color::white;
      std::vector<engine::Vector3> points;
      std::vector<float> widths;
      std::vector<engine::Color> colors;
      for (const TrailPoint& p : *samples) {
        // The head (newest point) takes the start width and colour, the tail the end ones.
        const float k = trail->time > 0 ? std::clamp(p.age / trail->time, 0.0f, 1.0f) : 0.0f;
        points.push_back(p.position);
        widths.push_back(trail->startWidth + (trail->endWidth - trail->startWidth) * k);
        colors.push_back(Blend(trail->startColor, trail->endColor, k) * tint);
      }
      Ribbon(unlit, points, widths, colors, eye);
    }
    for (auto* system : go->GetComponents<engine::ParticleSystem>()) {
      const std::vector<Particle>* particles = effects.ParticlesOf(*system);
      if (!particles) continue;
      for (const Particle& p : *particles) {
        engine::Color c = p.color;
        c.a *= 1.0f - std::clamp(p.age / p.life, 0.0f, 1.0f);
        const engine::Vector3 r = camRight * (p.size * 0.5f), u = camUp * (p.size * 0.5f);
        const engine::Vector3 a = p.position - r - u, b = p.position + r - u, d = p.position + r + u,
                              e = p.position - r + u;
        for (const engine::Vector3& v : {a, b, d, a, d, e}) PushVertex(unlit, v, c);
      }
    }
  }

  KeepNearestHoles(holes, GroundCentreOfView(eye, camera.transform().forward()), kMaxFogMasks);
  std::vector<glm::vec3> masks;
  for (const FogHole& h : holes) masks.emplace_back(h.x, h.z, h.radius);
  // Holes are cut by blending: with holes to cut, even a fully dark surface (the
  // fog at night) is drawn see-through.
  if (!masks.empty()) {
    clear.insert(clear.end(), opaque.begin(), opaque.end());
    opaque.clear();
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glUseProgram(lit_);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  const engine::Color& ambient = engine::RenderSettings::ambientLight;
  glUniform3f(u_.ambient, ambient.r, ambient.g, ambient.b);
  glUniform1i(u_.dirCount, static_cast<GLint>(dirDir.size()));
  if (!dirDir.empty()) {
    glUniform3fv(u_.dirDir, static_cast<GLsizei>(dirDir.size()), glm::value_ptr(dirDir[0]));
    glUniform3fv(u_.dirColor, static_cast<GLsizei>(dirColor.size()), glm::value_ptr(dirColor[0]));
  }
  glUniform1i(u_.pointCount, static_cast<GLint>(pointPos.size()));
  if (!pointPos.empty()) {
    glUniform3fv(u_.pointPos, static_cast<GLsizei>(pointPos.size()), glm::value_ptr(pointPos[0]));
    glUniform3fv(u_.pointColor, static_cast<GLsizei>(pointColor.size()), glm::value_ptr(pointColor[0]));
    glUniform1fv(u_.pointRange, static_cast<GLsizei>(pointRange.size()), pointRange.data());
  }
  glUniform1i(u_.fog, engine::RenderSettings::fog ? 1 : 0);
  const engine::Color& fog = engine::RenderSettings::fogColor;
  glUniform3f(u_.fogColor, fog.r, fog.g, fog.b);
  glUniform1f(u_.fogDensity, engine::RenderSettings::fogDensity);
  glUniform3f(u_.eye, eye.x, eye.y, eye.z);
  glUniform1i(u_.lit, 1);

  auto drawMesh = [&](const MeshDraw& d) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(u_.color, d.color.r, d.color.g, d.color.b, std::clamp(d.color.a, 0.0f, 1.0f));
    const GpuShape& shape = shapes_[static_cast<size_t>(d.shape)];
    glBindVertexArray(shape.vao);
    glDrawElements(GL_TRIANGLES, shape.count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  };

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glUniform1i(u_.maskCount, 0);
  for (const MeshDraw& d : opaque) drawMesh(d);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  std::stable_sort(clear.begin(), clear.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
  glUniform1i(u_.maskCount, static_cast<GLint>(masks.size()));
  if (!masks.empty()) glUniform3fv(u_.masks, static_cast<GLsizei>(masks.size()), glm::value_ptr(masks[0]));
  for (const MeshDraw& d : clear) drawMesh(d);

  if (!unlit.empty()) DrawUnlit(unlit, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldRenderer::DrawUnlit(const std::vector<float>& vertices, const glm::mat4& viewProj) {
  glUseProgram(unlit_);
  glUniformMatrix4fv(unlitViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 7));
  ++drawCalls_;
}

}  // namespace dvapp
