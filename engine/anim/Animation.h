#pragma once
// The clip player: clips by name, each a state with its own speed, layer, wrap
// mode and time; play, cross-fade and stop by name; set a clip's time and sample
// it. The clips' events call handlers by name on this object
// (GameObject::SendMessage), for every state that plays, also while it fades out.
//
// It advances in its own LateUpdate by the frame's scaled game time, in time
// order within the frame as the Animator does (see Animator.h): each event once
// per pass over its time, also across a long frame. Hiding its object stops
// every clip; showing it again plays the default clip when playAutomatically.
//
// Each frame it advances, it puts the playing clips' poses on the joints of the
// model below it (PoseBlend), blended by the states' weights through their fades;
// once nothing plays, the joints go back to their rest pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/PoseBlend.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimationCullingType {
  AlwaysAnimate,     // advances, and fires events, also when nothing of it is seen
  BasedOnRenderers,  // stands still while the main camera sees no renderer on its object or below
};

// What Sample() saw: where each clip stood and how strongly it showed.
struct SampledClip {
  std::string name;
  float normalizedTime = 0;
  float weight = 0;
  bool enabled = false;
};

class Animation final : public Behaviour {
 public:
  AnimationClipPtr clip;  // the default clip, for Play() and playAutomatically
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // for clips of wrap mode Default; Once when this is Default too
  AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;

  // Adds a state for the clip (named after it unless a name is given). A state of
  // that name already there takes the new clip and stops.
  AnimationState* AddClip(AnimationClipPtr clip, std::string name = {});
  // Adds every clip of a clip table in assets/anim/ (AnimationAssets::LoadClips);
  // false, with the reason logged, when the file is missing or malformed.
  bool AddClips(std::string_view fileName);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  AnimationState* GetState(std::string_view name);
  const AnimationState* GetState(std::string_view name) const;
  AnimationState* operator[](std::string_view name) { return GetState(name); }

  // Plays the state at full weight at once and stops the others of its layer. A
  // state that already plays goes on from where it is. False for an unknown name.
  bool Play(std::string_view name);
  bool Play();  // the default clip
  // Fades the state in over fadeLength seconds and the others of its layer out;
  // the other layers play on. A state that already plays goes on from where it is.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  // Moves the state's weight to targetWeight over fadeLength seconds (at once for
  // 0 or less), starting it where it stands; the other states keep playing.
  bool Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
  // Stopping rewinds to the start.
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Takes the pose at the states' current times without moving them and without
  // firing events (the app draws from it), and puts it on the joints.
  void Sample();
  // Whether the clip of that state has poses for a joint of this model.
  bool PosesJoints(std::string_view stateName);
  const std::vector<SampledClip>& sampled() const { return sampled_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  WrapMode EffectiveWrap(const AnimationState& state) const;
  void Advance(float seconds);
  bool Culled() const;
  static void Halt(AnimationState& state);
  static void Enable(AnimationState& state);
  void FireEvent(const AnimationState& state, const ClipTrack::EventKey& key);
  void ReportOnce(const std::string& key, const std::string& line);
  void ApplyPoses();
  const std::vector<const AnimationClip*>& AllClips();

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<SampledClip> sampled_;
  std::vector<std::string> reported_;
  PoseBlend poses_;
  std::vector<const AnimationClip*> allClips_;
  std::vector<PoseBlend::Playing> playing_;
  bool clipsChanged_ = true;
  bool posed_ = false;  // the joints stand off their rest pose
};

}  // namespace engine
