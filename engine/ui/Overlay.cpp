/*
 * Keeps the labels in one list shared by the whole program and created on first use. labels()
 * returns that list itself, so a later Label or Clear changes what its caller sees.
 */
#include "engine/ui/Overlay.h"

#include <utility>

#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
std::vector<OverlayLabel>& Labels() {
  static std::vector<OverlayLabel> labels;
  return labels;
}
}  // namespace

void Overlay::Label(const Rect& rect, std::string text, int fontSize, const Color& color, TextAnchor alignment) {
  EventSystem::current();  // it empties the list at every frame start
  Labels().push_back({rect, std::move(text), fontSize, color, alignment});
}

const std::vector<OverlayLabel>& Overlay::labels() { return Labels(); }
void Overlay::Clear() { Labels().clear(); }

}  // namespace engine
