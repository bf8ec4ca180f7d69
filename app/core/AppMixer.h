#pragma once
// The program's mixer: the engine tells it about plays, stops and pauses on the
// frame loop; once a frame it takes each playing source's volume, pitch, mute,
// loop flag and place; the sound device's thread asks it for samples. Clips are
// made from their descriptions the first time they play, at the device's rate;
// the music on a worker thread from the start (PrepareMusic).
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "app/core/ClipSynth.h"
#include "app/core/MusicRender.h"
#include "engine/audio/Audio.h"
#include "engine/math/Mathf.h"

namespace dvapp {

// Where the sound is heard from: the main camera, which looks down on the game.
struct Listener {
  bool present = false;
  engine::Vector3 position{0.0f};
  engine::Vector3 right{1.0f, 0.0f, 0.0f};
};

class AppMixer final : public engine::AudioMixer {
 public:
  // At most this many sounds at once; the oldest one-shot gives way first.
  static constexpr size_t kMaxVoices = 64;

  explicit AppMixer(int sampleRate);
  // Stops the music's worker, at the next piece or render block, and waits for it.
  ~AppMixer() override;

  int sampleRate() const { return sampleRate_; }
  void AddDescriptions(std::vector<ClipDescription> descriptions);
  bool HasDescription(const std::string& name) const;
  // Starts a worker thread that reads every piece of music the descriptions name
  // from the data folder's cache, or renders it, in the order a start wants them
  // (the lobby's and the intro's first, then the levels', the night, the rest),
  // and returns at once. A music voice played before its piece is made waits in
  // silence at its start. Other clips are made, and brought to their cue's
  // loudness, the first time they play. Once; later calls do nothing.
  void PrepareMusic(const MusicPlace& place = {});
  // The pieces PrepareMusic has still to make.
  size_t musicPending() const;
  // Waits until every piece is made, at most `timeout`; whether they all are.
  bool WaitForMusic(std::chrono::milliseconds timeout);

  // The engine's calls, on the frame loop.
  void OnPlay(const engine::AudioSource& source, const engine::AudioClip& clip, bool oneShot, float volume) override;
  void OnStop(const engine::AudioSource& source) override;
  void OnPause(const engine::AudioSource& source, bool paused) override;
  void OnSourceGone(const engine::AudioSource& source) override;

  // Once a frame, on the frame loop: follows the sources' settings and places.
  void Update(const Listener& listener);

  // On the device's thread: `frames` stereo frames (left, right) written to `out`.
  void Render(float* out, int frames);

  size_t voiceCount() const;

  // The gain of a placed sound at `distance`: 1 up to minDistance, then falling as
  // minDistance / distance, and no further beyond maxDistance.
  static float DistanceGain(float distance, float minDistance, float maxDistance);

 private:
  using Samples = std::shared_ptr<const std::vector<float>>;
  struct Voice {
    const engine::AudioSource* source = nullptr;  // a key only; never read on the device's thread
    Samples samples;
    double position = 0;  // in samples
    double rate = 1;      // samples advanced per output frame: the pitch
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    bool finished = false;
    float playVolume = 1;  // a one-shot's volume, fixed when it was played
    float targetLeft = 0, targetRight = 0;
    float left = 0, right = 0;  // the gains reached so far; they glide to the targets
    bool fresh = true;          // starts at its target gains rather than gliding up
    std::string waitingFor;     // a piece of music not made yet: silent, held at 0, until it is
  };

  Samples SamplesFor(const engine::AudioClip& clip);
  void Follow(Voice& voice, const Listener& listener) const;
  void MakeMusic(std::stop_token stop, std::vector<ClipDescription> pieces, MusicPlace place);

  const int sampleRate_;
  // The mix never passes this level; a louder moment is turned down to it.
  static constexpr float kMixCeiling = 0.95f;
  static constexpr float kLimiterRelease = 0.2f;  // seconds for the gain to come back
  float limiterGain_ = 1.0f;
  void Limit(float* out, int frames);
  std::map<std::string, ClipDescription> descriptions_;
  std::map<std::string, Samples> cache_;
  std::set<std::string> reportedMissing_;
  Listener listener_;  // the last one Update was given

  mutable std::mutex mutex_;  // guards voices_, music_ and musicPending_
  std::vector<Voice> voices_;
  std::map<std::string, Samples> music_;  // the pieces made so far
  std::set<std::string> musicPending_;    // the pieces the worker has still to make
  std::condition_variable musicMade_;
  std::jthread musicWorker_;
};

}  // namespace dvapp
