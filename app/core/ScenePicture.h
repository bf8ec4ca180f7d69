#pragma once
// Small scenes painted into pictures: a square of ground of one colour with several
// models standing on it where they are placed and turned, seen from above and in
// front as the game's camera sees the field, lit by the sun, or by night (darker,
// bluish, the fog's dark closing in round the edges). The intro's pages and the
// level cards take their pictures from the scenes named here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"

namespace dvapp {

struct SceneModel {
  std::string model;          // a model's resource path ("NaturalOBJ/Tree_Big")
  engine::Vector3 position;   // on the ground, in world units; +z is toward the eye
  float yaw = 0;              // turn about the vertical, degrees
  float scale = 1;
};

// A flat pool in the ground (water, lava), a box as the field's pools are.
struct ScenePool {
  engine::Vector3 position;
  float width = 1, depth = 1;
  engine::Color color;
};

struct Scene {
  engine::Color ground;
  std::vector<SceneModel> models;
  bool night = false;
  float unitsAcross = 15;       // world units from the picture's left edge to its right
  engine::Vector3 centre{0, 1.4f, 0};  // the point at the picture's middle
  std::vector<ScenePool> pools;
};

struct ScenePainting {
  engine::PicturePtr picture;   // RGBA8, opaque
  std::vector<float> shares;    // of each model, the share of the picture it covers
  std::vector<std::string> missing;  // models that could not be loaded
};

// Paints `scene` into a `width` x `height` picture.
ScenePainting PaintScene(const Scene& scene, int width, int height);

// The scenes the interface names: "intro-0" to "intro-7" (one per picture group of
// the intro, each showing what its page says) and "level-Forest", "level-Desert",
// "level-Winter" and "level-Lava" (each landscape with a few of its
// natural objects and one of its animals), and "card-Easy", "card-Forest",
// "card-Desert", "card-Winter" and "card-Lava" (the new-game window's upright cards).
// nullopt for another name.
std::optional<Scene> NamedScene(std::string_view name);
std::vector<std::string> SceneNames();

}  // namespace dvapp
