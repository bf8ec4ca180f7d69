#pragma once
// What the player, its controls and the field show and play through the
// interface's managers: effects, sounds, messages, speech, the gauge bars and the
// sound switches. Their code calls only these (the field through its
// NaturalFeedback), by the managers' own operation names, so that joining them to
// the managers is this one file's work.
//
// Each call goes to its manager (and does nothing while that manager is not in the
// scene); while Record is on, each is also kept as a line that tests read.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"

namespace dv::feedback {

// EffectMngr.SetActiveObject: effect `id` once at a point.
void Effect(int id, const engine::Vector3& at);
// EffectMngr.SetActiveFollowObject: effect `id` following `anchor`; the shown object, if any.
engine::Ref<engine::GameObject> FollowEffect(int id, engine::Transform& anchor, bool rotate);
// EffectMngr.SetActiveBullet: a bullet of effect `id` from `at`, flying at `angle` degrees with `power`.
void Bullet(int id, const engine::Vector3& at, float angle, float power);
// EffectMngr.SetActiveRotateObject: effect `id` at a point, turned as it is.
void RotateEffect(int id, engine::Transform& at);
void HideEffect(const engine::Ref<engine::GameObject>& effect);
// The objects of effect `id`'s pool (EffectMngr.effectPoolList), first `count`.
std::vector<engine::Ref<engine::GameObject>> EffectPool(int id, int count);

// A SoundMngr operation by its name ("HpUpSound", "ErrorSound", "OpenWindowSound", ...).
void Sound(std::string_view operation);
// SoundMngr.Play3DSound: a clip heard from a point (nothing for no clip).
void Sound3D(const engine::AudioClipPtr& clip, const engine::Vector3& at);
// MessageMngr.ShowMessage(id).
void Message(int id);
// SpeechBubble.OnSpeechBubble(line).
void Speech(int line);
// StatebarGauge: bar `index` (0 hp, 1 heat, 2 hunger, 3 water, 4 poo) redrawn, with a bounce for a gain.
void Bar(int index, bool bounce);
// StatebarGauge.SHowDangerIcon.
void DangerIcon(int index, bool show);
// StatebarGauge.SetTotalGauge.
void TotalGauge();
// The device vibrates once.
void Vibrate();

// The switches of SoundMngr: onMusic, onFXSound, onVibrate, and OnBGM / OnFXSound / OnVibrate.
bool onMusic();
bool onFXSound();
bool onVibrate();
void OnBGM(bool on);
void OnFXSound(bool on);
void OnVibrate(bool on);

// The record of calls, each as "Operation arg", oldest first; kept only while on.
void Record(bool on);
const std::vector<std::string>& Recorded();
void ClearRecord();

}  // namespace dv::feedback
