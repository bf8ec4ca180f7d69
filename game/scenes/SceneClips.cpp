// The sound clips scenes put on their components.
#include <string>

#include "engine/audio/Audio.h"
#include "game/scenes/Scenes.h"

namespace dv {

engine::AudioClipPtr SceneClip(std::string_view name) {
  if (engine::AudioClipPtr clip = engine::Audio::LoadClip(name)) return clip;
  // The program describes every clip before the first scene; a run without it
  // (the tests, the headless runner without the file) hears a one-second stand-in.
  engine::Audio::RegisterClip({std::string(name), 1.0f});
  return engine::Audio::LoadClip(name);
}

}  // namespace dv
