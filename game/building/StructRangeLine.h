#pragma once
// The sphere that shows a structure's range for a moment: full colour for its
// life time, then it fades out and hides itself. Shown again, it starts over.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

namespace dv {

class StructRangeLine : public engine::Behaviour {
 public:
  engine::Material* material = nullptr;  // the sphere's own material; its renderer's when unset
  engine::Color oriColor{1, 1, 1, 0.5f};
  engine::Color fadeColor{1, 1, 1, 0};
  float lifeTime = 1.5f;
  float fadeSpeed = 12;
  engine::Seconds delay01Sec{0.1f};

  void OnEnable() override;

 private:
  engine::Routine FadeOut();
};

}  // namespace dv
