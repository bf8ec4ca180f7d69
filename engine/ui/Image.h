#pragma once
// A picture on an interface element: a sprite (or a plain colour when none), and
// for a filled image the part that shows, such as a gauge's bar or a radial timer.
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // fillOrigin takes the values of the enumeration of its fill method.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
  enum class Origin180 { Bottom, Left, Top, Right };
  enum class Origin360 { Bottom, Right, Top, Left };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;

  float fillAmount() const { return fillAmount_; }
  // Kept within [0, 1]; a value that is not a number counts as 0.
  void SetFillAmount(float amount);

  // The part drawn, in the unit square of the rectangle ((0, 0) lower-left, (1, 1)
  // upper-right), as a polygon to be drawn as a fan around its first point; empty
  // when nothing shows. The whole square unless the image is filled.
  std::vector<Vector2> FillPolygon() const;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
