#pragma once
// Sound clips made from short descriptions (assets/audio/clips.json), since the
// original sounds are not ours. A clip is a length and layers; a layer is a wave
// (sine, square, triangle, saw or noise) at a pitch that may glide, or a sequence
// of notes, shaped by an envelope and optionally softened by a low-pass filter.
//
//   "treeDeath": {"length": 0.5, "layers": [{"wave": "noise", "lowpass": 900, "volume": 0.6, "release": 0.4}]}
//   "nightSound": {"length": 8, "layers": [{"wave": "triangle", "notes": [57, 60, 64, 0], "step": 0.5}]}
//
// Layer fields (all optional): wave ("sine"), freq (Hz, 440), to (Hz at the end
// of the layer; freq when absent), notes (note numbers, 69 is A at 440 Hz, 0 a
// rest; they repeat to fill the layer), step (seconds a note lasts, 0.25), start
// (seconds into the clip, 0), length (seconds; to the clip's end when absent),
// volume (0 to 1, 0.5), attack (0.005), decay (0), sustain (1), release (0.02)
// in seconds except sustain, a level; lowpass (cut-off in Hz; none when absent).
// Envelopes shape each note, or the whole layer when it has no notes.
//
// A piece of music names its note file too (a MIDI file in assets/audio/music/,
// see app/core/MusicRender.h); its layers are what plays when the file cannot be
// rendered:
//   "caveSound": {"length": 8, "music": "cave.mid", "layers": [...]}
//
// Shaping fields (all optional; absent, a layer sounds as above):
//   wave "crackle": sparse clicks of random size, freq of them a second (fire, gravel)
//   fall: seconds for the level to fall to about a third, on top of the envelope, so
//         a knock or a ring dies away as struck things do
//   lowpassTo: the low-pass cut-off at the layer's end (a sweep from lowpass)
//   highpass: cut-off in Hz below which the layer is thinned
//   bandpass, bandTo, q: a band-pass at bandpass Hz, gliding to bandTo, as narrow as
//         q (2; 0.1 to 100): a resonant body, a vowel's formant, a whistle of wind
//   fmRatio, fmDepth: a sine at fmRatio times the pitch bends the wave's phase by up
//         to fmDepth cycles: bells, metal, rough voices
//   ring: Hz of a sine the layer is multiplied by (inharmonic cracks, buzzing)
//   tremolo, tremoloDepth: pulses a second and how deep (0 to 1; 1): a growl, a purr
//
//   "chopWood": {"length": 0.3, "layers": [{"wave": "triangle", "freq": 190, "fall": 0.05, "bandpass": 400, "q": 3},
//                                          {"wave": "noise", "length": 0.02, "highpass": 3000, "volume": 0.3}]}
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonCodec.h"

namespace dvapp {

struct ClipLayer {
  enum class Wave { Sine, Square, Triangle, Saw, Noise, Crackle };
  Wave wave = Wave::Sine;
  float freq = 440.0f;
  float to = -1.0f;  // below 0: no glide
  std::vector<int> notes;
  float step = 0.25f;
  float start = 0.0f;
  float length = -1.0f;  // below 0: to the clip's end
  float volume = 0.5f;
  float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.02f;
  float lowpass = 0.0f;  // 0: none
  float lowpassTo = -1.0f;  // below 0: no sweep
  float highpass = 0.0f;    // 0: none
  float bandpass = 0.0f;    // 0: none
  float bandTo = -1.0f;     // below 0: no sweep
  float q = 2.0f;
  float fall = 0.0f;  // 0: no decay of its own
  float fmRatio = 0.0f, fmDepth = 0.0f;
  float ring = 0.0f;  // 0: none
  float tremolo = 0.0f, tremoloDepth = 1.0f;
};

struct ClipDescription {
  std::string name;
  float length = 1.0f;  // seconds
  std::vector<ClipLayer> layers;
  std::string music;  // the note file's name; empty for a clip made from its layers alone
};

// The longest clip a description may ask for, so a typing slip cannot fill memory;
// every time in a layer is bounded by it too.
inline constexpr float kMaxClipSeconds = 60.0f;
// Bounds on what one clip costs to synthesise: its layers, and the seconds of sound
// they make together.
inline constexpr size_t kMaxClipLayers = 16;
inline constexpr float kMaxClipLayerSeconds = 120.0f;
// The shortest note a sequence may step by, and the highest pitch or cut-off.
inline constexpr float kMinNoteStep = 0.001f;
inline constexpr float kMaxClipHertz = 100000.0f;

// One description; false with the reason when a field is of the wrong type or out
// of range (a length of 0 or less or above kMaxClipSeconds, an unknown wave, a
// volume, sustain or tremoloDepth outside 0 to 1, a q outside 0.1 to 100, an
// fmRatio above 64 or an fmDepth above 100, a negative or too long time, a pitch
// or cut-off above kMaxClipHertz, a sweep's end without its start, a note outside
// 0 to 127, a note step below kMinNoteStep), or the layers go beyond
// kMaxClipLayers or kMaxClipLayerSeconds.
bool ParseClipDescription(std::string name, const engine::OrderedJson& json, ClipDescription& out,
                          std::string& error);

// Every description of a file whose "clips" object maps names to descriptions, in
// file order. A broken description is left out and reported in `problems`; a file
// that cannot be read or is not such an object gives none and one problem.
std::vector<ClipDescription> LoadClipDescriptions(const std::filesystem::path& file,
                                                  std::vector<std::string>& problems);

// The clip's samples, mono, in [-1, 1], exactly RoundToInt(length * sampleRate) of
// them. Noise comes from a generator of its own, seeded by the clip's name, so a
// clip always sounds the same and the game's random sequence is left alone.
std::vector<float> Synthesize(const ClipDescription& clip, int sampleRate);

// What a clip the game plays but no description names sounds like: a short, soft
// tone whose pitch comes from the name, so distinct clips stay distinguishable.
ClipDescription FallbackDescription(std::string name, float length);

}  // namespace dvapp
