#pragma once
// The sun and its shadow. The scene's ambient colour is the colour of the day's light
// (the game fades it from day to night, and sets its own for the cave and the fever
// zone): the sun takes its tint from it, so the picture keeps that colour, while the
// sun's direction gives shapes a lit side and a shaded one. Whatever stands between
// the sun and a surface shades it: a depth picture seen from the sun (the shadow map)
// covers the ground the camera sees, and every surface the camera draws looks it up.
#include <array>

#include "app/core/DrawBatches.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace dvapp {

// What the lit shader adds up: the light every surface gets, and the sun's on a surface
// that faces it squarely.
struct SunTerms {
  glm::vec3 ambient{0.0f};
  glm::vec3 sun{0.0f};
};

// Of the light on flat ground in the sun, the share that reaches it in shadow too.
inline constexpr float kShadeShare = 0.55f;
// Flat ground in the sun shows the day's light a little brighter than itself.
inline constexpr float kSunlitGround = 1.25f;

// The terms for the day's light `ambient` and a sun of `sunColor` (its colour times its
// intensity) shining along `sunDirection`: flat ground in the sun gets kSunlitGround times
// the day's light (times the sun's own colour), in shadow kShadeShare of that. Without a
// sun the ambient colour lights everything alone, as it is.
SunTerms SplitDayLight(const engine::Color& ambient, bool hasSun, const glm::vec3& sunColor,
                       const glm::vec3& sunDirection);

// Where a camera's view meets level ground at `height`: the four corners of the picture
// (bottom left, bottom right, top right, top left), each ray cut off at `reach` from the
// eye where it would meet the ground farther off or never.
std::array<glm::vec3, 4> ViewOnGround(const glm::mat4& viewProj, float height, float reach);

// The sun's view for the shadow map of one camera's picture.
struct ShadowView {
  glm::mat4 viewProj{1.0f};  // world to the map's clip space
  float texelSize = 0;       // world units across one texel of the map
};

// A view along `sunDirection` of everything the camera `viewProj` sees on the ground
// and up to `casterHeight` above it, in a square map of `mapSize` texels, and of what
// stands up to `casterReach` towards the sun from there (whose shadows fall into it).
// The map's texels keep their place on the ground while the camera moves, so shadow
// edges do not crawl as the player walks.
ShadowView FitShadowView(const glm::mat4& viewProj, const glm::vec3& sunDirection, int mapSize,
                         float casterHeight, float casterReach, float reach);

// Whether the unit cube under `model` may shade something `view` shows: it, its shadow
// on the ground along `sunDirection`, or the stretch between lies in the view. A shadow
// map needs no caster that fails this, however much of its square it covers.
bool MayShadeView(const ViewFrustum& view, const glm::mat4& model, const glm::vec3& sunDirection);

}  // namespace dvapp
