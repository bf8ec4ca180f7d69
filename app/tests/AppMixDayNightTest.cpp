// The program's own mixer fed what a real game plays over a minute of day and a
// minute of night, mixed offline to a buffer: the music runs under it all, what
// happened can be heard in it, and nothing clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/core/AppMixer.h"
#include "app/core/Runner.h"
#include "engine/core/World.h"
#include "engine/render/Lighting.h"
#include "game/core/GameMngr.h"
#include "game/core/TimeMngr.h"
#include "game/world/NaturalMngr.h"
#include "game/world/NaturalObject.h"
#include "support/CreatureFixture.h"

namespace dvapp {
namespace {

constexpr int kRate = 16000;
constexpr float kStep = 0.05f;  // a frame of play, and the block mixed after it
constexpr int kBlock = static_cast<int>(kRate * kStep);

bool IsMusic(const std::string& clip) { return clip.starts_with("dayTimeSound_") || clip == "nightSound"; }

// Passes the engine's calls on to the whole mix and, for the music alone, to a
// second mix; notes each play and where in the mix it began.
class Tap final : public engine::AudioMixer {
 public:
  struct Play {
    std::string clip;
    size_t at;      // the stereo frame of the mix
    bool audible;   // its source was on, unmuted and not silent
  };
  AppMixer all{kRate}, music{kRate};
  std::vector<Play> plays;
  size_t now = 0;

  void OnPlay(const engine::AudioSource& s, const engine::AudioClip& clip, bool oneShot, float volume) override {
    const float level = oneShot ? volume : s.volume;
    plays.push_back({clip.name, now, !s.mute && level > 0 && s.gameObject().activeInHierarchy()});
    all.OnPlay(s, clip, oneShot, volume);
    if (IsMusic(clip.name)) music.OnPlay(s, clip, oneShot, volume);
  }
  void OnStop(const engine::AudioSource& s) override {
    all.OnStop(s);
    music.OnStop(s);
  }
  void OnPause(const engine::AudioSource& s, bool paused) override {
    all.OnPause(s, paused);
    music.OnPause(s, paused);
  }
  void OnSourceGone(const engine::AudioSource& s) override {
    all.OnSourceGone(s);
    music.OnSourceGone(s);
  }
};

double Rms(const std::vector<float>& mix, size_t from, size_t to) {
  double sum = 0;
  to = std::min(to, mix.size() / 2);
  for (size_t i = from; i < to; ++i) sum += 0.5 * (mix[2 * i] * mix[2 * i] + mix[2 * i + 1] * mix[2 * i + 1]);
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

class DayAndNightMix : public dvtest::CreatureFixture {
 protected:
  void SetUp() override {
    CreatureFixture::SetUp();
    std::vector<std::string> problems;
    std::vector<ClipDescription> clips = LoadClipDescriptions(ClipFile(), problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    for (const auto& clip : clips) engine::Audio::RegisterClip({clip.name, clip.length});
    tap.all.AddDescriptions(clips);
    tap.music.AddDescriptions(clips);
    engine::Audio::SetMixer(&tap);
  }
  void TearDown() override {
    engine::FrameLoop::ResetAll();
    engine::Audio::SetMixer(nullptr);
    CreatureFixture::TearDown();
  }

  // A minute of play, mixed as it goes; every few seconds the player strikes the
  // nearest tree, so that something happens by day as by night.
  void MixAMinute() {
    for (int step = 0; step < static_cast<int>(60 / kStep); ++step) {
      if (step % 80 == 40) StrikeATree();
      Step(true);
    }
  }
  // Plays, with the mixer keeping up, until the clock reads `time`; nothing is kept.
  void PlayMixedUntil(float time) {
    for (int guard = 0; Clock().curTime < time - 1e-3f && guard < 100000; ++guard) Step(false);
    tap.plays.clear();
  }
  void Step(bool keep) {
    {
      Frames(1, kStep);
      Listener listener;
      if (const engine::Camera* cam = engine::Camera::main()) {
        listener.present = true;
        listener.position = cam->transform().position();
        listener.right = cam->transform().right();
      }
      tap.all.Update(listener);
      tap.music.Update(listener);
      std::vector<float> a(kBlock * 2), m(kBlock * 2);
      tap.all.Render(a.data(), kBlock);
      tap.music.Render(m.data(), kBlock);
      if (!keep) return;
      mix.insert(mix.end(), a.begin(), a.end());
      musicOnly.insert(musicOnly.end(), m.begin(), m.end());
      tap.now += kBlock;
    }
  }
  static void StrikeATree() {
    const engine::Vector3 p = DV().playerTr->position();
    dv::NaturalObject* nearest = nullptr;
    float best = 1e9f;
    for (dv::NaturalObject* tree : Field().treeScriptPool) {
      if (!tree->gameObject().activeSelf() || !tree->isLive) continue;
      const float d = glm::length(tree->transform().position() - p);
      if (d < best) best = d, nearest = tree;
    }
    if (nearest) nearest->HurtFromPlayer(1);
  }

  // What the minute sounded like against what it played.
  void ExpectMusicAndEffectsHeardAndNothingClipped(const std::string& musicClip) {
    std::set<std::string> played, heard;
    bool musicPlayed = false;
    for (const Tap::Play& p : tap.plays) {
      if (p.clip == musicClip) musicPlayed = true;
      if (IsMusic(p.clip) || !p.audible) continue;
      played.insert(p.clip);
      // The effects are the whole mix less the music: this play's first tenth of a second.
      std::vector<float> effects(mix.begin() + static_cast<long>(2 * p.at),
                                 mix.begin() + static_cast<long>(std::min(mix.size(), 2 * (p.at + kRate / 10))));
      for (size_t i = 0; i < effects.size(); ++i) effects[i] -= musicOnly[2 * p.at + i];
      if (Rms(effects, 0, effects.size() / 2) > 1e-3) heard.insert(p.clip);
    }
    EXPECT_TRUE(musicPlayed) << musicClip << " was not played";
    for (int second = 5; second < 60; ++second)
      EXPECT_GT(Rms(musicOnly, static_cast<size_t>(second) * kRate, static_cast<size_t>(second + 1) * kRate), 0.01)
          << "no music in second " << second;
    EXPECT_TRUE(played.contains("naturalHurt")) << "the strikes on trees were played";
    EXPECT_EQ(heard, played) << "every effect played is heard in the mix";
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.99f) << "the mix clips";
    EXPECT_GT(peak, 0.05f);
  }

  Tap tap;
  std::vector<float> mix, musicOnly;
};

TEST_F(DayAndNightMix, AMinuteOfDay) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  ASSERT_FALSE(Game().isNight);
  MixAMinute();
  ExpectMusicAndEffectsHeardAndNothingClipped("dayTimeSound_Forest");
}

TEST_F(DayAndNightMix, AMinuteOfNight) {
  NewGame(0);
  KeepPlayerFed();
  KeepPlayerUnharmed();
  PlayMixedUntil(static_cast<float>(Clock().dayTime) + 1);
  ASSERT_TRUE(Game().isNight);
  MixAMinute();
  ExpectMusicAndEffectsHeardAndNothingClipped("nightSound");
}

}  // namespace
}  // namespace dvapp
