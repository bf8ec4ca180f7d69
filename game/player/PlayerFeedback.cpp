/*
 * Forwards the player's feedback requests to the interface managers, which are looked up on each
 * call so that a request made before a manager exists is dropped rather than failing. Most
 * operations pass through Note first, so the log shows what was asked for even when no manager was
 * there to serve it. The log and the vibration count live in one shared State. A reader calls
 * Record(true), runs the code, and reads Recorded() before Record(false), which empties the log.
 */
#include "game/player/PlayerFeedback.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "game/interface/EffectMngr.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/ObjectPool.h"
#include "game/interface/SoundMngr.h"
#include "game/interface/StatebarGauge.h"
#include "game/world/NaturalFeedback.h"

namespace dv::feedback {
namespace {

struct State {
  bool recording = false;
  std::vector<std::string> record;
  // Grows whether or not recording is on, and neither Record nor ClearRecord resets it.
  int vibrations = 0;
};

// The state is built on the first call, so code that runs during static initialisation can use it
// too.
State& S() {
  static State state;
  return state;
}

// An empty argument adds no trailing space: ("Bar", "2 bounce") is kept as "Bar 2 bounce", while
// ("SetTotalGauge") stays a single word.
void Note(std::string_view operation, const std::string& argument = {}) {
  State& s = S();
  if (!s.recording) return;
  std::string line(operation);
  if (!argument.empty()) line += " " + argument;
  s.record.push_back(std::move(line));
}

std::string Whole(int n) { return std::to_string(n); }

StatebarGauge* Gauges() { return engine::OnTagged<StatebarGauge>("StatebarGauge"); }

}  // namespace

void Effect(int id, const engine::Vector3& at) {
  Note("SetActiveObject", Whole(id));
  NaturalFeedback::Effect(id, at);
}

engine::Ref<engine::GameObject> FollowEffect(int id, engine::Transform& anchor, bool rotate) {
  Note("SetActiveFollowObject", Whole(id));
  // A null from the manager falls through to the bare object below, just as a missing manager
  // does.
  if (EffectMngr* effects = EffectMngr::instance)
    if (engine::GameObject* shown = effects->SetActiveFollowObject(id, anchor, rotate)) return shown;
  // Without the effect pools a bare object under the anchor stands for the effect,
  // so that its holder can still tell a running effect from none and hide it.
  engine::GameObject* effect = engine::GameObject::Create("Effect_" + Whole(id));
  effect->transform().SetParent(&anchor, false);
  return effect;
}

void Bullet(int id, const engine::Vector3& at, float angle, float power) {
  // The angle is rounded for the log only: 164.6 is noted as 165, while the manager gets the exact
  // value.
  Note("SetActiveBullet", Whole(id) + " " + std::to_string(static_cast<int>(std::lround(angle))));
  if (EffectMngr* effects = EffectMngr::instance) effects->SetActiveBullet(id, at, angle, power);
}

void RotateEffect(int id, engine::Transform& at) {
  Note("SetActiveRotateObject", Whole(id));
  if (EffectMngr* effects = EffectMngr::instance) effects->SetActiveRotateObject(id, at);
}

void HideEffect(const engine::Ref<engine::GameObject>& effect) {
  if (engine::GameObject* shown = effect.Get()) shown->SetActive(false);
}

// Gives fewer than count objects when the pool is smaller, and an empty list for an unknown id or
// a missing pool.
std::vector<engine::Ref<engine::GameObject>> EffectPool(int id, int count) {
  std::vector<engine::Ref<engine::GameObject>> objects;
  EffectMngr* effects = EffectMngr::instance;
  if (!effects || id < 0 || static_cast<size_t>(id) >= effects->effectPoolList.size()) return objects;
  const ObjectPool* pool = effects->effectPoolList[static_cast<size_t>(id)];
  if (!pool) return objects;
  for (const engine::Ref<engine::GameObject>& object : pool->objectPool) {
    if (static_cast<int>(objects.size()) >= count) break;
    objects.push_back(object);
  }
  return objects;
}

void Sound3D(const engine::AudioClipPtr& clip, const engine::Vector3& at) {
  // Tested before Note, which reads the clip's name; a null clip therefore leaves no line in the
  // log.
  if (!clip) return;
  Note("Play3DSound", clip->name);
  if (SoundMngr* sound = SoundMngr::instance) sound->Play3DSound(clip, at);
}

void Sound(std::string_view operation) {
  Note(operation);
  // The trailing space is part of the prefix: "PlayForceSound throwShuriken" passes on
  // "throwShuriken", while any name without the full prefix goes to the ordinary path.
  constexpr std::string_view kForce = "PlayForceSound ";
  if (operation.starts_with(kForce))
    NaturalFeedback::ForceSound(operation.substr(kForce.size()));
  else
    NaturalFeedback::Sound(operation);
}

void Message(int id) {
  Note("ShowMessage", Whole(id));
  if (MessageMngr::instance) MessageMngr::instance->ShowMessage(id);
}

void Speech(int line) {
  Note("OnSpeechBubble", Whole(line));
  NaturalFeedback::Speech(line);
}

void Bar(int index, bool bounce) {
  Note("Bar", Whole(index) + (bounce ? " bounce" : ""));
  StatebarGauge* gauges = Gauges();
  if (!gauges) return;
  // An index outside 0 to 4 is still logged but redraws nothing.
  switch (index) {
    case 0: gauges->SetHpBar(bounce); break;
    case 1: gauges->SetHeatBar(bounce); break;
    case 2: gauges->SetHungerBar(bounce); break;
    case 3: gauges->SetWaterBar(bounce); break;
    case 4: gauges->SetPooBar(bounce); break;
    default: break;
  }
}

void DangerIcon(int index, bool show) {
  Note("SHowDangerIcon", Whole(index) + (show ? " show" : " hide"));
  if (StatebarGauge* gauges = Gauges()) gauges->SHowDangerIcon(index, show);
}

void TotalGauge() {
  Note("SetTotalGauge");
  if (StatebarGauge* gauges = Gauges()) gauges->SetTotalGauge();
}

// A desktop has nothing to shake: the vibrations are only counted.
void Vibrate() {
  Note("Vibrate");
  ++S().vibrations;
}

// The three getters answer true without a SoundMngr, so PlayerCtrl::Hurt still vibrates then.
bool onMusic() { return SoundMngr::instance ? SoundMngr::instance->onMusic : true; }
bool onFXSound() { return SoundMngr::instance ? SoundMngr::instance->onFXSound : true; }
bool onVibrate() { return SoundMngr::instance ? SoundMngr::instance->onVibrate : true; }
void OnBGM(bool on) {
  Note("OnBGM", on ? "on" : "off");
  if (SoundMngr::instance) SoundMngr::instance->OnBGM(on);
}
void OnFXSound(bool on) {
  Note("OnFXSound", on ? "on" : "off");
  if (SoundMngr::instance) SoundMngr::instance->OnFXSound(on);
}
void OnVibrate(bool on) {
  Note("OnVibrate", on ? "on" : "off");
  if (SoundMngr::instance) SoundMngr::instance->OnVibrate(on);
}

void Record(bool on) {
  S().recording = on;
  if (!on) S().record.clear();
}
// This is the live log, not a copy: later calls append to it, and ClearRecord or Record(false)
// empties it under the reader.
const std::vector<std::string>& Recorded() { return S().record; }
void ClearRecord() { S().record.clear(); }

}  // namespace dv::feedback
