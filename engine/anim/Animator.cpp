/*
 * Runs an animator controller as one state machine per layer and poses the model from the result.
 * LateUpdate gives the frame's seconds to Advance, which steps from one happening to the next (an
 * event, a fade's end, an exit point) so that they come in time order across layers; ApplyPoses
 * then blends the states that are left playing. The parameter setters, Play and CrossFade write
 * the same values_ and layers_ that Advance reads. Event handlers run in the middle of Advance and
 * may swap the controller or destroy the object, so that is checked after each one.
 */
#include "engine/anim/Animator.h"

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

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  // An empty name is the info of no state, which matches nothing, not even an empty query.
  if (name.empty()) return false;
  if (stateName == name) return true;
  // Also accepts the layer-qualified form: layer "Base" and state "Run" match "Base.Run", whose
  // size must be 4 + 1 + 3.
  return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
         stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

// A failed load still replaces the old controller, with none, and the animator then stands idle.
bool Animator::SetController(std::string_view name) {
  AnimatorControllerPtr controller = AnimationAssets::LoadController(name);
  SetController(controller);
  return controller != nullptr;
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  poses_.Invalidate();
  // These are bare pointers into the controller's clips, so they must be rebuilt whenever
  // controller_ changes.
  poseClips_.clear();
  if (controller_)
    for (const auto& clip : controller_->clips) poseClips_.push_back(clip.get());
  // A new controller may lack other names, so each warning may be given once more.
  reported_.clear();
  Restart();
}

// Puts parameters and layers back to the controller's defaults. values_ is filled in the order of
// the controller's parameters and layers_ in that of its layers, and the rest of the code indexes
// both by those positions.
void Animator::Restart() {
  layers_.clear();
  values_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
  for (size_t l = 0; l < controller_->layers.size(); ++l) {
    const auto& layer = controller_->layers[l];
    LayerRun run;
    // The base layer has full weight whatever its data says; SetLayerWeight likewise leaves it
    // alone.
    run.weight = l == 0 ? 1.0f : layer.defaultWeight;
    StartState(run.current, layer.defaultState, 0);
    layers_.push_back(std::move(run));
  }
}

// Disabling loses the current states and parameter values, so enabling begins from the defaults.
void Animator::OnDisable() { Restart(); }

void Animator::LateUpdate() {
  if (!controller_ || Time::deltaTime <= 0 || speed <= 0) return;
  // Culling here stops the clock as well as the posing: no events fire and no transitions are
  // taken meanwhile.
  if (cullingMode == AnimatorCullingMode::CullCompletely && Culled()) return;
  const Ref<Animator> self(this);
  Advance(Time::deltaTime);
  // A handler run by Advance may have destroyed, disabled or emptied this animator. The reference
  // is tested first because the other tests read members.
  if (self.Get() != this || !isActiveAndEnabled() || !controller_) return;
  ApplyPoses();
}

void Animator::ApplyPoses() {
  if (!poses_.HasJoints(gameObject(), poseClips_)) return;
  playing_.clear();
  for (size_t l = 0; l < layers_.size(); ++l) {
    const LayerRun& run = layers_[l];
    const float layerWeight = l == 0 ? 1.0f : std::clamp(run.weight, 0.0f, 1.0f);
    // The share of the incoming state, 0 to 1. With layer weight 0.5 and a fade a quarter done,
    // the current state gets 0.375 and the next 0.125.
    const float fade = run.inTransition && run.duration > 0 ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 0.0f;
    auto add = [&](const Track& track, float weight) {
      if (track.state < 0 || !(weight > 0)) return;
      const AnimatorState& state = StateOf(static_cast<int>(l), track);
      if (!state.clip || state.clip->poses.empty()) return;
      const double at = track.clip.position();
      // Positions count passes and run on past 1: at 2.25 a looping state shows 0.25 of its clip,
      // while one that doesn't loop holds its end at 1.
      const float time = state.loop() ? static_cast<float>(at - std::floor(at)) : static_cast<float>(std::clamp(at, 0.0, 1.0));
      playing_.push_back({state.clip.get(), time, weight, static_cast<int>(l)});
    };
    add(run.current, layerWeight * (1 - fade));
    if (run.inTransition) add(run.next, layerWeight * fade);
  }
  poses_.Apply(gameObject(), poseClips_, playing_);
}

bool Animator::Culled() const {
  // Culled means that no Renderer found in the children reports itself visible.
  return !gameObject().AnyComponentInChildren<Renderer>([](const Renderer& r) { return r.isVisible(); });
}

const AnimatorState& Animator::StateOf(int layer, const Track& track) const {
  return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(track.state)];
}

// Starts the state with its exit points open from the position itself, so an exit lying exactly at
// the start can still be taken.
void Animator::StartState(Track& track, int state, double position) {
  track.state = state;
  track.clip.Restart(position);
  track.exitFrom = position;
  track.exitInclusive = true;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
  using T = AnimatorControllerParameterType;
  // All conditions must hold; a transition without conditions passes.
  for (const auto& c : transition.conditions) {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const T type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      // Int and float parameters live in separate fields, so the type picks which one is compared.
      case AnimatorConditionMode::Greater: holds = type == T::Int ? v.i > c.threshold : v.f > c.threshold; break;
      case AnimatorConditionMode::Less: holds = type == T::Int ? v.i < c.threshold : v.f < c.threshold; break;
      // Equality is for whole numbers: the threshold loses its fraction, so 2.7 compares as 2.
      case AnimatorConditionMode::Equals: holds = v.i == static_cast<int>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: holds = v.i != static_cast<int>(c.threshold); break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::TakeTransition(int layer, const AnimatorStateTransition& transition) {
  // A trigger is used up by the transition it lets through.
  for (const auto& c : transition.conditions)
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Trigger)
      values_[static_cast<size_t>(c.parameter)].b = false;
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  // Without a duration this is a cut: the new state becomes current at once and there is no fade
  // for Advance to finish.
  if (transition.duration <= 0) {
    StartState(run.current, transition.to, 0);
    run.inTransition = false;
    run.next = Track{};
    return;
  }
  StartState(run.next, transition.to, 0);
  run.inTransition = true;
  run.elapsed = 0;
  run.duration = transition.duration;
}

// Transitions that hold as a level rather than at a crossing: conditions alone,
// or an exit time of 1 or more already reached. Tried at the start of a frame
// and when a fade ends; the first that holds is taken.
bool Animator::TakeLevelTransition(int layer) {
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  // A running fade isn't interrupted by another transition; Advance asks again when it ends.
  if (run.inTransition || run.current.state < 0) return false;
  for (const auto& t : controller_->layers[static_cast<size_t>(layer)].transitions) {
    if (t.from == AnimatorStateTransition::kAnyState) {
      // Without this, an any-state transition would restart its own target for as long as its
      // conditions held.
      if (t.to == run.current.state && !t.canTransitionToSelf) continue;
    } else if (t.from != run.current.state) {
      continue;
    }
    // Exit times below 1 recur on each pass and are caught by Advance as they are crossed. From 1
    // on there is a single point, which stays open once reached: an exit time of 1.5 still passes
    // at position 2.
    if (t.hasExitTime && (t.exitTime < 1 || run.current.clip.position() < t.exitTime)) continue;
    if (!ConditionsHold(t)) continue;
    TakeTransition(layer, t);
    return true;
  }
  return false;
}

// Gives the next position at which the exit time falls due, in passes. With exit time 0.25 and
// exitFrom at 2.25, the answer is 2.25 while exitInclusive is set and 3.25 once it isn't.
std::optional<double> Animator::NextExitPoint(const Track& track, const AnimatorStateTransition& t) const {
  const double exit = t.exitTime;
  // Tracks that move beside the one that stopped the clock land on their own
  // points only up to rounding; a point a hair behind still counts there.
  auto due = [&](double p) { return p > track.exitFrom || (track.exitInclusive && p >= track.exitFrom - 1e-9); };
  if (exit >= 1) return due(exit) ? std::optional<double>(exit) : std::nullopt;
  // Starts at the pass around exitFrom, so the loop below needs few steps however long the state
  // has played.
  double pass = std::max(0.0, std::floor(track.exitFrom - exit));
  while (!due(pass + exit)) pass += 1;
  return pass + exit;
}

void Animator::FireEvent(const AnimatorState& state, const ClipTrack::EventKey& key) {
  const AnimationEvent& event = state.clip->events[static_cast<size_t>(key.index)];
  GameObject& object = gameObject();
  if (!HasReceiver(object, event.functionName)) {
    ReportOnce("event " + event.functionName, "anim: event " + Quoted(event.functionName) + " of clip " +
                                                  Quoted(state.clip->name) + " on " + Quoted(object.name()) +
                                                  " has no receiver");
    return;
  }
  // The handler may do anything, even destroy this animator, so nothing of it is touched after
  // this call.
  object.SendMessage(event.functionName, event.argument);
}

// Moves the layers on by the given seconds. Each round finds the nearest happening, moves all
// tracks to that moment, deals with it and searches again, since it may have changed states,
// parameters or speed.
void Animator::Advance(float seconds) {
  const Ref<Animator> self(this);
  const AnimatorControllerPtr playing = controller_;  // kept alive while its events run
  auto stillPlaying = [&] {
    return self.Get() == this && isActiveAndEnabled() && !gameObject().IsDestroyQueued() && controller_ == playing;
  };

  // Takes up what was set since the last frame, such as a trigger, before any time passes.
  for (int l = 0; l < layerCount(); ++l) TakeLevelTransition(l);

  enum class Kind { None, Event, FadeEnd, Exit };  // at one moment: events, then fades ending, then exits
  // seconds counts from the present step, not from the frame's start. transition points into the
  // controller, which playing keeps alive.
  struct Happening {
    double seconds = 0;
    Kind kind = Kind::None;
    int layer = 0;
    bool onNext = false;
    ClipTrack::EventKey key{};
    const AnimatorStateTransition* transition = nullptr;
    double point = 0;
  };

  double remaining = seconds;
  // speed is read again because a handler may have set it to 0.
  for (int steps = 0; remaining > 0 && speed > 0; ++steps) {
    // Happenings at the same moment use up no time, so a ring of them would never lower remaining;
    // the step limit ends it.
    if (steps == kMaxStepsPerFrame) {
      ReportOnce("steps", "anim: " + Quoted(gameObject().name()) + " had more than " +
                              std::to_string(kMaxStepsPerFrame) + " events and transitions in one frame; the rest of "
                              "the frame is dropped");
      break;
    }
    auto rate = [&](int layer, const Track& track) {
      const AnimatorState& state = StateOf(layer, track);
      // Passes per second: speed 2, state speed 1 and a length of 4 s give 0.5.
      return static_cast<double>(speed) * state.speed / state.length();
    };
    Happening best;
    best.seconds = remaining;
    auto consider = [&best](const Happening& h) {
      // A happening exactly at the frame's end beats the plain end and is dealt with now. In a tie
      // of moment and kind the one considered first stays, which favours the lower layer.
      if (h.seconds < best.seconds || (h.seconds == best.seconds && (best.kind == Kind::None || h.kind < best.kind)))
        best = h;
    };
    auto considerEvent = [&](int layer, const Track& track, bool onNext) {
      const AnimatorState& state = StateOf(layer, track);
      const double r = rate(layer, track);
      if (!state.clip || r <= 0) return;
      if (auto key = track.clip.NextEvent(*state.clip, state.loop())) {
        Happening h;
        // Rounding may put a track slightly past the event; the limit keeps time from running
        // backwards.
        h.seconds = std::max(0.0, (key->position - track.clip.position()) / r);
        h.kind = Kind::Event;
        h.layer = layer;
        h.onNext = onNext;
        h.key = *key;
        consider(h);
      }
    };
    for (int l = 0; l < layerCount(); ++l) {
      const LayerRun& run = layers_[static_cast<size_t>(l)];
      if (run.current.state < 0) continue;
      considerEvent(l, run.current, false);
      if (run.inTransition) {
        considerEvent(l, run.next, true);
        Happening h;
        // Fades follow the animator's speed but not the state's: 0.3 s left at speed 2 ends in
        // 0.15 s.
        h.seconds = std::max(0.0, static_cast<double>(run.duration - run.elapsed) / speed);
        h.kind = Kind::FadeEnd;
        h.layer = l;
        consider(h);
        // Exit points aren't looked for during a fade. Those below 1 that the incoming state
        // crosses meanwhile wait for a later pass.
        continue;
      }
      const double r = rate(l, run.current);
      if (r <= 0) continue;
      for (const auto& t : controller_->layers[static_cast<size_t>(l)].transitions) {
        // Conditions are tested afresh in each round, so a parameter set by an event can open an
        // exit later in the same frame.
        if (t.from != run.current.state || !t.hasExitTime || !ConditionsHold(t)) continue;
        if (auto point = NextExitPoint(run.current, t)) {
          Happening h;
          h.seconds = std::max(0.0, (*point - run.current.clip.position()) / r);
          h.kind = Kind::Exit;
          h.layer = l;
          h.transition = &t;
          h.point = *point;
          consider(h);
        }
      }
    }

    // Everyone moves on to the moment of the happening (or to the end of the frame).
    const bool stops = best.kind != Kind::None;
    for (int l = 0; l < layerCount(); ++l) {
      LayerRun& run = layers_[static_cast<size_t>(l)];
      if (run.current.state < 0) continue;
      auto move = [&](Track& track) {
        const double to = track.clip.position() + best.seconds * rate(l, track);
        track.clip.MoveTo(to);
        if (to > track.exitFrom) {
          track.exitFrom = to;
          // If the clock stopped for a happening, an exit at this same spot may still be waiting
          // its turn, perhaps until the next frame, so it stays open. If the frame simply ran out,
          // points up to here have been passed.
          track.exitInclusive = stops;
        }
      };
      move(run.current);
      if (run.inTransition) {
        move(run.next);
        // The limit keeps rounding from carrying the fade past its end.
        run.elapsed = std::min(run.duration, run.elapsed + static_cast<float>(best.seconds * speed));
      }
    }
    remaining -= best.seconds;
    if (!stops) break;

    LayerRun& run = layers_[static_cast<size_t>(best.layer)];
    switch (best.kind) {
      case Kind::Event: {
        Track& track = best.onNext ? run.next : run.current;
        // Lands on the event's exact position, free of the rounding in the move above.
        track.clip.MoveTo(best.key.position);
        // Marked before the handler runs, as the handler may restart or replace this track.
        track.clip.MarkFired(best.key);
        FireEvent(StateOf(best.layer, track), best.key);
        // The layers may be gone or belong to another controller, so the rest of the frame is
        // given up.
        if (!stillPlaying()) return;
        break;
      }
      case Kind::FadeEnd:
        // The incoming state goes on from where it is, with its track's record of fired events,
        // rather than starting again.
        run.current = run.next;
        run.next = Track{};
        run.inTransition = false;
        // Conditions that came to hold during the fade get their chance now instead of a frame
        // later.
        TakeLevelTransition(best.layer);
        break;
      case Kind::Exit:
        // Pins the track to the exit point, so the fade out starts from there without rounding.
        run.current.clip.MoveTo(best.point);
        TakeTransition(best.layer, *best.transition);
        break;
      case Kind::None:
        break;
    }
  }
}

// Finds a state by its own name or as "Layer.State". A negative layer searches from layer 0 up and
// is set to the one found; otherwise that layer alone is searched. Gives -1 when nothing fits.
int Animator::ResolveState(std::string_view stateName, int& layer) const {
  if (!controller_) return -1;
  auto find = [&](int l, std::string_view name) {
    if (l < 0 || l >= layerCount()) return -1;
    const auto& state = controller_->layers[static_cast<size_t>(l)];
    // The whole name is tried first, so a state whose own name contains the layer's prefix is
    // found as it stands.
    int s = state.FindState(name);
    if (s < 0 && name.size() > state.name.size() + 1 && name.starts_with(state.name) && name[state.name.size()] == '.')
      s = state.FindState(name.substr(state.name.size() + 1));
    return s;
  };
  if (layer >= 0) return find(layer, stateName);
  for (int l = 0; l < layerCount(); ++l)
    if (int s = find(l, stateName); s >= 0) {
      layer = l;
      return s;
    }
  return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const int s = ResolveState(stateName, layer);
  if (s < 0) {
    ReportOnce("state " + std::string(stateName),
               "anim: no state " + Quoted(stateName) + " to play on " + Quoted(gameObject().name()) +
                   (controller_ ? " in " + Quoted(controller_->name) : std::string(", which has no controller")));
    return;
  }
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  // Negative infinity as the time means no time was asked for: a state already playing goes on
  // undisturbed, and another starts at 0. Any other time restarts even the current state.
  const bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
  // If the wanted state is the one being faded to, it is made current where it stands and the fade
  // is cut short.
  if (keep && run.inTransition && run.next.state == s) run.current = run.next;
  const bool already = keep && run.current.state == s;
  run.inTransition = false;
  run.next = Track{};
  if (!already) StartState(run.current, s, keep ? 0.0 : normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer) {
  const int s = ResolveState(stateName, layer);
  if (s < 0) {
    ReportOnce("state " + std::string(stateName),
               "anim: no state " + Quoted(stateName) + " to fade to on " + Quoted(gameObject().name()) +
                   (controller_ ? " in " + Quoted(controller_->name) : std::string(", which has no controller")));
    return;
  }
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (run.inTransition) {
    // Already on the way there: the running fade keeps its own duration and progress.
    if (run.next.state == s) return;
    // One fade at a time: the incoming state becomes the one to fade from, and the older outgoing
    // state drops out at once.
    run.current = run.next;
    run.next = Track{};
    run.inTransition = false;
  } else if (run.current.state == s) {
    return;
  }
  if (duration <= 0) {
    StartState(run.current, s, 0);
    return;
  }
  StartState(run.next, s, 0);
  run.inTransition = true;
  run.elapsed = 0;
  run.duration = duration;
}

// Logs one line per key until a controller is set again, so a mistake repeated each frame doesn't
// flood the log.
void Animator::ReportOnce(const std::string& key, const std::string& line) const {
  if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
  reported_.push_back(key);
  Log::Warning(line);
}

const Animator::Value* Animator::Parameter(std::string_view name, AnimatorControllerParameterType type,
                                           const char* use) const {
  // The shared lookup changes no parameter value, so the const getters can borrow it.
  return const_cast<Animator*>(this)->Parameter(name, type, use);
}

// Gives the parameter's slot in values_, or nullptr after a warning if the name is unknown or the
// type differs. The slot is good until Restart refills the list.
Animator::Value* Animator::Parameter(std::string_view name, AnimatorControllerParameterType type, const char* use) {
  using T = AnimatorControllerParameterType;
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index < 0) {
    ReportOnce("parameter " + std::string(name),
               std::string("anim: ") + use + "(" + Quoted(name) + ") on " + Quoted(gameObject().name()) + ": " +
                   (controller_ ? Quoted(controller_->name) + " has no such parameter" : "no controller"));
    return nullptr;
  }
  const T actual = controller_->parameters[static_cast<size_t>(index)].type;
  // A trigger reads like a bool, but is only set through SetTrigger.
  const bool readsTrigger = type == T::Bool && actual == T::Trigger && std::string_view(use) == "GetBool";
  const bool fits = actual == type || readsTrigger;
  if (!fits) {
    ReportOnce("parameter " + std::string(name), std::string("anim: ") + use + "(" + Quoted(name) + ") on " +
                                                     Quoted(gameObject().name()) +
                                                     ": the parameter is of another type");
    return nullptr;
  }
  return &values_[static_cast<size_t>(index)];
}

void Animator::SetTrigger(std::string_view name) {
  // Stays set until a transition that has it as a condition is taken, or until ResetTrigger or a
  // restart.
  if (Value* v = Parameter(name, AnimatorControllerParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Value* v = Parameter(name, AnimatorControllerParameterType::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Value* v = Parameter(name, AnimatorControllerParameterType::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const Value* v = Parameter(name, AnimatorControllerParameterType::Bool, "GetBool");
  return v && v->b;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (Value* v = Parameter(name, AnimatorControllerParameterType::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Value* v = Parameter(name, AnimatorControllerParameterType::Int, "GetInteger");
  // A missing or mistyped parameter reads as 0, which the caller can't tell from a real 0.
  return v ? v->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (Value* v = Parameter(name, AnimatorControllerParameterType::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Value* v = Parameter(name, AnimatorControllerParameterType::Float, "GetFloat");
  return v ? v->f : 0.0f;
}

AnimatorStateInfo Animator::Info(int layer, const Track& track) const {
  AnimatorStateInfo info;
  if (track.state < 0) return info;
  const AnimatorState& state = StateOf(layer, track);
  info.name = state.name;
  info.layerName = controller_->layers[static_cast<size_t>(layer)].name;
  // The raw position, not wrapped: a looping state in its third pass reads between 2 and 3.
  info.normalizedTime = static_cast<float>(track.clip.position());
  info.length = state.length();
  info.speed = state.speed;
  info.loop = state.loop();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  // Outside a fade, or for a layer out of range, the result is an empty info whose name matches
  // nothing.
  if (!IsInTransition(layer)) return {};
  return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

int Animator::GetLayerIndex(std::string_view layerName) const {
  return controller_ ? controller_->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Layer 0 is refused along with layers out of range, as the base layer keeps its full weight.
  if (layer <= 0 || layer >= layerCount()) return;
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  // ResolveState writes to its layer argument, hence the copy. A negative layer gives false here
  // instead of starting a search through the layers.
  int l = layer;
  return layer >= 0 && ResolveState(stateName, l) >= 0;
}

}  // namespace engine
