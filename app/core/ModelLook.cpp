/*
 * Turns posed model instances into small pictures on the CPU and measures how alike two such
 * pictures are. The shown mesh renderers are flattened into one list of lit triangles in view
 * space, and a depth buffer then decides which triangle each pixel shows. RenderLook cancels the
 * instance's own placement and scales the result to its square, while RenderView keeps world
 * placement and a given scale. Both share the view matrix, the light and the rasteriser, and
 * differ in how they map view units to pixels. The silhouette and colour measures work on the
 * finished pictures or plain colours alone.
 */
#include "app/core/ModelLook.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "app/core/ShapeGeometry.h"
#include "engine/anim/Animation.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace dvapp {
namespace {

// Holds everything the rasteriser needs, so no mesh or material is looked up once the list is
// built. The colour is already lit and is the same over the whole triangle.
struct Triangle {
  engine::Vector3 p[3];  // in the view: x right, y up, z away from the eye
  engine::Color color;
  int owner = 0;  // which of the drawn instances it belongs to
};

// The game's camera looks down at about 57 degrees from in front (+z toward -z).
engine::Vector3 ViewDirection() { return glm::normalize(engine::Vector3(0.0f, -14.0f, -9.0f)); }
// Fixed in the space the triangles are placed in, not to the model: turning a model by a yaw
// changes which of its faces are bright.
engine::Vector3 LightDirection() { return glm::normalize(engine::Vector3(-0.4f, -1.0f, -0.6f)); }

// Builds every shape once, on the first call, and hands out references into that list. The enum
// value is the index, so a shape numbered after Quad would read past the end.
const ShapeGeometry& Geometry(engine::PrimitiveShape shape) {
  static std::vector<ShapeGeometry> shapes = [] {
    std::vector<ShapeGeometry> all;
    for (int s = 0; s <= static_cast<int>(engine::PrimitiveShape::Quad); ++s)
      all.push_back(MakeShape(static_cast<engine::PrimitiveShape>(s)));
    return all;
  }();
  return shapes[static_cast<size_t>(shape)];
}

// The shape's triangles under `model`, tapered as the drawing tapers them.
void AddShape(engine::PrimitiveShape shape, const glm::mat4& model, const engine::Vector2& taper,
              const engine::Color& color, const glm::mat3& toView, std::vector<Triangle>& out) {
  const ShapeGeometry& g = Geometry(shape);
  // The inverse transpose keeps normals perpendicular to their surface when a part is scaled
  // unevenly; the model matrix itself would tilt them.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const engine::Vector3 light = -LightDirection();
  for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    Triangle t;
    engine::Vector3 normal(0.0f);
    for (int k = 0; k < 3; ++k) {
      // A vertex is six floats, the position and then the normal, hence the stride of 6.
      const float* v = &g.vertices[static_cast<size_t>(g.indices[i + static_cast<size_t>(k)]) * 6];
      engine::Vector3 p(v[0], v[1], v[2]);
      // Runs from taper.x at the bottom (y = -0.5) to taper.y at the top (y = 0.5). With a taper
      // of {1, 0.5}, a point at y = 0 gets the width 0.75.
      const float width = taper.x + (taper.y - taper.x) * (p.y + 0.5f);
      p.x *= width;
      p.z *= width;
      engine::Vector3 n(v[3], v[4], v[5]);
      // Leans side normals up when the shape narrows upward, and down when it widens. The square
      // root is the normal's horizontal part, so a cap's straight up or down normal stays as it
      // was.
      n.y += 0.5f * (taper.x - taper.y) * std::sqrt(v[3] * v[3] + v[5] * v[5]);
      normal += normalMatrix * n;
      t.p[k] = toView * engine::Vector3(model * glm::vec4(p, 1.0f));
    }
    const float len = glm::length(normal);
    // The summed vertex normals give one brightness for the face, from 0.45 when turned away from
    // the light to 1.0 when facing it. Normals that cancel out to zero length get 0.45 instead of
    // a division by zero.
    const float lit = 0.45f + 0.55f * std::max(0.0f, len > 0 ? glm::dot(normal / len, light) : 0.0f);
    t.color = {color.r * lit, color.g * lit, color.b * lit, color.a};
    out.push_back(t);
  }
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies.
float Edge(const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Undoes the sRGB curve for one channel, since the matrix in Lab needs linear light.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

engine::GameObject* InstantiateStill(const engine::ModelPtr& model, float yawDegrees) {
  engine::GameObject* instance = engine::Resources::InstantiateStill(model);
  // Overwrites the position and rotation of the instance's root; its joints and children keep
  // their local pose.
  if (instance) instance->transform().SetPositionAndRotation(engine::Vector3(0.0f), engine::AngleAxis(yawDegrees, {0, 1, 0}));
  return instance;
}

int LookPicture::CoveredCount() const {
  return static_cast<int>(std::count(covered.begin(), covered.end(), static_cast<uint8_t>(1)));
}

// Both yaws show the same side turn: 150 is 180 - 30, for models that face the other way. Only a
// path that begins with one of the two folders counts as a character; the same name further along
// gives -30.
float GalleryYawOf(std::string_view path) {
  const bool character = path.rfind("Actor/", 0) == 0 || path.rfind("Actor_Lobby/", 0) == 0;
  return character ? 150.0f : -30.0f;
}

namespace {

// World to view: the rows are the view's right, up and along the look.
glm::mat3 ToView() {
  const engine::Vector3 forward = ViewDirection();
  // The look has no sideways part, so this comes out as the world's -x. Up needs no normalising,
  // being the cross product of two perpendicular unit vectors.
  const engine::Vector3 right = glm::normalize(glm::cross(engine::Vector3(0, 1, 0), forward));
  const engine::Vector3 up = glm::cross(forward, right);
  // The three axes are perpendicular unit vectors, so transposing the matrix inverts it and turns
  // world directions into view ones.
  return glm::transpose(glm::mat3(right, up, forward));
}

// The triangles of every shown mesh renderer on `instance` and below, placed by
// `place` (applied to their world matrices), marked as `owner`'s.
void CollectTriangles(const engine::GameObject& instance, const glm::mat4& place, const glm::mat3& toView, int owner,
                      std::vector<Triangle>& triangles) {
  // The list may already hold other instances' triangles; only those added from here on get this
  // owner.
  const size_t first = triangles.size();
  std::vector<glm::mat4> parts;
  for (engine::MeshRenderer* renderer : instance.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!renderer->isVisible()) continue;
    const auto* filter = renderer->gameObject().GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) continue;
    const engine::Mesh& mesh = *filter->mesh;
    const engine::Material* material = renderer->drawnMaterial();
    if (mesh.parts.empty()) {
      // The size is applied to the shape first and the offset after it, so the offset is not
      // multiplied by the size. The renderer's own matrix then acts on both.
      const glm::mat4 model = glm::scale(glm::translate(place * renderer->transform().localToWorldMatrix(), mesh.offset),
                                         mesh.size);
      AddShape(mesh.shape, model, {1, 1}, material ? engine::DrawnColor(engine::Color::white, material) : mesh.color,
               toView, triangles);
      continue;
    }
    // Refills `parts` for this renderer; the loop below reads one matrix for each part of the
    // mesh, in the same order.
    engine::PartMatrices(*renderer, mesh, parts);
    for (size_t i = 0; i < mesh.parts.size(); ++i)
      AddShape(mesh.parts[i].shape, place * parts[i], mesh.parts[i].taper,
               engine::DrawnColor(mesh.parts[i].color, material), toView, triangles);
  }
  for (size_t i = first; i < triangles.size(); ++i) triangles[i].owner = owner;
}

// Draws the triangles nearest first into a `width` x `height` raster: `shown(at,
// triangle)` is told of each pixel a triangle wins.
template <typename ToPixel, typename Shown>
void Rasterise(const std::vector<Triangle>& triangles, int width, int height, ToPixel toPixel, Shown shown) {
  // Every pixel starts at the farthest depth, so the first triangle to reach it wins. A nearer one
  // may win it again later, so `shown` can be called several times for a pixel and must overwrite,
  // not add up.
  std::vector<float> depth(static_cast<size_t>(width * height), std::numeric_limits<float>::max());
  for (const Triangle& t : triangles) {
    const engine::Vector2 a = toPixel(t.p[0]), b = toPixel(t.p[1]), c = toPixel(t.p[2]);
    const float area = Edge(a, b, c);
    // A triangle seen edge-on has no area to divide the weights by, and covers no pixel.
    if (std::abs(area) < 1e-9f) continue;
    // The bounding box is cut to the raster; for a triangle wholly outside, the start passes the
    // end and the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const engine::Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // Dividing by the signed area makes the weights positive inside for either winding, so
        // back faces are drawn too. For (0,0), (4,0), (0,4) the area term is 16, and the pixel
        // centre (1.5, 1.5) gets 0.25, 0.375 and 0.375.
        const float w0 = Edge(b, c, p) / area, w1 = Edge(c, a, p) / area, w2 = Edge(a, b, p) / area;
        // A weight of exactly 0 counts as inside, so two triangles sharing an edge leave no gap
        // along it.
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * t.p[0].z + w1 * t.p[1].z + w2 * t.p[2].z;
        const size_t at = static_cast<size_t>(y * width + x);
        // At equal depth the triangle that came first in the list stays.
        if (z >= depth[at]) continue;
        depth[at] = z;
        shown(at, t);
      }
  }
}

}  // namespace

LookPicture RenderLook(const engine::GameObject& instance, float yawDegrees, int size, LookFit fit) {
  const glm::mat3 toView = ToView();
  // The inverse of the instance's own matrix comes first, so where it stands and how it is turned
  // or scaled drop out and only `yawDegrees` shows.
  const glm::mat4 place = glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), engine::Vector3(0, 1, 0)) *
                          instance.transform().worldToLocalMatrix();
  std::vector<Triangle> triangles;
  CollectTriangles(instance, place, toView, 0, triangles);

  LookPicture picture;
  picture.size = size;
  picture.covered.assign(static_cast<size_t>(size * size), 0);
  picture.rgb.assign(static_cast<size_t>(size * size), engine::Color::black);
  // Nothing to draw gives a full-sized picture with no pixel covered and the mean left at its
  // default.
  if (triangles.empty()) return picture;
  // Scaled to the same height (or to fit whole), centred.
  engine::Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Triangle& t : triangles)
    for (const auto& p : t.p) {
      low = glm::min(low, engine::Vector2(p));
      high = glm::max(high, engine::Vector2(p));
    }
  const float margin = static_cast<float>(size) * 0.05f;
  // SameHeight ignores the width, so a model much wider than it is tall is cut off at the sides.
  // Whole takes the larger of the two.
  const float extent = fit == LookFit::Whole ? std::max(high.x - low.x, high.y - low.y) : high.y - low.y;
  // At size 128 the margin is 6.4 on each side, leaving 115.2 pixels for the extent. The lower
  // limit keeps a flat extent from dividing by zero.
  const float scale = (static_cast<float>(size) - 2 * margin) / std::max(extent, 1e-4f);
  const engine::Vector2 centre = (low + high) * 0.5f;
  // Rows count downward while the view's y points up, so y is subtracted from the centre.
  auto toPixel = [&](const engine::Vector3& p) {
    return engine::Vector2((p.x - centre.x) * scale + static_cast<float>(size) * 0.5f,
                           (centre.y - p.y) * scale + static_cast<float>(size) * 0.5f);
  };
  Rasterise(triangles, size, size, toPixel, [&](size_t at, const Triangle& t) {
    picture.covered[at] = 1;
    picture.rgb[at] = t.color;
  });
  double r = 0, g = 0, bl = 0;
  int n = 0;
  for (size_t i = 0; i < picture.covered.size(); ++i)
    if (picture.covered[i]) {
      r += picture.rgb[i].r, g += picture.rgb[i].g, bl += picture.rgb[i].b;
      ++n;
    }
  // Triangles too small to touch any pixel centre leave n at 0, and the mean then keeps its
  // default.
  if (n > 0) picture.mean = {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(bl / n), 1.0f};
  return picture;
}

ViewPicture RenderView(std::span<const engine::GameObject* const> instances, const engine::Vector3& centre,
                       float unitsAcross, int width, int height) {
  const glm::mat3 toView = ToView();
  std::vector<Triangle> triangles;
  // Null entries are skipped but still use up their index, so `owner` always matches the position
  // in `instances`.
  for (size_t i = 0; i < instances.size(); ++i)
    if (instances[i]) CollectTriangles(*instances[i], glm::mat4(1.0f), toView, static_cast<int>(i), triangles);
  ViewPicture picture;
  picture.width = width;
  picture.height = height;
  picture.owner.assign(static_cast<size_t>(width * height), -1);
  picture.rgb.assign(static_cast<size_t>(width * height), engine::Color::black);
  const engine::Vector3 middle = toView * centre;
  // One scale serves both axes: 320 pixels for 16 units gives 20 pixels a unit, and a height of
  // 180 then shows 9 view units. The centre's depth plays no part.
  const float scale = static_cast<float>(width) / std::max(unitsAcross, 1e-4f);
  // The looks above are seen in a mirror (their right is the world's -x); a scene is
  // seen as the game's camera sees it, +x to the right.
  auto toPixel = [&](const engine::Vector3& p) {
    return engine::Vector2((middle.x - p.x) * scale + static_cast<float>(width) * 0.5f,
                           (middle.y - p.y) * scale + static_cast<float>(height) * 0.5f);
  };
  Rasterise(triangles, width, height, toPixel, [&](size_t at, const Triangle& t) {
    picture.owner[at] = t.owner;
    picture.rgb[at] = t.color;
  });
  return picture;
}

// Compares pixel by pixel without aligning the two, so the pictures should come from the same size
// and fit. With 30 pixels in both and 40 in either, the answer is 0.75.
float SilhouetteIoU(const LookPicture& a, const LookPicture& b) {
  if (a.size != b.size) return 0;
  int both = 0, either = 0;
  for (size_t i = 0; i < a.covered.size(); ++i) {
    both += a.covered[i] && b.covered[i];
    either += a.covered[i] || b.covered[i];
  }
  return either == 0 ? 0.0f : static_cast<float>(both) / static_cast<float>(either);
}

engine::Vector3 Lab(const engine::Color& c) {
  const float r = Linear(std::clamp(c.r, 0.0f, 1.0f)), g = Linear(std::clamp(c.g, 0.0f, 1.0f)),
              b = Linear(std::clamp(c.b, 0.0f, 1.0f));
  // Each sum is divided by its value for white, so white comes out near L 100 with a and b near 0.
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  // The straight piece near black avoids the cube root's steep slope there.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

float DeltaE(const engine::Color& a, const engine::Color& b) { return glm::length(Lab(a) - Lab(b)); }

}  // namespace dvapp
