/*
 * Brings a clip's samples to the level its cue calls for. NormaliseLoudness measures the gated
 * level and the peak, takes the target from BandOf and applies a single gain in place, so the
 * clip's own dynamics survive. The functions keep no state between calls, so clips can be handled
 * in whatever order.
 */
#include "app/core/Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dvapp {
namespace {

constexpr float kSilenceDb = -120.0f;
constexpr float kAbsoluteGateDb = -70.0f;
constexpr float kRelativeGateDb = -20.0f;
constexpr double kBlockSeconds = 0.1;

// The clips of the windows, buttons and slots, in the game and the lobby.
constexpr std::array<std::string_view, 16> kInterfaceClips = {
    "onWindow",   "onAddActBtn", "seletSolt",  "endDragSlot", "buttonDown", "success",    "error",    "warning",
    "cameraChange", "bankOpen",  "bankClose",  "errorSound",  "flickSound", "snapSound",  "coinSound", "upgradeSound"};

// Takes a mean square, hence the factor 10 where an amplitude would need 20: 0.01 gives -20 dB.
// Zero has no logarithm and gets the floor.
double Db(double meanSquare) { return meanSquare > 0 ? 10.0 * std::log10(meanSquare) : kSilenceDb; }

}  // namespace

LoudnessBand BandOf(Cue cue) {
  switch (cue) {
    case Cue::Music: return {-23.0f, -26.0f, -21.0f};
    case Cue::Interface: return {-26.0f, -30.0f, -24.0f};
    case Cue::Effect: break;
  }
  return {-16.0f, -24.0f, -14.0f};
}

float LoudnessDb(std::span<const float> samples, int sampleRate) {
  if (samples.empty() || sampleRate <= 0) return kSilenceDb;
  // At 48000 Hz a block is 4800 samples. The lower bound of 1 keeps the loop below advancing at
  // tiny rates.
  const size_t block = std::clamp<size_t>(size_t(kBlockSeconds * sampleRate), 1, samples.size());
  std::vector<double> blocks;
  for (size_t at = 0; at < samples.size(); at += block) {
    const size_t end = std::min(samples.size(), at + block);
    if (end - at < block / 2 && !blocks.empty()) break;  // a short last scrap says little
    double sum = 0;
    for (size_t i = at; i < end; ++i) sum += double(samples[i]) * samples[i];
    blocks.push_back(sum / double(end - at));
  }
  auto gatedMean = [&](double gateDb) {
    double sum = 0;
    size_t count = 0;
    for (double b : blocks)
      if (Db(b) > gateDb) sum += b, ++count;
    return count ? sum / double(count) : 0.0;
  };
  const double loud = gatedMean(kAbsoluteGateDb);
  if (loud <= 0) return kSilenceDb;
  // Blocks at -10 and -40 dB average about -13, so the second gate is -33 and the result -10. The
  // loudest block is never below the mean, so one always passes.
  return float(Db(gatedMean(std::max<double>(kAbsoluteGateDb, Db(loud) + kRelativeGateDb))));
}

float PeakOf(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

Cue CueOf(std::string_view clipName, bool hasNoteFile) {
  if (hasNoteFile) return Cue::Music;
  if (std::find(kInterfaceClips.begin(), kInterfaceClips.end(), clipName) != kInterfaceClips.end())
    return Cue::Interface;
  return Cue::Effect;
}

void NormaliseLoudness(std::vector<float>& samples, int sampleRate, Cue cue) {
  const float loudness = LoudnessDb(samples, sampleRate);
  const float peak = PeakOf(samples);
  if (loudness <= kSilenceDb || peak <= 0) return;
  float gain = std::pow(10.0f, (BandOf(cue).target - loudness) / 20.0f);
  // A clip at -22 dB aiming for -16 asks for a gain of about 2, but a peak of 0.6 caps it at
  // 1.485.
  gain = std::min(gain, kPeakCeiling / peak);
  for (float& s : samples) s *= gain;
}

}  // namespace dvapp
