#include "app/platform/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/core/EffectSimulation.h"
#include "app/core/GameStart.h"
#include "app/core/ItemIcons.h"
#include "game/core/SceneIndex.h"
#include "game/scenes/LateGame.h"
#include "app/core/Png.h"
#include "app/core/Runner.h"
#include "app/core/TextContrast.h"
#include "app/platform/AudioOutput.h"
#include "app/platform/DeviceLinks.h"
#include "app/platform/Gl.h"
#include "app/platform/InputMapper.h"
#include "app/platform/PlatformScreens.h"
#include "app/platform/UiRenderer.h"
#include "app/platform/Window.h"
#include "app/platform/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/render/Lighting.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "game/interface/FrameRate.h"

namespace dvapp {
namespace {

// The program's resident memory, read from the system; 0 where it cannot be.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0.0;
}

constexpr int kWidth = 1280, kHeight = 720;
// Of a 60 Hz frame's 16.7 ms, what painting item icons ahead may take.
constexpr std::chrono::microseconds kIconBudget{2000};

// The back buffer as an RGB picture.
Picture ReadFrame(int width, int height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.channels = 3;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // GL's rows start at the bottom; a picture's at the top.
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = rgba.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
    uint8_t* to = picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
    for (int x = 0; x < width; ++x) {
      to[3 * x] = from[4 * x];
      to[3 * x + 1] = from[4 * x + 1];
      to[3 * x + 2] = from[4 * x + 2];
    }
  }
  return picture;
}

// FILE.png's text report beside it: the frame's texts as JSON, and their mask drawn
// over the frame cleared to black.
bool SaveTextReport(UiRenderer& ui, int width, int height, const std::vector<Notice>& notices,
                    const std::filesystem::path& screenshot) {
  std::filesystem::path json = screenshot, mask = screenshot;
  json.replace_extension(".texts.json");
  mask.replace_extension(".mask.png");
  const std::string report = TextReportJson(ui.drawnTexts());
  if (!engine::WriteTextAtomic(json, report)) {
    engine::Log::Warning("text report: " + json.string() + " could not be written");
    return false;
  }
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ui.DrawTextMask(width, height, notices);
  if (!WritePng(mask, ReadFrame(width, height))) return false;
  std::printf("Text report written to %s and %s (%zu texts).\n", json.string().c_str(), mask.string().c_str(),
              ui.drawnTexts().size());
  return true;
}

bool SaveScreenshot(int width, int height, const std::filesystem::path& file) {
  if (!WritePng(file, ReadFrame(width, height))) return false;
  std::printf("Screenshot written to %s (%d x %d).\n", file.string().c_str(), width, height);
  return true;
}

}  // namespace

int RunDesktop(const Options& given) {
  // A person playing gets a new world each time, as the engine this stands in for seeds
  // itself at start; the seed is shown so that a run can be played again with --seed.
  Options options = given;
  if (!options.seed) {
    options.seed = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::printf("Seed %u (--seed %u plays this world again).\n", *options.seed, *options.seed);
  }
  std::vector<ClipDescription> descriptions = PrepareRun(options);
  if (!SceneFlagIsBuilt(options)) return kExitUsage;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "delvestead: cannot reach the display: %s (--headless runs without one)\n", SDL_GetError());
    return kExitFailure;
  }
  std::string error;
  Window window;
  WorldRenderer world;
  UiRenderer ui;
  if (!window.Open("Delvestead", kWidth, kHeight, options.fullscreen, error) || !world.Init(error) ||
      !ui.Init(error)) {
    std::fprintf(stderr, "delvestead: %s\n", error.c_str());
    ui.Shutdown();
    world.Shutdown();
    window.Close();
    SDL_Quit();
    return kExitFailure;
  }
  AudioOutput audio;
  if (!audio.Open(std::move(descriptions), error)) engine::Log::Warning(error + "; the game runs silent");
  DeviceLinks links;
  links.Open();

  InputMapper input;
  int pixelWidth = kWidth, pixelHeight = kHeight;
  auto followSize = [&] {
    int ww = 0, wh = 0;
    window.WindowSize(ww, wh);
    window.DrawableSize(pixelWidth, pixelHeight);
    pixelWidth = std::max(pixelWidth, 1);
    pixelHeight = std::max(pixelHeight, 1);
    engine::Camera::pixelWidth = pixelWidth;
    engine::Camera::pixelHeight = pixelHeight;
    engine::Screen::SetSize(pixelWidth, pixelHeight);
    input.SetSizes(ww, wh, pixelWidth, pixelHeight);
  };
  followSize();

  const SceneStart start =
      StartAtScene(options.scene.value_or(options.easy       ? dv::kForestScene
                                          : options.lateGame ? dv::kDesertScene
                                                             : DefaultStartScene()),
                   options.easy);
  if (options.caveRock) OpenCaveRockOnStart();
  if (options.lateGame) dv::SetUpLateGameOnStart();
  std::printf("%s\n", start.message.c_str());
  std::fflush(stdout);
  std::vector<Notice> notices;
  if (!start.started) notices.push_back({start.message});

  EffectSimulation effects;
  const RunLimit limit(options);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double targetFrame = 1.0 / std::max(window.refreshRate(), 1);
  Uint64 last = SDL_GetPerformanceCounter();
  const Uint64 first = last;
  int exitCode = kExitOk;
  long long drawCalls = 0;
  int framesRun = 0;
  // The frames' own work, without the wait for the display's rate: the game's step
  // and the whole frame up to its swap.
  double stepSeconds = 0, worldSeconds = 0, uiSeconds = 0, ownSeconds = 0;

  for (int frames = 0;;) {
    // The frame's start, before its events: the display's rate is kept from one start to the next.
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    bool quit = false;
    for (SDL_Event e; SDL_PollEvent(&e);) {
      if (e.type == SDL_QUIT) {
        quit = true;
      } else if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) followSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
        // A phone's application goes into the background and comes back.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine::ApplicationPause::Notify(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine::ApplicationPause::Notify(false);
      } else if (PlatformScreenTakes(e)) {
        input.ReleaseAll();
        continue;
      } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
        dv::FrameChecker::Toggle();
      }
      input.Handle(e);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // A run of a set number of frames plays a 60th of a second each, so what it ends on
    // (its screenshot) is the same moment of play on a fast machine and a slow one.
    const float real = frames == 0 || options.frames
                           ? kHeadlessStep
                           : static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;

    engine::FrameLoop::Step(real);
    stepSeconds += static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    ++frames;
    effects.Update(engine::Time::deltaTime);
    links.Frame(pixelWidth, pixelHeight, real);
    if (AppMixer* mixer = audio.mixer()) {
      Listener listener;
      if (const engine::Camera* cam = engine::Camera::main()) {
        listener.present = true;
        listener.position = cam->transform().position();
        listener.right = cam->transform().right();
      }
      mixer->Update(listener);
    }

    const Uint64 worldStart = SDL_GetPerformanceCounter();
    world.Draw(pixelWidth, pixelHeight, effects);
    // A measured run waits for the driver, so the world's drawing and the interface's are told apart.
    if (options.frames || options.seconds) glFinish();
    worldSeconds += static_cast<double>(SDL_GetPerformanceCounter() - worldStart) / frequency;
    drawCalls += world.drawCalls();
    framesRun = frames;
    std::vector<Notice> shown = notices;
    for (Notice& n : PlatformScreens(pixelHeight)) shown.push_back(std::move(n));
    // Item icons painted ahead, within a small share of the frame. The front end's
    // large pictures (the title, the level cards, the intro's scenes) cost a frame or
    // more each: they are painted one a frame while the splash stands still, so no
    // later scene waits for them.
    IconPainting::Step(kIconBudget);
    if (engine::SceneManager::GetActiveSceneIndex() == dv::kSplashScene) ui.PaintPictureAhead();
    const bool done = quit || limit.Done(frames);
    ui.RecordTexts(done && options.textReport);
    const Uint64 uiStart = SDL_GetPerformanceCounter();
    ui.Draw(pixelWidth, pixelHeight, real, shown);
    if (options.frames || options.seconds) glFinish();
    uiSeconds += static_cast<double>(SDL_GetPerformanceCounter() - uiStart) / frequency;

    if (done && options.screenshot && !SaveScreenshot(pixelWidth, pixelHeight, *options.screenshot))
      exitCode = kExitFailure;
    if (done && options.screenshot && options.textReport &&
        !SaveTextReport(ui, pixelWidth, pixelHeight, shown, *options.screenshot))
      exitCode = kExitFailure;
    window.Swap();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    ownSeconds += spent;
    if (done) break;
    if (!window.vsync()) {
      // No wait for the display: keep to its rate rather than spin, counting the whole
      // frame since its start (its events too), so a frame that fits in the display's
      // period is not held past it.
      const double period = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      if (period < targetFrame) SDL_Delay(static_cast<Uint32>((targetFrame - period) * 1000.0));
    }
  }

  // A run with a limit is a measurement: what it reached is told.
  if (options.frames || options.seconds) {
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - first) / frequency;
    const double perFrame = framesRun > 0 ? 1000.0 / framesRun : 0.0;
    std::printf("Ran %d frames in %.1f s: %.1f a second, %.0f draw calls a frame, %.0f MB resident; "
                "a frame's own work %.2f ms, of which the game's step %.2f ms, the world's drawing %.2f ms "
                "and the interface's %.2f ms.\n",
                framesRun, seconds, seconds > 0 ? framesRun / seconds : 0.0,
                framesRun > 0 ? static_cast<double>(drawCalls) / framesRun : 0.0, ResidentMegabytes(),
                ownSeconds * perFrame, stepSeconds * perFrame, worldSeconds * perFrame, uiSeconds * perFrame);
    std::fflush(stdout);
  }
  audio.Close();
  links.Close();
  engine::FrameLoop::ResetAll();
  engine::PlayerPrefs::Close();
  ui.Shutdown();
  world.Shutdown();
  window.Close();
  SDL_Quit();
  return exitCode;
}

}  // namespace dvapp
