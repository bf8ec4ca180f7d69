#pragma once
// Standard MIDI files (formats 0 and 1, ticks per quarter note), read into one list
// of channel messages in time order. The music's note files are written by
// tools/music/compose.py; the reader refuses anything it cannot time exactly and
// stays within fixed bounds, since a damaged file must not cost a start-up.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dvapp {

struct MidiMessage {
  double seconds = 0;  // from the file's start
  uint8_t status = 0;  // 0x80..0xEF: the kind in the high nibble, the channel in the low
  uint8_t data1 = 0, data2 = 0;
};

struct MidiScore {
  std::vector<MidiMessage> messages;  // in time order; equal times keep file order
  double length = 0;                  // seconds to the latest end of track: where the piece loops
};

// Bounds on what a file may ask of the reader.
inline constexpr size_t kMaxMidiTracks = 64;
inline constexpr size_t kMaxMidiMessages = 200000;
inline constexpr double kMaxMidiSeconds = 600.0;

// False with the reason when the bytes are not such a file: a wrong or short header,
// a frames-per-second time base, a track that runs past the end or lacks its end
// marker, a data byte where a status is due, more than the bounds above.
bool ReadMidi(std::span<const uint8_t> bytes, MidiScore& out, std::string& error);

}  // namespace dvapp
