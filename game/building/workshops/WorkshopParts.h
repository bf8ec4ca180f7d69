#pragma once
// What the workshops' windows (bank, laboratory, purifier) do alike to their
// interface parts: showing and hiding them, their texts, the selection frame, the
// make button beside its greyed twin, and the least of a product's counts.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace dv::workshop {

inline void SetShown(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* shown = object.Get()) shown->SetActive(show);
}
inline void SetShown(const engine::Ref<engine::Text>& text, bool show) {
  if (engine::Text* shown = text.Get()) shown->gameObject().SetActive(show);
}
inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* shown = text.Get()) shown->text = value;
}
// The selection frame onto `slot`, or hidden without one.
inline void MoveFrame(engine::Image* frame, const engine::Component* slot) {
  if (!frame) return;
  if (slot) frame->transform().SetPosition(slot->transform().position());
  frame->gameObject().SetActive(slot != nullptr);
}
// The make button while `able`, its greyed twin otherwise.
inline void ShowMakeButton(const engine::Ref<engine::GameObject>& make, const engine::Ref<engine::GameObject>& notMake,
                           bool able) {
  SetShown(make, able);
  SetShown(notMake, !able);
}
// The least of `counts` and of `cap`.
inline int LeastOf(int cap, const std::vector<int>& counts) {
  for (const int count : counts) cap = std::min(cap, count);
  return cap;
}

}  // namespace dv::workshop
