#include "app/core/SunShadow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace dvapp {

SunTerms SplitDayLight(const engine::Color& ambient, bool hasSun, const glm::vec3& sunColor,
                       const glm::vec3& sunDirection) {
  const glm::vec3 day(ambient.r, ambient.g, ambient.b);
  if (!hasSun || !(glm::length(sunDirection) > 1e-6f)) return {day, glm::vec3(0.0f)};
  // How squarely the sun meets flat ground; a sun low on the horizon (or below it) is
  // taken as one a little above, so the ground in its light keeps its brightness.
  const float onGround = std::max(-glm::normalize(sunDirection).y, 0.25f);
  return {day * (kSunlitGround * kShadeShare), day * sunColor * (kSunlitGround * (1.0f - kShadeShare) / onGround)};
}

std::array<glm::vec3, 4> ViewOnGround(const glm::mat4& viewProj, float height, float reach) {
  const glm::mat4 inverse = glm::inverse(viewProj);
  auto unproject = [&](float x, float y, float z) {
    const glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
    return glm::vec3(p) / p.w;
  };
  const std::array<glm::vec2, 4> corners{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)};
  std::array<glm::vec3, 4> out{};
  for (size_t i = 0; i < corners.size(); ++i) {
    const glm::vec3 from = unproject(corners[i].x, corners[i].y, -1.0f);
    const glm::vec3 to = unproject(corners[i].x, corners[i].y, 1.0f);
    const glm::vec3 along = glm::normalize(to - from);
    float distance = reach;
    if (along.y < -1e-4f) distance = std::clamp((height - from.y) / along.y, 0.0f, reach);
    out[i] = from + along * distance;
  }
  return out;
}

ShadowView FitShadowView(const glm::mat4& viewProj, const glm::vec3& sunDirection, int mapSize,
                         float casterHeight, float casterReach, float reach) {
  const glm::vec3 down = glm::normalize(sunDirection);
  const glm::vec3 up = std::abs(down.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // A turn only: the map's texels are laid out in the sun's own axes, fixed to the world.
  const glm::mat4 sunView = glm::lookAt(glm::vec3(0.0f), down, up);

  glm::vec3 low(1e30f), high(-1e30f);
  for (float h : {0.0f, casterHeight})
    for (const glm::vec3& p : ViewOnGround(viewProj, h, reach)) {
      const glm::vec3 s(sunView * glm::vec4(p, 1.0f));
      low = glm::min(low, s);
      high = glm::max(high, s);
    }
  const float size = static_cast<float>(std::max(mapSize, 1));
  // The square's side in whole units with a unit to spare all round, so that it stays
  // the same while the camera only moves, and its centre on whole texels.
  const float side = std::ceil(std::max(high.x - low.x, high.y - low.y)) + 2.0f;
  const float texel = side / size;
  const float cx = std::floor((low.x + high.x) * 0.5f / texel) * texel;
  const float cy = std::floor((low.y + high.y) * 0.5f / texel) * texel;
  const float half = side * 0.5f;
  // The sun looks along -z: nearer the sun is higher z. Casters up to `casterReach`
  // towards the sun from the highest point seen are kept.
  const glm::mat4 projection = glm::ortho(cx - half, cx + half, cy - half, cy + half, -(high.z + casterReach),
                                          -(low.z - 1.0f));
  return {projection * sunView, texel};
}

bool MayShadeView(const ViewFrustum& view, const glm::mat4& model, const glm::vec3& sunDirection) {
  if (view.MayShow(model)) return true;
  const glm::vec3 centre(model[3]);
  if (!(sunDirection.y < 0) || !(centre.y > 0)) return false;
  // Where the sun's ray through the centre meets the ground, and half way there.
  const glm::vec3 toGround = sunDirection * (centre.y / -sunDirection.y);
  return view.MayShow(glm::translate(glm::mat4(1.0f), toGround) * model) ||
         view.MayShow(glm::translate(glm::mat4(1.0f), toGround * 0.5f) * model);
}

}  // namespace dvapp
