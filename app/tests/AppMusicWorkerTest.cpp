// The music is made on the mixer's worker thread while the game runs: the start
// does not wait for it, a music voice played early waits for its piece, and a
// mixer destroyed mid-render stops its worker at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "app/core/AppMixer.h"
#include "app/core/MusicRender.h"
#include "app/core/Runner.h"
#include "engine/core/World.h"
#include "engine/resources/Assets.h"
#include "support/Headless.h"

namespace dvapp {
namespace {

using engine::AudioSource;
using engine::GameObject;
using Clock = std::chrono::steady_clock;

constexpr int kRate = 22050;
constexpr auto kPatience = std::chrono::seconds(120);  // the sanitiser build on a loaded machine

class MusicWorker : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    std::vector<std::string> problems;
    for (auto& c : LoadClipDescriptions(ClipFile(), problems)) shipped[c.name] = c;
    ASSERT_TRUE(problems.empty()) << problems.front();
    place.noteFolder = dataDir() / "notes";
    place.cacheFolder = dataDir() / "music-cache";
    std::filesystem::create_directories(place.noteFolder);
    for (const char* file : {"gameover.mid", "intro.mid", "forest.mid"})
      std::filesystem::copy_file(engine::AssetsPath() / "audio" / "music" / file, place.noteFolder / file);
  }
  void TearDown() override {
    engine::FrameLoop::ResetAll();
    Headless::TearDown();
  }
  // The shipped clip `name`, played from `file` of the fixture's notes.
  ClipDescription Piece(const std::string& name, const std::string& file) {
    ClipDescription clip = shipped.at(name);
    clip.music = file;
    engine::Audio::RegisterClip({clip.name, clip.length});
    return clip;
  }
  static AudioSource* Play(AppMixer& mixer, const char* clip) {
    auto* s = GameObject::Create(clip)->AddComponent<AudioSource>();
    s->loop = true;
    s->clip = engine::Audio::LoadClip(clip);
    mixer.OnPlay(*s, *s->clip, false, 1.0f);
    return s;
  }
  static std::vector<float> Next(AppMixer& mixer, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
  }
  static float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
  }

  std::map<std::string, ClipDescription> shipped;
  MusicPlace place;
};

TEST_F(MusicWorker, TheStartGoesOnWhileThePiecesAreMadeAndAnEarlyVoicePlaysItsPieceFromTheStart) {
  AppMixer mixer{kRate};
  const ClipDescription lobby = Piece("lobbyBGM", "gameover.mid");
  const ClipDescription broken = Piece("caveSound", "absent.mid");
  mixer.AddDescriptions({lobby, Piece("radioNoise", "intro.mid"), broken});

  const auto start = Clock::now();
  mixer.PrepareMusic(place);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200)) << "the start waited for the music";
  EXPECT_EQ(mixer.musicPending(), 3u);

  // Played before its piece is made: it keeps its place, silent, at its start.
  Play(mixer, "lobbyBGM");
  mixer.Update({});
  EXPECT_EQ(Peak(Next(mixer, 2048)), 0.0f);
  EXPECT_EQ(mixer.voiceCount(), 1u);

  ASSERT_TRUE(mixer.WaitForMusic(std::chrono::duration_cast<std::chrono::milliseconds>(kPatience)));
  EXPECT_EQ(mixer.musicPending(), 0u);

  // Now it plays the piece from its first sample, as rendered (the cache holds it
  // at 16 bits), not from the silence that went before.
  const MadeClip made = MakeClip(lobby, kRate, place);
  ASSERT_EQ(made.origin, ClipOrigin::Cached);
  const std::vector<float> out = Next(mixer, 4096);
  EXPECT_GT(Peak(out), 0.01f);
  for (size_t i = 0; i < 4096; ++i) ASSERT_NEAR(out[2 * i], made.samples[i], 2e-3f) << "sample " << i;

  // The piece that cannot be rendered plays its layers, with one message.
  MusicPlace plain = place;
  plain.cacheFolder = dataDir() / "unused";
  const MadeClip layers = MakeClip(broken, kRate, plain);
  ASSERT_EQ(layers.origin, ClipOrigin::Synthesised);
  AppMixer alone{kRate};
  alone.AddDescriptions({broken});
  alone.PrepareMusic(place);
  ASSERT_TRUE(alone.WaitForMusic(std::chrono::duration_cast<std::chrono::milliseconds>(kPatience)));
  Play(alone, "caveSound");
  alone.Update({});
  const std::vector<float> cave = Next(alone, 1024);
  for (size_t i = 0; i < 1024; ++i) ASSERT_NEAR(cave[2 * i], layers.samples[i], 1e-5f) << "sample " << i;
  size_t messages = 0;
  for (const std::string& line : logged) messages += line.find("\"caveSound\"") != std::string::npos;
  EXPECT_EQ(messages, 3u) << "one from each mixer's worker and one from the check above";
}

TEST_F(MusicWorker, QuittingDuringTheFirstStartStopsTheRenderAtOnce) {
  // The lobby's short piece is made first; the long day piece after it is still
  // being rendered when the mixer goes.
  auto mixer = std::make_unique<AppMixer>(kRate);
  mixer->AddDescriptions({Piece("dayTimeSound_Forest", "forest.mid"), Piece("lobbyBGM", "gameover.mid")});
  mixer->PrepareMusic(place);
  const auto deadline = Clock::now() + kPatience;
  while (mixer->musicPending() > 1 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(mixer->musicPending(), 1u);

  const auto start = Clock::now();
  mixer.reset();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500)) << "the worker rendered on";

  // The lobby's piece was kept; the day's render was dropped half-made, not kept.
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(place.cacheFolder))
    kept.push_back(entry.path().filename().string());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].starts_with("lobbyBGM-")) << kept[0];
}

}  // namespace
}  // namespace dvapp
