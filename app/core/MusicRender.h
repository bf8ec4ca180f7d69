#pragma once
// The music: each piece's note file (a standard MIDI file written by
// tools/music/compose.py) played offline by FluidSynth through a General MIDI
// sound font, once. The rendered piece is kept in the data folder, under a key
// made of the note file's bytes, the font's fingerprint and the rate, so a later
// start reads it back instead of rendering again.
//
// A piece loops: it lasts exactly to its file's end of track, and what still rings
// past that (reverb, releases) is added back onto its start, so the last sample
// runs on into the first. The two channels are mixed to one; the mixer places it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/ClipSynth.h"
#include "app/core/MidiFile.h"

namespace dvapp {

// Debian's General MIDI font (fluid-soundfont-gm).
inline const char* const kDefaultSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

struct MusicPlace {
  std::filesystem::path font = kDefaultSoundFont;
  std::filesystem::path noteFolder;   // assets/audio/music/ when empty
  std::filesystem::path cacheFolder;  // the data folder's music/ when empty
};

// The score played through the font at `sampleRate`: mono, RoundToInt(length *
// sampleRate) samples, the ringing past its end folded onto its start. Nothing
// with the reason when the font cannot be loaded.
std::optional<std::vector<float>> RenderScore(const MidiScore& score, const std::filesystem::path& font,
                                              int sampleRate, std::string& error);

enum class ClipOrigin { Synthesised, Rendered, Cached };

struct MadeClip {
  std::vector<float> samples;
  ClipOrigin origin = ClipOrigin::Synthesised;
};

// A clip's samples at `sampleRate`, brought to its cue's loudness. A piece of music
// comes from the cache when it holds this render, else is rendered and cached; a
// missing font, a missing or broken note file are logged once per clip and the
// clip is synthesised from its layers instead.
MadeClip MakeClip(const ClipDescription& clip, int sampleRate, const MusicPlace& place = {});

}  // namespace dvapp
