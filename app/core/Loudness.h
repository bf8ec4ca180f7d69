#pragma once
// How loud a clip is, and each clip brought to the loudness of its cue as it is
// made, so that the music sits under the effects and the interface's clicks under
// both, whatever their descriptions' volumes or the sound font's instruments give.
//
// The measure is a gated RMS in dB of full scale (a full-scale square wave is
// 0 dB, a full-scale sine -3 dB): the mean square over blocks of 100 ms (a clip
// shorter than a block is one block), leaving out blocks below -70 dB and then
// blocks more than 20 dB under the mean of the rest, so the silence in a clip's
// tail or between a piece's phrases does not pull its figure down. There is no
// frequency weighting.
#include <span>
#include <string_view>
#include <vector>

namespace dvapp {

enum class Cue { Music, Effect, Interface };

struct LoudnessBand {
  float target;    // dB: what normalisation aims for
  float low, high; // dB: where a made clip must lie (a peak-limited clip may fall short of its target)
};

// Music -23, effects -16, the interface -26 dB; no sample above kPeakCeiling.
LoudnessBand BandOf(Cue cue);
inline constexpr float kPeakCeiling = 0.891f;  // -1 dB of full scale

// The gated RMS in dB (described above); -120 for silence.
float LoudnessDb(std::span<const float> samples, int sampleRate);
float PeakOf(std::span<const float> samples);

// The cue of a clip the game plays by this name: music when it has a note file,
// the interface's clicks and chimes by name, everything else an effect.
Cue CueOf(std::string_view clipName, bool hasNoteFile);

// Scales the samples to the cue's target, or less where the peak would pass the
// ceiling. Silence stays silent.
void NormaliseLoudness(std::vector<float>& samples, int sampleRate, Cue cue);

}  // namespace dvapp
