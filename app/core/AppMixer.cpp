#include "app/core/AppMixer.h"

#include <algorithm>
#include <cmath>

#include "app/core/MusicRender.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Assets.h"
#include "engine/storage/DataFolder.h"

namespace dvapp {

namespace {

// The order a start wants the music in: the first scenes', then the levels' in
// their order, then the night's; the rest after, by name.
int StartRank(const std::string& name) {
  static const char* const kFirst[] = {"lobbyBGM",           "radioNoise",         "dayTimeSound_Forest",
                                       "dayTimeSound_Desert", "dayTimeSound_Winter", "dayTimeSound_Lava",
                                       "nightSound"};
  const auto at = std::find(std::begin(kFirst), std::end(kFirst), name);
  return static_cast<int>(at - std::begin(kFirst));
}

}  // namespace

AppMixer::AppMixer(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {}

AppMixer::~AppMixer() {
  if (musicWorker_.joinable()) {
    musicWorker_.request_stop();
    musicWorker_.join();
  }
}

void AppMixer::AddDescriptions(std::vector<ClipDescription> descriptions) {
  for (auto& d : descriptions) {
    // The next play synthesises from the new description; voices already sounding share ownership
    // of the old samples and finish with them.
    cache_.erase(d.name);
    // The key is a copy: moving d.name into it could store the description without the name that
    // seeds its noise.
    std::string name = d.name;
    descriptions_[std::move(name)] = std::move(d);
  }
}

bool AppMixer::HasDescription(const std::string& name) const { return descriptions_.contains(name); }

AppMixer::Samples AppMixer::SamplesFor(const engine::AudioClip& clip) {
  if (auto it = cache_.find(clip.name); it != cache_.end()) return it->second;
  ClipDescription description;
  if (auto it = descriptions_.find(clip.name); it != descriptions_.end()) {
    description = it->second;
  } else {
    if (reportedMissing_.insert(clip.name).second)
      engine::Log::Warning("sound: no description of clip \"" + clip.name + "\"; it plays a plain tone");
    description = FallbackDescription(clip.name, clip.length);
  }
  // Music is made on its worker (PrepareMusic); here, on the frame loop, a piece
  // not given to it plays from its layers rather than being rendered.
  description.music.clear();
  auto samples = std::make_shared<const std::vector<float>>(MakeClip(description, sampleRate_).samples);
  cache_[clip.name] = samples;
  return samples;
}

void AppMixer::PrepareMusic(const MusicPlace& place) {
  if (musicWorker_.joinable()) return;
  std::vector<ClipDescription> pieces;
  for (const auto& [name, description] : descriptions_)
    if (!description.music.empty()) pieces.push_back(description);
  std::stable_sort(pieces.begin(), pieces.end(), [](const ClipDescription& a, const ClipDescription& b) {
    return StartRank(a.name) < StartRank(b.name);
  });
  {
    std::lock_guard lock(mutex_);
    for (const ClipDescription& piece : pieces) musicPending_.insert(piece.name);
  }
  // The folders are settled here, so the worker reads nothing the frame loop may change.
  MusicPlace settled = place;
  if (settled.noteFolder.empty()) settled.noteFolder = engine::AssetsPath() / "audio" / "music";
  if (settled.cacheFolder.empty()) settled.cacheFolder = engine::PersistentDataPath() / "music";
  musicWorker_ = std::jthread([this, pieces = std::move(pieces), settled](std::stop_token stop) mutable {
    MakeMusic(stop, std::move(pieces), std::move(settled));
  });
}

void AppMixer::MakeMusic(std::stop_token stop, std::vector<ClipDescription> pieces, MusicPlace place) {
  ScorePlayer player;  // one synthesiser, its font loaded once, for every piece rendered
  for (const ClipDescription& piece : pieces) {
    if (stop.stop_requested()) return;
    MadeClip made = MakeClip(piece, sampleRate_, place, player, stop);
    if (made.stopped) return;
    auto samples = std::make_shared<const std::vector<float>>(std::move(made.samples));
    {
      std::lock_guard lock(mutex_);
      music_[piece.name] = samples;
      musicPending_.erase(piece.name);
      for (Voice& v : voices_)
        if (v.waitingFor == piece.name) {
          v.samples = samples;
          v.waitingFor.clear();
        }
    }
    musicMade_.notify_all();
  }
}

size_t AppMixer::musicPending() const {
  std::lock_guard lock(mutex_);
  return musicPending_.size();
}

bool AppMixer::WaitForMusic(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return musicMade_.wait_for(lock, timeout, [&] { return musicPending_.empty(); });
}

void AppMixer::OnPlay(const engine::AudioSource& source, const engine::AudioClip& clip, bool oneShot, float volume) {
  Voice voice;
  voice.source = &source;
  bool music = false;
  {
    std::lock_guard lock(mutex_);
    music = music_.contains(clip.name) || musicPending_.contains(clip.name);
  }
  if (!music) voice.samples = SamplesFor(clip);
  voice.oneShot = oneShot;
  voice.playVolume = volume;
  voice.loop = !oneShot && source.loop;
  std::lock_guard lock(mutex_);
  // A piece once given to the worker stays there until made, then in music_.
  if (music) {
    if (auto it = music_.find(clip.name); it != music_.end()) voice.samples = it->second;
    else voice.waitingFor = clip.name;
  }
  // A plain play restarts the source's own clip; one-shots over it go on.
  if (!oneShot)
    std::erase_if(voices_, [&](const Voice& v) { return v.source == &source && !v.oneShot; });
  if (voices_.size() >= kMaxVoices) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
    voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
  }
  Follow(voice, listener_);
  voices_.push_back(std::move(voice));
}

void AppMixer::OnStop(const engine::AudioSource& source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == &source; });
}

void AppMixer::OnPause(const engine::AudioSource& source, bool paused) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.source == &source) v.paused = paused;
}

void AppMixer::OnSourceGone(const engine::AudioSource& source) { OnStop(source); }

float AppMixer::DistanceGain(float distance, float minDistance, float maxDistance) {
  // With distances 2 and 10, a sound at 4 gets 0.5 and one at 50 gets 2 / 10 = 0.2.
  const float lo = std::max(minDistance, 0.0001f);
  const float d = std::min(distance, std::max(maxDistance, lo));
  return d <= lo ? 1.0f : lo / d;
}

void AppMixer::Follow(Voice& voice, const Listener& listener) const {
  const engine::AudioSource& s = *voice.source;
  // Render turns the position into an index, so the rate must not be negative; pitch 0 holds the
  // voice in place.
  voice.rate = std::clamp(static_cast<double>(s.pitch), 0.0, 3.0);
  if (!voice.oneShot) voice.loop = s.loop;
  float gain = (voice.oneShot ? voice.playVolume : s.volume) * engine::Audio::masterVolume;
  // A hidden object is silent, as its source would be switched off with it.
  if (s.mute || !s.gameObject().activeInHierarchy()) gain = 0;
  gain = std::max(gain, 0.0f);
  float pan = 0;
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  if (blend > 0 && listener.present) {
    const engine::Vector3 offset = s.transform().position() - listener.position;
    const float distance = glm::length(offset);
    gain *= 1.0f + (DistanceGain(distance, s.minDistance, s.maxDistance) - 1.0f) * blend;
    if (distance > 0.0001f) pan = std::clamp(glm::dot(offset / distance, listener.right), -1.0f, 1.0f) * blend;
  }
  // Equal power, so a sound crossing the middle keeps its loudness.
  const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
  // At pan 0 both sides get 0.7071 * 1.4142 = 1; at pan 1 left is 0 and right about 1.41.
  voice.targetLeft = gain * std::cos(angle) * 1.41421356f;
  voice.targetRight = gain * std::sin(angle) * 1.41421356f;
}

void AppMixer::Update(const Listener& listener) {
  listener_ = listener;
  std::lock_guard lock(mutex_);
  // Render just marks voices finished; erasing them here keeps that work off the device's thread.
  std::erase_if(voices_, [](const Voice& v) { return v.finished; });
  for (Voice& v : voices_) Follow(v, listener);
}

void AppMixer::Render(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.finished || v.paused || !v.samples) continue;
    if (v.fresh) {
      v.left = v.targetLeft;
      v.right = v.targetRight;
      v.fresh = false;
    }
    const std::vector<float>& samples = *v.samples;
    const double size = static_cast<double>(samples.size());
    if (size == 0) {
      v.finished = !v.loop;
      continue;
    }
    // The gains glide over this block, so a change of volume does not click.
    const float stepLeft = (v.targetLeft - v.left) / static_cast<float>(frames);
    const float stepRight = (v.targetRight - v.right) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
      if (v.position >= size) {
        if (!v.loop) {
          v.finished = true;
          break;
        }
        v.position = std::fmod(v.position, size);
      }
      const size_t at = static_cast<size_t>(v.position);
      const double frac = v.position - static_cast<double>(at);
      const float next = at + 1 < samples.size() ? samples[at + 1] : (v.loop ? samples[0] : 0.0f);
      const float sample = static_cast<float>(samples[at] + (next - samples[at]) * frac);
      v.left += stepLeft;
      v.right += stepRight;
      out[2 * i] += sample * v.left;
      out[2 * i + 1] += sample * v.right;
      v.position += v.rate;
    }
    v.left = v.targetLeft;
    v.right = v.targetRight;
  }
  Limit(out, frames);
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AppMixer::Limit(float* out, int frames) {
  // When the voices together would pass the ceiling, the block is turned down at
  // once to fit; afterwards the gain comes back over about a fifth of a second, so a
  // loud moment is neither clipped nor followed by an audible pump.
  float peak = 0;
  for (int i = 0; i < frames * 2; ++i) peak = std::max(peak, std::abs(out[i]));
  const float fit = peak > kMixCeiling ? kMixCeiling / peak : 1.0f;
  const float back = std::min(1.0f, static_cast<float>(frames) / (kLimiterRelease * static_cast<float>(sampleRate_)));
  const float from = limiterGain_;
  const float to = std::min(fit, from + (1.0f - from) * back);
  if (to < from) {
    for (int i = 0; i < frames * 2; ++i) out[i] *= to;
  } else if (from < 1.0f) {
    // Rising towards `to`, which still fits the block's peak.
    const float step = (to - from) / static_cast<float>(std::max(frames, 1));
    for (int i = 0; i < frames; ++i) {
      const float g = from + step * static_cast<float>(i + 1);
      out[2 * i] *= g;
      out[2 * i + 1] *= g;
    }
  }
  limiterGain_ = to;
}

size_t AppMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

}  // namespace dvapp
