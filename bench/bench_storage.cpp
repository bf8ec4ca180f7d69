// Cost of the preference store: every change is its own committed write.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"

using namespace engine;

namespace {

std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dvbench-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
}

// 100,000 preference writes over 1,000 keys, each committed.
void BM_100kPreferenceWrites(benchmark::State& state) {
  const auto folder = FreshFolder();
  SetPersistentDataPath(folder);
  PlayerPrefs::Close();
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) PlayerPrefs::SetInt("key" + std::to_string(i % 1000), i);
  }
  PlayerPrefs::Close();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_100kPreferenceWrites)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
