#pragma once
// What a run of the program does with or without a window: the data folder and
// seed from the flags, the game's scenes, the sound clips the assets describe,
// the first scene, and when to stop.
#include <string>
#include <vector>

#include "app/core/ClipSynth.h"
#include "app/core/Options.h"

namespace dvapp {

// The headless frame rate: fixed steps, so a run repeats.
inline constexpr float kHeadlessStep = 1.0f / 60.0f;

// Applies the data folder and the seed, registers the scenes and the described
// clips (those the game has not registered itself). Returns the clip
// descriptions for a mixer; problems with the clip file are logged.
std::vector<ClipDescription> PrepareRun(const Options& options);

// A --scene that names a scene the game has not built is a wrong flag: false, with
// the message on the error stream (the caller exits with kExitUsage). True otherwise.
bool SceneFlagIsBuilt(const Options& options);

// Where the clip descriptions are: assets/audio/clips.json.
std::string ClipFile();

// Counts the frames of a run and says when it is over.
class RunLimit {
 public:
  explicit RunLimit(const Options& options) : options_(options) {}
  // After each frame: true once the asked-for frames or seconds have run, or the
  // game asked to quit.
  bool Done(int framesRun) const;

 private:
  const Options& options_;
};

// The headless program: no window, no sound, the same frame loop in fixed steps.
int RunHeadless(const Options& options);

}  // namespace dvapp
