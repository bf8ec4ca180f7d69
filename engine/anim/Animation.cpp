/*
 * Runs several named clips on one object, each as a state with its own position, weight and fade.
 * Play, CrossFade, Blend and Stop only set those values; LateUpdate then moves them on through
 * Advance and hands the result to ApplyPoses. Advance splits a frame at each event, clip end and
 * fade end, so these take effect in time order whatever the frame's length. Event handlers run in
 * the middle of that walk and may change or remove this component, so its life is checked again
 * after each one.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimReports.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace engine {
using anim_detail::HasReceiver;
using anim_detail::kMaxStepsPerFrame;
using anim_detail::Quoted;

AnimationState* Animation::AddClip(AnimationClipPtr newClip, std::string name) {
  if (!newClip) return nullptr;
  // Replacing a clip may free the old one, and allClips_ holds bare pointers to the states' clips.
  // The flag makes AllClips rebuild the list before it is next used.
  clipsChanged_ = true;
  poses_.Invalidate();
  if (name.empty()) name = newClip->name;
  if (AnimationState* state = GetState(name)) {
    // The position and fade belong to the old clip, so they are cleared before the new one moves
    // in.
    Halt(*state);
    state->clip_ = std::move(newClip);
    state->wrapMode = state->clip_->wrapMode;
    return state;
  }
  // Each state has its own allocation, so a pointer handed out here stays good when the vector
  // grows.
  states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(newClip)));
  return states_.back().get();
}

bool Animation::AddClips(std::string_view fileName) {
  auto clips = AnimationAssets::LoadClips(fileName);
  if (!clips) return false;
  for (auto& c : *clips) AddClip(c);
  return true;
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& state : states_)
    if (state->name() == name) return state.get();
  return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
  return const_cast<Animation*>(this)->GetState(name);
}

void Animation::Halt(AnimationState& state) {
  state.enabled_ = false;
  state.weight_ = state.targetWeight_ = state.fadeRate_ = 0;
  state.track_.Restart(0);
}

void Animation::Enable(AnimationState& state) {
  if (state.enabled_) return;
  state.enabled_ = true;
  state.weight_ = 0;
  // It starts where it stands, with the events there still to come.
  state.track_.Restart(state.track_.position());
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) {
    ReportOnce("clip " + std::string(name),
               "anim: no clip " + Quoted(name) + " to play on " + Quoted(gameObject().name()));
    return false;
  }
  // Only states of the same layer give way; other layers play on.
  for (auto& state : states_)
    if (state.get() != target && state->layer == target->layer && state->enabled_) Halt(*state);
  Enable(*target);
  target->weight_ = target->targetWeight_ = 1;
  target->fadeRate_ = 0;
  return true;
}

// The default clip is added under its own name on first use. If a state of that name is already
// there, that state plays, whatever clip it holds.
bool Animation::Play() {
  if (!clip) return false;
  if (!GetState(clip->name)) AddClip(clip);
  return Play(clip->name);
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
  if (fadeLength <= 0) return Play(name);
  AnimationState* target = GetState(name);
  if (!target) {
    ReportOnce("clip " + std::string(name),
               "anim: no clip " + Quoted(name) + " to fade to on " + Quoted(gameObject().name()));
    return false;
  }
  // Weight change per second for a full fade from 0 to 1. With a fadeLength of 0.5 the rate is 2,
  // so a state standing at 0.4 is gone after 0.2 seconds.
  const float rate = 1.0f / fadeLength;
  for (auto& state : states_) {
    if (state.get() == target || state->layer != target->layer || !state->enabled_) continue;
    state->targetWeight_ = 0;
    state->fadeRate_ = rate;
    // A weight already at its target makes no FadeEnd in Advance, so a state at 0 has to be
    // stopped here or it would stay enabled.
    if (state->weight_ <= 0) Halt(*state);
  }
  Enable(*target);
  target->targetWeight_ = 1;
  target->fadeRate_ = rate;
  return true;
}

bool Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
  AnimationState* target = GetState(name);
  if (!target) {
    ReportOnce("clip " + std::string(name),
               "anim: no clip " + Quoted(name) + " to blend on " + Quoted(gameObject().name()));
    return false;
  }
  Enable(*target);
  target->targetWeight_ = std::max(0.0f, targetWeight);
  if (fadeLength <= 0) {
    target->weight_ = target->targetWeight_;
    target->fadeRate_ = 0;
  } else {
    // Unlike in CrossFade, the rate follows from the distance, so the fade takes the whole
    // fadeLength: from 0.2 to 1 in 0.4 seconds gives a rate of 2.
    target->fadeRate_ = std::fabs(target->targetWeight_ - target->weight_) / fadeLength;
  }
  return true;
}

void Animation::Stop() {
  for (auto& state : states_) Halt(*state);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* state = GetState(name)) Halt(*state);
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* state = GetState(name);
  return state && state->enabled_;
}

void Animation::Sample() {
  // Stopped states are recorded too, with enabled false, in the order they were added.
  sampled_.clear();
  for (const auto& state : states_)
    sampled_.push_back({state->name(), state->normalizedTime(), state->weight_, state->enabled_});
  ApplyPoses();
}

const std::vector<const AnimationClip*>& Animation::AllClips() {
  if (clipsChanged_) {
    allClips_.clear();
    for (const auto& state : states_) allClips_.push_back(&state->clip());
    clipsChanged_ = false;
  }
  return allClips_;
}

bool Animation::PosesJoints(std::string_view stateName) {
  const AnimationState* state = GetState(stateName);
  if (!state || state->clip().poses.empty()) return false;
  // A separate PoseBlend asks the question, so poses_ keeps what it has worked out for the full
  // clip list.
  PoseBlend probe;
  return probe.HasJoints(gameObject(), {&state->clip()});
}

void Animation::ApplyPoses() {
  const std::vector<const AnimationClip*>& clips = AllClips();
  if (!poses_.HasJoints(gameObject(), clips)) return;
  playing_.clear();
  for (const auto& state : states_) {
    if (!state->enabled_ || !(state->weight_ > 0) || state->clip().poses.empty()) continue;
    // The position counts whole passes: at 2.25 a looping clip shows 0.25, while any other wrap
    // mode is clamped to 1.
    const double at = state->track_.position();
    // A looping clip starts over at each whole pass; the others hold their end.
    const float time = EffectiveWrap(*state) == WrapMode::Loop
                           ? static_cast<float>(at - std::floor(at))
                           : static_cast<float>(std::clamp(at, 0.0, 1.0));
    playing_.push_back({&state->clip(), time, state->weight_, state->layer});
  }
  poses_.Apply(gameObject(), clips, playing_);
  posed_ = !playing_.empty();
}

void Animation::OnEnable() {
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::LateUpdate() {
  // With game time stopped nothing moves, and the joints keep the pose they have.
  if (Time::deltaTime <= 0) return;
  if (!isPlaying()) {
    // Back to the rest pose once, when the last clip stopped.
    if (posed_) ApplyPoses();
    return;
  }
  // Comes after the rest-pose step above, so a model whose clips have stopped goes back to rest
  // even while unseen.
  if (cullingType == AnimationCullingType::BasedOnRenderers && Culled()) return;
  const Ref<Animation> self(this);
  Advance(Time::deltaTime);
  // An event's handler may have removed this component or hidden its object.
  if (self.Get() != this || !isActiveAndEnabled() || gameObject().IsDestroyQueued()) return;
  ApplyPoses();
}

bool Animation::Culled() const {
  return !gameObject().AnyComponentInChildren<Renderer>([](const Renderer& r) { return r.IsSeen(); });
}

// The state's own mode wins, then the component's, then Once.
WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
  if (state.wrapMode != WrapMode::Default) return state.wrapMode;
  return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

void Animation::FireEvent(const AnimationState& state, const ClipTrack::EventKey& key) {
  const AnimationEvent& event = state.clip().events[static_cast<size_t>(key.index)];
  GameObject& object = gameObject();
  if (!HasReceiver(object, event.functionName)) {
    ReportOnce("event " + event.functionName, "anim: event " + Quoted(event.functionName) + " of clip " +
                                                  Quoted(state.clip().name) + " on " + Quoted(object.name()) +
                                                  " has no receiver");
    return;
  }
  // The clip may be replaced by the handler; the event is copied first.
  const std::string function = event.functionName;
  const std::any argument = event.argument;
  object.SendMessage(function, argument);
}

// Each round finds the earliest happening among the enabled states, moves all of them by that much
// time and then handles it. For a clip of length 2 at speed 1 the rate is 0.5 per second: standing
// at 0.50 with an event at 0.52, it fires 0.04 seconds into the frame, and a frame of 0.1 goes on
// with 0.06 left.
void Animation::Advance(float seconds) {
  const Ref<Animation> self(this);
  enum class Kind { None, Event, End, FadeEnd };  // at one moment: events, then a clip's end, then fades
  struct Happening {
    double seconds = 0;
    Kind kind = Kind::None;
    size_t state = 0;
    ClipTrack::EventKey key{};
    Happening(double s, Kind k = Kind::None, size_t i = 0, ClipTrack::EventKey e = {})
        : seconds(s), kind(k), state(i), key(e) {}
  };
  double remaining = seconds;
  for (int steps = 0; remaining > 0; ++steps) {
    // A happening at distance 0 uses up no time, so remaining alone can't be relied on to end the
    // loop.
    if (steps == kMaxStepsPerFrame) {
      ReportOnce("steps", "anim: " + Quoted(gameObject().name()) + " had more than " +
                              std::to_string(kMaxStepsPerFrame) + " events in one frame; the rest of the frame is "
                              "dropped");
      break;
    }
    // Share of the clip passed per second. A negative speed counts as 0, so such a state stands
    // still.
    auto rate = [](const AnimationState& s) { return std::max(0.0, static_cast<double>(s.speed) / s.length()); };
    Happening best(remaining);
    auto consider = [&best](const Happening& h) {
      // On a tie the lower Kind wins, so an event at a clip's very end fires before the clip is
      // halted. None stands for the frame's end and gives way to anything at the same moment.
      if (h.seconds < best.seconds || (h.seconds == best.seconds && (best.kind == Kind::None || h.kind < best.kind)))
        best = h;
    };
    for (size_t i = 0; i < states_.size(); ++i) {
      const AnimationState& s = *states_[i];
      if (!s.enabled_) continue;
      const double r = rate(s);
      const WrapMode wrap = EffectiveWrap(s);
      const double at = s.track_.position();
      if (r > 0) {
        if (auto key = s.track_.NextEvent(s.clip(), wrap == WrapMode::Loop))
          consider(Happening(std::max(0.0, (key->position - at) / r), Kind::Event, i, *key));
        if (wrap == WrapMode::Once) consider(Happening(std::max(0.0, (1.0 - at) / r), Kind::End, i));
      }
      if (s.weight_ != s.targetWeight_ && s.fadeRate_ > 0)
        consider(Happening(std::fabs(s.targetWeight_ - s.weight_) / s.fadeRate_, Kind::FadeEnd, i));
    }

    for (auto& state : states_) {
      AnimationState& s = *state;
      if (!s.enabled_) continue;
      s.track_.MoveTo(s.track_.position() + best.seconds * rate(s));
      if (s.weight_ != s.targetWeight_) {
        const float step = static_cast<float>(best.seconds) * s.fadeRate_;
        s.weight_ = s.weight_ < s.targetWeight_ ? std::min(s.targetWeight_, s.weight_ + step)
                                                : std::max(s.targetWeight_, s.weight_ - step);
      }
    }
    remaining -= best.seconds;
    if (best.kind == Kind::None) break;

    AnimationState& s = *states_[best.state];
    switch (best.kind) {
      case Kind::Event:
        // Rounding may leave the position a hair short of the event, so it is lifted to it. The
        // key is marked before the handler runs, so that the next round looks past it.
        s.track_.MoveTo(std::max(s.track_.position(), best.key.position));
        s.track_.MarkFired(best.key);
        FireEvent(s, best.key);
        // The order matters: self is tested first, because the other calls need this component to
        // exist still.
        if (self.Get() != this || !isActiveAndEnabled() || gameObject().IsDestroyQueued()) return;
        break;
      case Kind::End:
        Halt(s);
        break;
      case Kind::FadeEnd:
        s.weight_ = s.targetWeight_;
        // A state faded out to 0 stops and rewinds; one that reached a higher weight plays on.
        if (s.targetWeight_ <= 0) Halt(s);
        break;
      case Kind::None:
        break;
    }
  }
}

// Keys start with their kind, so a clip and an event of the same name are reported apart. Play,
// CrossFade and Blend share the clip key, so an unknown name is logged once among the three.
void Animation::ReportOnce(const std::string& key, const std::string& line) {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(key);
  Log::Warning(line);
}

}  // namespace engine
