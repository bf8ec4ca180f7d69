#pragma once
// An animator controller as loaded from its file: parameters, and layers of
// states with the transitions between them. Immutable once loaded and shared by
// every Animator that plays it; each Animator keeps its own parameter values and
// playing states.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = 0;  // index into AnimatorController::parameters
  float threshold = 0;
};

struct AnimatorStateTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index in the layer, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  // Below 1: the point of every pass (0.75 of each pass); from 1 on: that point
  // once, and any time after it.
  float exitTime = 0;
  float duration = 0;  // seconds of cross-fade
  // An any-state transition to the state already playing restarts it.
  bool canTransitionToSelf = true;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // none: an empty state one second long
  float speed = 1;
  bool loop() const { return clip && clip->wrapMode == WrapMode::Loop; }
  float length() const { return clip ? clip->length : 1.0f; }
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> transitions;  // any-state ones are tried first, then in file order
  int FindState(std::string_view stateName) const;   // -1 when absent
};

struct AnimatorController {
  std::string name;               // as asked for, e.g. "ui/WindowOnOff"
  std::filesystem::path source;   // the file it came from
  std::vector<AnimationClipPtr> clips;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  int FindParameter(std::string_view parameterName) const;  // -1 when absent
  int FindLayer(std::string_view layerName) const;          // -1 when absent
  AnimationClipPtr FindClip(std::string_view clipName) const;
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
