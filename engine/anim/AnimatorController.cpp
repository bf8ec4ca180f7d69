/*
 * Looks up states, parameters, layers and clips by walking their vectors in order, so the first of
 * two equal names is the one found.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorControllerLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

// Each clip pointer is dereferenced unchecked, so clips must hold no null entry.
AnimationClipPtr AnimatorController::FindClip(std::string_view clipName) const {
  for (const auto& clip : clips)
    if (clip->name == clipName) return clip;
  return nullptr;
}

}  // namespace engine
