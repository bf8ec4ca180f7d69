/*
 * Combines the canvas groups on an object and above it: alphas multiply, while interactable and
 * blocksRaycasts must hold in every group counted. The static queries share one upward walk.
 * Enabling or disabling a group, or changing what decides whether controls answer, refreshes the
 * selectables below it.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {
// Calls `apply` for every enabled group from `object` upward, until one ignores its parents.
template <class Apply>
void ForGroupsAbove(const GameObject& object, Apply apply) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      apply(*g);
      // The other groups on this object still count; only the parents are cut off. With alpha 0.5
      // here and 0.8 on the parent, AlphaAt gives 0.4, or 0.5 if this group ignores its parents.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

// A stored NaN would spread through the product in AlphaAt, so it becomes 0.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : Clamp01(alpha); }

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  RefreshControls();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignoreParentGroups_ == ignore) return;
  ignoreParentGroups_ = ignore;
  RefreshControls();
}

void CanvasGroup::OnEnable() { RefreshControls(); }
void CanvasGroup::OnDisable() { RefreshControls(); }

void CanvasGroup::RefreshControls() {
  for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(true)) s->RefreshState();
}

float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1.0f;
  ForGroupsAbove(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool interactable = true;
  ForGroupsAbove(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable(); });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool blocks = true;
  ForGroupsAbove(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts(); });
  return blocks;
}

}  // namespace engine
