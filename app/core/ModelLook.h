#pragma once
// How a model looks, measured without a display: its shapes rasterised on the CPU
// in a fixed orthographic view (from above and in front, as the game's camera sees
// the field, the model turned a little to show its side), lit by one fixed light,
// scaled so that every model comes out the same height. The picture gives the
// silhouette (which pixels the model covers) and its mean colour, from which two
// looks are compared: the overlap of their silhouettes (intersection over union)
// and the difference of their colours (CIELAB, delta E of 1976).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"

namespace dvapp {

struct LookPicture {
  int size = 0;                   // square, size x size pixels
  std::vector<uint8_t> covered;   // 1 where the model shows
  std::vector<engine::Color> rgb;  // the lit colour where it shows
  engine::Color mean;             // the mean lit colour of what shows
  int CoveredCount() const;
};

// An instance of the model at the origin turned by `yawDegrees`, with its behaviours
// (a creature's controller and the like) switched off before they first run, all but
// its clip player: a model to look at. nullptr for no model.
engine::GameObject* InstantiateStill(const engine::ModelPtr& model, float yawDegrees = 0);

// The view's turn of the model about the vertical: a character faces -z, the
// creatures and pets +z; each is turned to show its face and a side.
float GalleryYawOf(std::string_view resourcePath);

// How a look is scaled into its square: every model the same height (to compare
// models), or each model as large as fits whole (an icon).
enum class LookFit { SameHeight, Whole };

// The shapes of every shown mesh renderer on `instance` and below (a model's parts
// on their joints as posed now, or a plain shape), turned by `yawDegrees` about the
// instance's origin, `size` pixels square.
LookPicture RenderLook(const engine::GameObject& instance, float yawDegrees = 0, int size = 128,
                       LookFit fit = LookFit::SameHeight);

// Several instances where they stand in the world, seen in the same view: no
// fitting, `centre` (a point of the world) at the middle of a `width` x `height`
// raster and `unitsAcross` world units from its left edge to its right. Each pixel
// tells which of the instances shows there (its index, -1 for none) in what colour.
struct ViewPicture {
  int width = 0, height = 0;
  std::vector<int> owner;
  std::vector<engine::Color> rgb;
};
ViewPicture RenderView(std::span<const engine::GameObject* const> instances, const engine::Vector3& centre,
                       float unitsAcross, int width, int height);

// Intersection over union of the two silhouettes (1: the same; 0 for two empty ones).
float SilhouetteIoU(const LookPicture& a, const LookPicture& b);

// CIELAB of an sRGB colour (D65), and the distance of two colours there.
engine::Vector3 Lab(const engine::Color& rgb);
float DeltaE(const engine::Color& a, const engine::Color& b);

}  // namespace dvapp
