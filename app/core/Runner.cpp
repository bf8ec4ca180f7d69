/*
 * Sets up a run from its options and carries out the windowless kind. RunHeadless has PrepareRun
 * register the scenes and clips before it checks the scene flag and starts a scene, then steps the
 * frame loop until RunLimit ends it. Only a wrong scene flag leads to the usage exit code.
 */
#include "app/core/Runner.h"

#include <cstdio>

#include "app/core/GameStart.h"
#include "app/core/ItemIcons.h"
#include "game/core/SceneIndex.h"
#include "game/scenes/LateGame.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Assets.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace dvapp {

std::string ClipFile() { return (engine::AssetsPath() / "audio" / "clips.json").string(); }

std::vector<ClipDescription> PrepareRun(const Options& options) {
  if (options.dataDir) engine::SetPersistentDataPath(*options.dataDir);
  if (options.seed) engine::Random::InitState(*options.seed);
  RegisterGameScenes();
  // Painted only when first drawn: a headless run never paints one.
  UseItemIconPictures();

  std::vector<std::string> problems;
  std::vector<ClipDescription> clips = LoadClipDescriptions(ClipFile(), problems);
  for (const auto& problem : problems) engine::Log::Warning("sound: " + problem);
  // The game finds clips by name; its own registrations win.
  for (const auto& clip : clips)
    if (!engine::Audio::LoadClip(clip.name)) engine::Audio::RegisterClip({clip.name, clip.length});
  return clips;
}

bool SceneFlagIsBuilt(const Options& options) {
  const std::optional<std::string> problem = options.scene ? SceneNotBuilt(*options.scene) : std::nullopt;
  // A problem can be set only when a scene was given, so reading *options.scene here is valid.
  if (problem) std::fprintf(stderr, "delvestead: --scene %d: %s\n", *options.scene, problem->c_str());
  return !problem;
}

// The first condition met ends the run, so with both limits given the shorter one wins. Seconds
// are read off the engine's clock, not counted from the making of this object.
bool RunLimit::Done(int framesRun) const {
  if (engine::Application::IsQuitRequested()) return true;
  if (options_.frames && framesRun >= *options_.frames) return true;
  // A little slack so that steps of 1/60 s reach a whole number of seconds.
  if (options_.seconds && engine::Time::unscaledTimeAsDouble >= *options_.seconds - 1e-6) return true;
  return false;
}

int RunHeadless(const Options& options) {
  PrepareRun(options);
  if (!SceneFlagIsBuilt(options)) return kExitUsage;
  // An explicit scene wins over the easy flag, and that over the late game one.
  const SceneStart start =
      StartAtScene(options.scene.value_or(options.easy       ? dv::kForestScene
                                          : options.lateGame ? dv::kDesertScene
                                                             : DefaultStartScene()),
                   options.easy);
  if (options.caveRock) OpenCaveRockOnStart();
  if (options.lateGame) dv::SetUpLateGameOnStart();
  std::printf("%s\n", start.message.c_str());
  // Piped output is buffered, and the loop below may run for long.
  std::fflush(stdout);
  const RunLimit limit(options);
  if (!options.frames && !options.seconds)
    engine::Log::Info("headless: running until the game quits (--frames or --seconds stop it sooner)");
  for (int frames = 0;;) {
    engine::FrameLoop::Step(kHeadlessStep);
    // Counted before the test: a limit of 3 stops after the third step, and even a limit of 0 runs
    // one.
    if (limit.Done(++frames)) break;
  }
  engine::FrameLoop::ResetAll();
  engine::PlayerPrefs::Close();
  return kExitOk;
}

}  // namespace dvapp
