// The music at start: one piece rendered through the sound font (the first start),
// and every piece read back from the data folder's cache (each later start), at
// the mixer's usual rate.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchFolder.h"
#include "app/core/ClipSynth.h"
#include "app/core/MusicRender.h"
#include "app/core/Runner.h"

namespace {

constexpr int kRate = 48000;

std::vector<dvapp::ClipDescription> Music() {
  std::vector<std::string> problems;
  std::vector<dvapp::ClipDescription> music;
  for (auto& clip : dvapp::LoadClipDescriptions(dvapp::ClipFile(), problems))
    if (!clip.music.empty()) music.push_back(clip);
  return music;
}

// The Forest's day music, 80 s of it, rendered afresh each time.
void BM_RenderOnePiece(benchmark::State& state) {
  dvbench::Folder folder;
  dvapp::ClipDescription forest;
  for (auto& clip : Music())
    if (clip.name == "dayTimeSound_Forest") forest = clip;
  dvapp::MusicPlace place;
  size_t samples = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder.path / "music");
    state.ResumeTiming();
    samples = dvapp::MakeClip(forest, kRate, place).samples.size();
  }
  state.counters["seconds"] = double(samples) / kRate;
}
BENCHMARK(BM_RenderOnePiece)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every piece from the cache, as a start after the first makes them.
void BM_ReadAllMusicFromTheCache(benchmark::State& state) {
  dvbench::Folder folder;
  const auto music = Music();
  for (const auto& clip : music) dvapp::MakeClip(clip, kRate);
  int cached = 0;
  for (auto _ : state) {
    cached = 0;
    for (const auto& clip : music) cached += dvapp::MakeClip(clip, kRate).origin == dvapp::ClipOrigin::Cached;
  }
  state.counters["pieces"] = cached;
}
BENCHMARK(BM_ReadAllMusicFromTheCache)->Unit(benchmark::kMillisecond);

}  // namespace
