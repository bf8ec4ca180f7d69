/*
 * Feeds SDL's audio device from the mixer: Open installs the mixer and starts the device, Callback
 * fills its buffers on SDL's audio thread, and Close takes both down again.
 */
#include "app/platform/AudioOutput.h"

#include <cstring>

namespace dvapp {

AudioOutput::~AudioOutput() { Close(); }

void AudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  // A frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (output->mixer_)
    output->mixer_->Render(reinterpret_cast<float*>(stream), frames);
  else
    std::memset(stream, 0, static_cast<size_t>(bytes));
}

bool AudioOutput::Open(std::vector<ClipDescription> descriptions, std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOutput::Callback;
  want.userdata = this;
  // Only the rate may differ from the one asked for; SDL converts the rest, so Callback can count
  // on stereo floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    return false;
  }
  // The device is still paused: the mixer is in place before the first callback.
  mixer_ = std::make_unique<AppMixer>(have.freq);
  mixer_->AddDescriptions(std::move(descriptions));
  mixer_->PrepareMusic();
  engine::Audio::SetMixer(mixer_.get());
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// The device closes first, so no callback is still using the mixer when it is freed.
void AudioOutput::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (mixer_) engine::Audio::SetMixer(nullptr);
  mixer_.reset();
}

}  // namespace dvapp
