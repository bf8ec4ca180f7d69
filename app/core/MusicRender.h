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
#include <memory>
#include <optional>
#include <stop_token>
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

// One FluidSynth synthesiser, kept to render score after score: the font is loaded
// the first time it is needed and again only when the font or the rate changes,
// and the synthesiser is reset between scores. One thread at a time.
class ScorePlayer {
 public:
  ScorePlayer();
  ~ScorePlayer();
  ScorePlayer(const ScorePlayer&) = delete;
  ScorePlayer& operator=(const ScorePlayer&) = delete;

  // As RenderScore below. A stop asked for ends the rendering between two blocks,
  // with nothing and the reason "stopped".
  std::optional<std::vector<float>> Render(const MidiScore& score, const std::filesystem::path& font, int sampleRate,
                                           std::string& error, std::stop_token stop = {});

 private:
  struct Synth;
  std::unique_ptr<Synth> synth_;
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
  bool stopped = false;  // a stop was asked for while rendering: no samples, nothing cached
};

// A clip's samples at `sampleRate`, brought to its cue's loudness. A piece of music
// comes from the cache when it holds this render, else is rendered and cached; a
// missing font, a missing or broken note file are logged once per clip and the
// clip is synthesised from its layers instead.
MadeClip MakeClip(const ClipDescription& clip, int sampleRate, const MusicPlace& place = {});
// The same, rendering with `player`, and stopping between render blocks when asked.
MadeClip MakeClip(const ClipDescription& clip, int sampleRate, const MusicPlace& place, ScorePlayer& player,
                  std::stop_token stop);

}  // namespace dvapp
