/*
 * Keeps clips by name and tells the mixer in use about each source's plays, stops and pauses. A
 * source counts nothing per frame: it stores moments of unscaled time and derives its position and
 * whether it sounds from them when asked. A negative startedAt_ means not started, and a pausedAt_
 * of 0 or more freezes the position there. RecordingMixer turns the calls into a list of events.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Built at first use, so clips can be registered from other static initialisers. The transparent
// std::less<> lets find take a string_view without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& Clips() {
  static std::map<std::string, AudioClipPtr, std::less<>> clips;
  return clips;
}
RecordingMixer& TheRecorder() {
  static RecordingMixer recorder;
  return recorder;
}
AudioMixer* installed = nullptr;
}  // namespace

// A name registered again replaces the entry, while sources holding the old pointer keep the old
// clip.
void Audio::RegisterClip(AudioClip clip) {
  std::string name = clip.name;
  Clips()[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

AudioClipPtr Audio::LoadClip(std::string_view name) {
  auto it = Clips().find(name);
  return it == Clips().end() ? nullptr : it->second;
}

AudioMixer& Audio::Mixer() { return installed ? *installed : TheRecorder(); }
// The pointer is not owned: an installed mixer must stay alive until it is replaced, as even a
// source's destructor calls it.
void Audio::SetMixer(AudioMixer* mixer) { installed = mixer; }
RecordingMixer& Audio::Recorder() { return TheRecorder(); }

AudioSource::~AudioSource() { Audio::Mixer().OnSourceGone(*this); }

void AudioSource::Play() {
  if (!clip) return;
  startedAt_ = Time::unscaledTimeAsDouble;
  pausedAt_ = -1;
  Audio::Mixer().OnPlay(*this, *clip, false, volume);
}

void AudioSource::Stop() {
  // Read before the reset below, so that a source with only one-shots sounding still reports its
  // stop.
  const bool oneShotsSounding = oneShotsUntil_ > Time::unscaledTimeAsDouble;
  oneShotsUntil_ = -1;
  if (startedAt_ < 0 && !oneShotsSounding) return;
  startedAt_ = -1;
  pausedAt_ = -1;
  Audio::Mixer().OnStop(*this);
}

void AudioSource::Pause() {
  if (startedAt_ < 0 || pausedAt_ >= 0) return;
  pausedAt_ = Time::unscaledTimeAsDouble;
  Audio::Mixer().OnPause(*this, true);
}

// Moves the start forward by the length of the pause. Started at 10, paused at 12 and resumed at
// 15, it counts as started at 13, so at pitch 1 time() is still 2.
void AudioSource::UnPause() {
  if (pausedAt_ < 0) return;
  startedAt_ += Time::unscaledTimeAsDouble - pausedAt_;
  pausedAt_ = -1;
  Audio::Mixer().OnPause(*this, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  // Keeps the latest end among overlapping one-shots; the floor on pitch avoids dividing by zero.
  oneShotsUntil_ = std::max(oneShotsUntil_,
                            Time::unscaledTimeAsDouble + oneShot->length / std::max(0.001f, pitch));
  Audio::Mixer().OnPlay(*this, *oneShot, true, volume * volumeScale);
}

float AudioSource::time() const {
  if (startedAt_ < 0 || !clip) return 0.0f;
  const double now = pausedAt_ >= 0 ? pausedAt_ : Time::unscaledTimeAsDouble;
  double t = (now - startedAt_) * std::max(0.0f, pitch);
  // A looping clip of length 2 with 5 seconds played stands at 1.
  if (loop && clip->length > 0) t = std::fmod(t, static_cast<double>(clip->length));
  return static_cast<float>(t);
}

// The inverse of time(): at pitch 2, asking for 3 seconds puts the start 1.5 seconds back. While
// paused it counts from the moment of the pause, so the new position holds until UnPause.
void AudioSource::SetTime(float seconds) {
  if (startedAt_ < 0) return;
  const double now = pausedAt_ >= 0 ? pausedAt_ : Time::unscaledTimeAsDouble;
  startedAt_ = now - seconds / std::max(0.001f, pitch);
}

bool AudioSource::isPlaying() const {
  if (pausedAt_ < 0 && oneShotsUntil_ > Time::unscaledTimeAsDouble) return true;
  if (startedAt_ < 0 || pausedAt_ >= 0 || !clip) return false;
  if (loop) return true;
  const double elapsed = (Time::unscaledTimeAsDouble - startedAt_) * std::max(0.0f, pitch);
  return elapsed < clip->length;
}

namespace {
// Copies names and values, so an event stays readable after its source is gone.
AudioEvent MakeEvent(AudioEvent::Kind kind, const AudioSource& source, std::string clip, float volume) {
  return {kind, std::move(clip), source.gameObject().name(), volume, source.pitch, source.transform().position(),
          Time::frameCount};
}
}  // namespace

void RecordingMixer::OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) {
  events.push_back(MakeEvent(oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, source, clip.name, volume));
}

void RecordingMixer::OnStop(const AudioSource& source) {
  events.push_back(MakeEvent(AudioEvent::Kind::Stop, source, source.clip ? source.clip->name : "", 0));
}

void RecordingMixer::OnPause(const AudioSource& source, bool paused) {
  events.push_back(MakeEvent(paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::UnPause, source,
                             source.clip ? source.clip->name : "", 0));
}

int RecordingMixer::PlayCount(std::string_view clip) const {
  int n = 0;
  for (auto& e : events)
    if ((e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::OneShot) && e.clip == clip) ++n;
  return n;
}

}  // namespace engine
