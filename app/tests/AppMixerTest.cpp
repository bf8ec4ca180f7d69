/*
 * Checks the mixer by ear, so to speak: each test plays engine sources through it, renders offline
 * and measures loudness, peak or the number of live voices. The fixture describes two plain tones
 * to the mixer, registers the same names with the engine and then installs the mixer, so that
 * calls on a source reach it. Changes to a source's fields are picked up by Update, which
 * therefore has to run before the Render that is to show them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/AppMixer.h"
#include "app/core/Loudness.h"
#include "engine/core/World.h"
#include "support/Headless.h"

namespace dvapp {
namespace {

using engine::AudioSource;
using engine::GameObject;

// At this rate 0.1 s is 800 stereo frames, or 1600 interleaved floats.
constexpr int kRate = 8000;

class AppMixerTest : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    std::vector<ClipDescription> clips(2);
    clips[0].name = "hum";
    clips[0].length = 1.0f;
    clips[0].layers.resize(1);
    // With no attack or release the tone is level from start to end, so a measurement doesn't
    // depend on where in the clip it falls.
    clips[0].layers[0].attack = clips[0].layers[0].release = 0;
    clips[1] = clips[0];
    clips[1].name = "blip";
    clips[1].length = 0.1f;
    mixer.AddDescriptions(clips);
    engine::Audio::RegisterClip({"hum", 1.0f});
    engine::Audio::RegisterClip({"blip", 0.1f});
    engine::Audio::SetMixer(&mixer);
    source = MakeSource("Speaker");
  }
  void TearDown() override {
    // The world is reset while the mixer is still installed. The mixer is a member of the fixture,
    // so the engine's pointer to it must be cleared before the fixture goes.
    engine::FrameLoop::ResetAll();
    engine::Audio::SetMixer(nullptr);
    Headless::TearDown();
  }
  static AudioSource* MakeSource(const char* name, const char* clip = "hum") {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->clip = engine::Audio::LoadClip(clip);
    return s;
  }
  // The loudness of the next `seconds` of sound, per channel, after following the sources.
  std::pair<float, float> Loudness(float seconds = 0.1f, const Listener& listener = {}) {
    // One call uses up twice `seconds` of the sound: by default 0.2 s, a fifth of the hum.
    mixer.Update(listener);
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    // A first block lets any gain glide settle; the second is measured.
    mixer.Render(out.data(), static_cast<int>(out.size() / 2));
    mixer.Render(out.data(), static_cast<int>(out.size() / 2));
    double l = 0, r = 0;
    for (size_t i = 0; i < out.size(); i += 2) l += out[i] * out[i], r += out[i + 1] * out[i + 1];
    const double n = static_cast<double>(out.size() / 2);
    return {static_cast<float>(std::sqrt(l / n)), static_cast<float>(std::sqrt(r / n))};
  }
  void Advance(float seconds) {
    mixer.Update({});
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    mixer.Render(out.data(), static_cast<int>(out.size() / 2));
    mixer.Update({});
  }

  AppMixer mixer{kRate};
  AudioSource* source = nullptr;
};

// The four measurements made while the source isn't paused before it is hidden take at most 0.8 s,
// so the 1 s hum can't run out and pass for silence.
TEST_F(AppMixerTest, VolumeMuteAndPauseFollowTheSource) {
  source->Play();
  const float full = Loudness().first;
  // A steady tone, brought to the effects' loudness as it was made.
  EXPECT_NEAR(full, std::pow(10.0f, BandOf(Cue::Effect).target / 20.0f), 0.01f);
  source->volume = 0.5f;
  EXPECT_NEAR(Loudness().first / full, 0.5f, 0.02f);
  source->mute = true;
  EXPECT_EQ(Loudness().first, 0.0f);
  source->mute = false;
  source->Pause();
  EXPECT_EQ(Loudness().first, 0.0f);
  source->UnPause();
  EXPECT_NEAR(Loudness().first, 0.5f * full, 0.01f);
  engine::Audio::masterVolume = 0.0f;
  EXPECT_EQ(Loudness().first, 0.0f);
  // Restored so that the silence checked next comes from hiding the object.
  engine::Audio::masterVolume = 1.0f;
  source->gameObject().SetActive(false);
  EXPECT_EQ(Loudness().first, 0.0f) << "a hidden object is silent";
}

TEST_F(AppMixerTest, ManyLoudVoicesAreTurnedDownToTheCeilingAndTheLevelComesBack) {
  // The tone is followed for 1.4 s in all (0.2 + 0.5 + 0.5 + 0.2), longer than the 1 s hum, so it
  // has to loop.
  source->loop = true;
  source->Play();
  const float alone = Loudness().first;
  std::vector<AudioSource*> crowd;
  for (int i = 0; i < 20; ++i) {
    crowd.push_back(MakeSource("Crowd"));
    crowd.back()->Play();
  }
  mixer.Update({});
  std::vector<float> out(static_cast<size_t>(kRate / 10) * 2);
  float peak = 0;
  for (int block = 0; block < 5; ++block) {
    mixer.Render(out.data(), static_cast<int>(out.size() / 2));
    for (float v : out) peak = std::max(peak, std::abs(v));
  }
  EXPECT_LE(peak, 0.951f) << "twenty tones together are limited, not clipped";
  // The lower bound shows that the crowd is held near the ceiling and not simply turned far down.
  EXPECT_GT(peak, 0.9f);
  for (AudioSource* s : crowd) s->Stop();
  Advance(0.5f);
  EXPECT_NEAR(Loudness().first, alone, 0.01f) << "alone again, the tone is as loud as before";
}

TEST_F(AppMixerTest, AClipEndsUnlessItLoopsAndPitchSetsItsSpeed) {
  source->clip = engine::Audio::LoadClip("blip");
  source->Play();
  Advance(0.05f);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  Advance(0.1f);
  EXPECT_EQ(mixer.voiceCount(), 0u) << "0.1 s of clip is over after 0.15 s";

  source->pitch = 2.0f;
  source->Play();
  // 0.07 s lies between the clip's 0.05 s at double speed and its 0.1 s at normal speed, so a
  // pitch that was ignored would leave a voice here.
  Advance(0.07f);
  EXPECT_EQ(mixer.voiceCount(), 0u) << "at twice the pitch it lasts half as long";

  source->pitch = 1.0f;
  source->loop = true;
  source->Play();
  // Three and a half rounds of the 0.1 s clip.
  Advance(0.35f);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_GT(Loudness().first, 0.1f) << "a loop goes round";
  source->Stop();
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

// Nothing is rendered here, so no voice can end by running out: the counts change through the
// calls alone.
TEST_F(AppMixerTest, OneShotsOverlapAPlayRestartsOnlyTheSourcesOwnClip) {
  source->Play();
  source->PlayOneShot(engine::Audio::LoadClip("blip"));
  source->PlayOneShot(engine::Audio::LoadClip("blip"));
  EXPECT_EQ(mixer.voiceCount(), 3u);
  source->Play();
  EXPECT_EQ(mixer.voiceCount(), 3u);
  for (int i = 0; i < 100; ++i) source->PlayOneShot(engine::Audio::LoadClip("blip"));
  EXPECT_LE(mixer.voiceCount(), AppMixer::kMaxVoices);
}

TEST_F(AppMixerTest, ADestroyedSourceFallsSilentAtOnce) {
  source->Play();
  source->PlayOneShot(engine::Audio::LoadClip("hum"));
  EXPECT_EQ(mixer.voiceCount(), 2u);
  engine::Destroy(&source->gameObject());
  // After this frame `source` points at a destroyed object, so the checks below ask the mixer
  // alone.
  Frames(1);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_EQ(Loudness().first, 0.0f);
}

TEST_F(AppMixerTest, PlacedSoundsFadeWithDistanceAndLeanToTheirSide) {
  // Each row is distance, near limit, far limit and gain. The gain is near limit over distance,
  // with the distance held between the limits: 2 / 10 = 0.2, while 1000 counts as 500 and gives 1
  // / 500.
  const std::vector<std::tuple<float, float, float, float>> gains = {
      {0.5f, 1, 500, 1.0f}, {1, 1, 500, 1.0f}, {2, 1, 500, 0.5f}, {10, 2, 500, 0.2f}, {1000, 1, 500, 1.0f / 500}};
  for (auto [d, lo, hi, want] : gains) EXPECT_FLOAT_EQ(AppMixer::DistanceGain(d, lo, hi), want) << d;

  Listener listener;
  listener.present = true;
  source->spatialBlend = 1.0f;
  source->Play();
  source->transform().SetPosition({0.5f, 0, 0});
  const auto near = Loudness(0.1f, listener);
  // Both places lie in the same direction, so just the distance differs: 0.5 is within the near
  // limit and has gain 1, 4 has gain 1 / 4.
  source->transform().SetPosition({4, 0, 0});
  const auto far = Loudness(0.1f, listener);
  EXPECT_NEAR((far.first + far.second) / (near.first + near.second), 0.25f, 0.01f);
  EXPECT_GT(far.second, 2 * far.first) << "a sound on the listener's right is louder on the right";

  source->spatialBlend = 0.0f;
  const auto plain = Loudness(0.1f, listener);
  EXPECT_NEAR(plain.first, plain.second, 1e-4f) << "a plain sound has no place";
}

TEST_F(AppMixerTest, AClipWithoutADescriptionStillSoundsAndIsReportedOnce) {
  // Known to the engine but never passed to AddDescriptions. It is played twice so that a repeated
  // report would be counted.
  engine::Audio::RegisterClip({"undescribed", 0.5f});
  source->clip = engine::Audio::LoadClip("undescribed");
  source->Play();
  source->Play();
  EXPECT_GT(Loudness(0.05f).first, 0.01f);
  int reports = 0;
  for (const auto& line : logged) reports += line.find("\"undescribed\"") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace dvapp
