/*
 * OnEnable restores the colour and starts FadeOut, which ends by deactivating its own object, so
 * each activation runs the whole sequence again.
 */
#include "game/building/StructRangeLine.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace dv {

void StructRangeLine::OnEnable() {
  if (!material)
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) material = &renderer->material();
  if (material) material->color = oriColor;
  StartRoutine("FadeOut", FadeOut());
}

engine::Routine StructRangeLine::FadeOut() {
  co_await engine::Seconds{lifeTime};
  float t = oriColor.a;
  while (true) {
    if (t <= 0) {
      if (material) material->color = fadeColor;
      gameObject().SetActive(false);
      co_return;
    }
    if (material) material->color = engine::Lerp(fadeColor, oriColor, t);
    co_await delay01Sec;
    // At 60 frames a second one step takes 0.2 off t, so a start of 0.5 passes zero after three
    // steps.
    t -= engine::Time::deltaTime * fadeSpeed;
  }
}

}  // namespace dv
