#pragma once
// The sound device: SDL's audio thread asks the mixer for samples. Without a
// device the game runs silent (the engine keeps its recording mixer).
#include <memory>
#include <string>

#include <SDL.h>

#include "app/core/AppMixer.h"

namespace dvapp {

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput();

  // Opens the device, makes the mixer at the device's rate with the descriptions,
  // installs it in the engine and starts the sound.
  bool Open(std::vector<ClipDescription> descriptions, std::string& error);
  // Stops the device and gives the engine back its recording mixer.
  void Close();

  AppMixer* mixer() const { return mixer_.get(); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<AppMixer> mixer_;
};

}  // namespace dvapp
