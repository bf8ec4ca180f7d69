// Clip descriptions (assets/audio/clips.json): the program reads the file at start
// and synthesises every clip it describes. Each clip it accepts must come out as
// exactly its length of samples, every one a number in [-1, 1].
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "app/core/ClipSynth.h"
#include "engine/math/Mathf.h"

namespace {
constexpr int kSampleRate = 8000;  // low, so long clips stay quick; the arithmetic is the same
std::filesystem::path file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  file = dvfuzz::DataDir() / "clips.json";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dvfuzz::WriteFile(file, dvfuzz::Text(data, size));
  std::vector<std::string> problems;
  for (const dvapp::ClipDescription& clip : dvapp::LoadClipDescriptions(file, problems)) {
    const std::vector<float> samples = dvapp::Synthesize(clip, kSampleRate);
    if (samples.size() != static_cast<size_t>(engine::RoundToInt(clip.length * kSampleRate)))
      dvfuzz::Broken("clip " + clip.name + " has the wrong number of samples");
    for (float sample : samples)
      if (!(sample >= -1.0f && sample <= 1.0f)) dvfuzz::Broken("clip " + clip.name + " has a sample outside [-1, 1]");
  }
  return 0;
}
