#pragma once
// The animator: plays an animator controller (a data file in assets/anim/) on its
// object. Each layer plays one state at a time and moves to another by the
// controller's transitions (parameters set by the game, exit times) or by Play
// and CrossFade; the clips' events call handlers by name on this object
// (GameObject::SendMessage).
//
// It advances in its own LateUpdate by the frame's scaled game time, so it
// stands still at time scale 0 and while its object is hidden; it is not
// visited before its Start. Within one frame, however large, everything
// happens in time order: each event fires once per pass over its time, several
// loops fire each loop's events in turn, and a transition whose exit time falls
// inside the frame starts at that moment, the rest of the frame going to the
// next state. An event may change the animator (parameters, Play, hiding the
// object); what follows in that frame sees the change.
//
// Hiding the object puts the animator back as a fresh one: every layer in its
// default state from the start, every parameter at its default. So a clip that
// starts a shown object plays at every showing, and a trigger set in OnEnable
// is kept.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipTrack.h"
#include "engine/anim/PoseBlend.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorCullingMode {
  AlwaysAnimate,   // advances, and fires events, also when nothing of it is seen
  CullCompletely,  // stands still while no renderer on its object or below is visible
};

// A layer's state as the game reads it.
struct AnimatorStateInfo {
  std::string name;  // empty while the layer plays nothing
  std::string layerName;
  float normalizedTime = 0;  // passes through the clip: 2.5 is halfway through the third
  float length = 0;          // seconds of one pass at speed 1
  float speed = 1;
  bool loop = false;
  // The state's name, or "Layer.State".
  bool IsName(std::string_view stateName) const;
};

class Animator final : public Behaviour {
 public:
  float speed = 1;  // multiplies every layer's playing speed; 0 or less stands still
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

  // Loads the controller of that name from the assets (AnimationAssets). On a
  // missing or malformed file the reason is logged and the animator is left idle.
  bool SetController(std::string_view name);
  // nullptr: idle. Starts the controller afresh.
  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }

  // Parameters by name. A name the controller lacks, or of another type, is
  // reported once per name and otherwise ignored (getters answer the default).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // Switches the layer to the state at once ("State" or "Layer.State"; layer -1:
  // the first layer that has it). With kKeepTime a state that already plays goes
  // on where it is; otherwise it starts at normalizedTime.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  // Fades from the layer's state to the named one over `duration` seconds; other
  // layers are left alone. The state the layer already plays or fades to goes on
  // as it is, so asking every frame is harmless. A fade under way is cut short:
  // its target becomes the state faded from.
  void CrossFade(std::string_view stateName, float duration, int layer = -1);

  // During a transition the current state is the one faded from, the next state
  // the one faded to.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  int layerCount() const;
  int GetLayerIndex(std::string_view layerName) const;
  // Weights say how strongly a layer's pose shows over the ones below; the base
  // layer always shows fully. They do not change when events fire.
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  bool HasState(int layer, std::string_view stateName) const;

  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Track {
    int state = -1;
    ClipTrack clip;
    // Exit times from here on are still to come (this point too when inclusive):
    // a point passed while its conditions did not hold is gone.
    double exitFrom = 0;
    bool exitInclusive = true;
  };
  struct LayerRun {
    Track current;
    Track next;
    bool inTransition = false;
    float elapsed = 0;
    float duration = 0;
    float weight = 1;
  };
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  void Restart();
  void Advance(float seconds);
  bool Culled() const;
  const AnimatorState& StateOf(int layer, const Track& track) const;
  int ResolveState(std::string_view stateName, int& layer) const;
  void StartState(Track& track, int state, double position);
  void TakeTransition(int layer, const AnimatorStateTransition& transition);
  bool ConditionsHold(const AnimatorStateTransition& transition) const;
  bool TakeLevelTransition(int layer);
  std::optional<double> NextExitPoint(const Track& track, const AnimatorStateTransition& transition) const;
  void FireEvent(const AnimatorState& state, const ClipTrack::EventKey& key);
  const Value* Parameter(std::string_view name, AnimatorControllerParameterType type, const char* use) const;
  Value* Parameter(std::string_view name, AnimatorControllerParameterType type, const char* use);
  void ReportOnce(const std::string& key, const std::string& line) const;
  AnimatorStateInfo Info(int layer, const Track& track) const;
  void ApplyPoses();

  AnimatorControllerPtr controller_;
  std::vector<LayerRun> layers_;
  // The joints the states' clips pose (see Animation.h).
  PoseBlend poses_;
  std::vector<const AnimationClip*> poseClips_;
  std::vector<PoseBlend::Playing> playing_;
  std::vector<Value> values_;
  mutable std::vector<std::string> reported_;
};

}  // namespace engine
