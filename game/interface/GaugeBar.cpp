/*
 * Finds the gauge's parts once by child path, so renaming a child in the scene breaks its link. A
 * part not found leaves its pointer null, which BoingAniPlay checks for the animator.
 */
#include "game/interface/GaugeBar.h"

namespace dv {

void GaugeBar::Awake() {
  if (engine::Transform* bar = transform().Find("BackFrame/Bar")) gaugeBar = bar->gameObject().GetComponent<engine::Image>();
  if (engine::Transform* text = transform().Find("GaugeText")) gaugeText = text->gameObject().GetComponent<engine::Text>();
  if (engine::Transform* frame = transform().Find("BackFrame")) barAni = frame->gameObject().GetComponent<engine::Animator>();
  if (engine::Transform* icon = transform().Find("DangerIcon")) {
    dangerIcon = &icon->gameObject();
    dangerIcon->SetActive(false);
  }
}

void GaugeBar::BoingAniPlay() {
  if (barAni) barAni->SetTrigger("Boing");
}

}  // namespace dv
