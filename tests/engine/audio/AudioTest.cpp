/*
 * Checks an AudioSource against a recording mixer, which notes plays, one-shots and stops as
 * events instead of being listened to. Two clips of known length, 2.0 s and 0.3 s, let the tests
 * step frames and predict when a sound has run out. The recorder is shared through Audio, so it is
 * emptied before each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class AudioTest : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    Audio::Recorder().Clear();
    Audio::RegisterClip({"rain", 2.0f});
    Audio::RegisterClip({"coin", 0.3f});
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, RecordingMixerHearsPlaysOneShotsAndStops) {
  source->clip = Audio::LoadClip("rain");
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(Audio::LoadClip("coin"), 0.5f);
  source->PlayOneShot(Audio::LoadClip("coin"));
  // An unknown clip must leave no event: the four expected are the play, two coins and the stop.
  source->PlayOneShot(Audio::LoadClip("no such clip"));
  source->Stop();
  auto& e = Audio::Recorder().events;
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].kind, AudioEvent::Kind::Play);
  // The source's volume times the one-shot's own: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(e[1].volume, 0.25f);
  EXPECT_EQ(e[3].kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(Audio::Recorder().PlayCount("coin"), 2);
}

TEST_F(AudioTest, AClipPlaysForItsLengthInRealTimeUnlessItLoops) {
  source->clip = Audio::LoadClip("rain");
  source->Play();
  Time::timeScale = 0;  // a paused game does not stop the sound
  Frames(60, 1.0f / 60);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.0f, 0.02f);
  // 121 frames of 1/60 s just pass the 2.0 s length.
  Frames(61, 1.0f / 60);
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->Play();
  // Three seconds into a 2.0 s loop is 1.0 s into the second round.
  Frames(180, 1.0f / 60);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.0f, 0.02f);
  source->Pause();
  Frames(30);
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_NEAR(source->time(), 1.0f, 0.02f);
}

TEST_F(AudioTest, ASourceIsPlayingWhileAOneShotSoundsAndStopEndsIt) {
  source->PlayOneShot(Audio::LoadClip("coin"));
  EXPECT_TRUE(source->isPlaying());
  Frames(12, 1.0f / 60);  // 0.2 s of the 0.3 s clip
  EXPECT_TRUE(source->isPlaying());
  // 19 frames in all make about 0.317 s, past the 0.3 s length.
  Frames(7, 1.0f / 60);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(Audio::LoadClip("coin"));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::Recorder().events.back().kind, AudioEvent::Kind::Stop);
}

}  // namespace
