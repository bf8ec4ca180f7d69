// The program's mixer over one frame at 60 frames a second and 48 kHz: following
// 16 placed, playing sources and mixing the frame's 800 stereo samples.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/core/AppMixer.h"
#include "app/core/Runner.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

namespace {

void BM_MixerFrame16Sources(benchmark::State& state) {
  engine::FrameLoop::ResetAll();
  constexpr int kRate = 48000, kFrames = kRate / 60;
  dvapp::AppMixer mixer(kRate);
  std::vector<std::string> problems;
  std::vector<dvapp::ClipDescription> clips = dvapp::LoadClipDescriptions(dvapp::ClipFile(), problems);
  for (const auto& clip : clips) engine::Audio::RegisterClip({clip.name, clip.length});
  mixer.AddDescriptions(clips);
  engine::Audio::SetMixer(&mixer);
  // Music, rain and fire that loop, and effects played over and over, all placed
  // around the listener but the music; some at other pitches.
  const char* names[] = {"dayTimeSound_Forest", "rainingSound", "campfireSmoke", "creature_walk",
                         "wolfHowl",            "whiteAnts",    "boss_fire",     "caveShake"};
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 16; ++i) {
    auto* s = engine::GameObject::Create("Speaker" + std::to_string(i))->AddComponent<engine::AudioSource>();
    s->clip = engine::Audio::LoadClip(names[i % 8]);
    s->loop = true;
    s->spatialBlend = i == 0 ? 0.0f : 1.0f;
    s->pitch = 1.0f + 0.05f * static_cast<float>(i % 3);
    s->transform().SetPosition({static_cast<float>(i % 4) * 3.0f, 0, static_cast<float>(i / 4) * 3.0f});
    s->Play();
    sources.push_back(s);
  }
  dvapp::Listener listener;
  listener.present = true;
  listener.position = {4, 10, 4};
  std::vector<float> out(kFrames * 2);
  mixer.Update(listener);
  mixer.Render(out.data(), kFrames);
  if (mixer.voiceCount() != 16) state.SkipWithError("not 16 voices");
  for (auto _ : state) {
    listener.position.x += 0.01f;  // the camera moves: every gain glides
    mixer.Update(listener);
    mixer.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  engine::Audio::SetMixer(nullptr);
  engine::FrameLoop::ResetAll();
}
BENCHMARK(BM_MixerFrame16Sources)->Unit(benchmark::kMicrosecond);

}  // namespace
