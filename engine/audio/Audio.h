#pragma once
// Sound as data: clips by name, sources that play them, and a mixer that hears
// about every play. Headless runs use the recording mixer, so tests can see what
// played; the app installs one that makes the sound.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace engine {

struct AudioClip {
  std::string name;
  float length = 1.0f;  // seconds
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  float spatialBlend = 0.0f;  // 0 plain, 1 fully placed in the world
  float minDistance = 1.0f, maxDistance = 500.0f;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip over whatever this source plays; one-shots overlap. Stop ends them too.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // Sounding now: its own clip (looping, or not yet at its end) or a one-shot not yet
  // at its end. A paused source is not playing, though its one-shots go on.
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  void SetTime(float seconds);

  ~AudioSource() override;

 private:
  double startedAt_ = -1;  // unscaled time the clip (re)started; -1 not playing
  double pausedAt_ = -1;
  double oneShotsUntil_ = -1;  // unscaled time the last one-shot ends
};

// Where sound goes. Every call comes on the frame loop.
class AudioMixer {
 public:
  virtual ~AudioMixer() = default;
  virtual void OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) = 0;
  virtual void OnStop(const AudioSource& source) = 0;
  virtual void OnPause(const AudioSource& source, bool paused) = 0;
  virtual void OnSourceGone(const AudioSource&) {}
};

struct AudioEvent {
  enum class Kind { Play, OneShot, Stop, Pause, UnPause } kind;
  std::string clip;
  std::string object;
  float volume = 1.0f;
  float pitch = 1.0f;
  Vector3 position{0.0f};
  int frame = 0;
};

class RecordingMixer : public AudioMixer {
 public:
  std::vector<AudioEvent> events;
  void OnPlay(const AudioSource& source, const AudioClip& clip, bool oneShot, float volume) override;
  void OnStop(const AudioSource& source) override;
  void OnPause(const AudioSource& source, bool paused) override;
  // How many plays (plain or one-shot) of the clip were heard.
  int PlayCount(std::string_view clip) const;
  void Clear() { events.clear(); }
};

namespace Audio {
void RegisterClip(AudioClip clip);
// The clip of that name, or nullptr.
AudioClipPtr LoadClip(std::string_view name);
// The mixer in use; the recording mixer unless the app installed another.
AudioMixer& Mixer();
void SetMixer(AudioMixer* mixer);  // nullptr: back to the recording mixer
RecordingMixer& Recorder();
// The listener's master volume, 0 to 1.
inline float masterVolume = 1.0f;
}  // namespace Audio

}  // namespace engine
