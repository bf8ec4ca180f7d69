/*
 * Turns the bytes of a MIDI file into one list of channel messages timed in seconds, plus the
 * music's length. ReadMidi checks the header and hands each track chunk to ReadTrack, which adds
 * to a message list and a tempo map common to all tracks. Times can be worked out only after the
 * last track is read, since a tempo change in one track governs the others. On a failure the score
 * is left empty and the error text says why.
 */
#include "app/core/MidiFile.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace dvapp {
namespace {

struct Timed {
  uint64_t tick;
  size_t order;
  MidiMessage message;
};

// A reading position that never passes the end of its bytes: reads that would do so return false.
// Take is the exception and checks nothing, so its callers compare the length with Left first.
class Cursor {
 public:
  Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool Done() const { return at_ >= bytes_.size(); }
  bool Byte(uint8_t& out) {
    if (Done()) return false;
    out = bytes_[at_++];
    return true;
  }
  bool Peek(uint8_t& out) const {
    if (Done()) return false;
    out = bytes_[at_];
    return true;
  }
  bool Skip(uint64_t count) {
    // Compared with what is left rather than added to the position, so a huge count cannot wrap
    // round.
    if (count > bytes_.size() - at_) return false;
    at_ += count;
    return true;
  }
  bool Big(int width, uint32_t& out) {
    out = 0;
    for (int i = 0; i < width; ++i) {
      uint8_t b;
      if (!Byte(b)) return false;
      // The most significant byte comes first: 0x01 0xE0 reads as 480.
      out = (out << 8) | b;
    }
    return true;
  }
  // A variable-length number: at most four bytes, seven bits each.
  bool Variable(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!Byte(b)) return false;
      // The top bit says that another byte follows: 0x81 0x48 gives 1 * 128 + 72 = 200.
      out = (out << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  std::span<const uint8_t> Take(size_t count) {
    auto part = bytes_.subspan(at_, count);
    at_ += count;
    return part;
  }
  size_t Left() const { return bytes_.size() - at_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

int DataBytes(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  // Program change and channel pressure carry one data byte, the other channel messages two.
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// One track's messages and tempo changes, in ticks.
bool ReadTrack(std::span<const uint8_t> body, std::vector<Timed>& messages, std::map<uint64_t, uint32_t>& tempi,
               uint64_t& endTick, size_t& order, std::string& error) {
  Cursor in(body);
  uint64_t tick = 0;
  uint8_t running = 0;
  while (true) {
    uint32_t delta;
    if (!in.Variable(delta)) {
      error = "a track ends without its end marker";
      return false;
    }
    tick += delta;
    uint8_t status;
    if (!in.Peek(status)) {
      error = "a track ends without its end marker";
      return false;
    }
    // A byte without its top bit is already data: it is only peeked at, so it stays to be read
    // below, and the previous channel status applies again. After 0x90 0x3C 0x40, a delta and 0x3E
    // 0x40 make a second 0x90 message.
    if (status & 0x80) {
      in.Byte(status);
    } else if (running) {
      status = running;
    } else {
      error = "a data byte stands where a status is due";
      return false;
    }
    if (status == 0xFF) {
      uint8_t kind;
      uint32_t length;
      if (!in.Byte(kind) || !in.Variable(length) || length > in.Left()) {
        error = "a meta event runs past its track";
        return false;
      }
      auto data = in.Take(length);
      if (kind == 0x2F) {
        // The end marker is the only successful way out of the loop. The latest end among the
        // tracks is kept, for the length.
        endTick = std::max(endTick, tick);
        return true;
      }
      if (kind == 0x51) {
        if (length != 3) {
          error = "a tempo is not three bytes";
          return false;
        }
        const uint32_t micros = (uint32_t(data[0]) << 16) | (uint32_t(data[1]) << 8) | data[2];
        if (micros == 0) {
          error = "a tempo of zero";
          return false;
        }
        // A later change at the same tick, from this track or a following one, replaces the
        // earlier.
        tempi[tick] = micros;
      }
      running = 0;
    } else if (status == 0xF0 || status == 0xF7) {
      uint32_t length;
      if (!in.Variable(length) || !in.Skip(length)) {
        error = "a system exclusive message runs past its track";
        return false;
      }
      running = 0;
    } else if (status >= 0xF0) {
      error = "a system message that does not belong in a file";
      return false;
    } else {
      MidiMessage m;
      m.status = status;
      uint8_t d;
      for (int i = 0; i < DataBytes(status); ++i) {
        if (!in.Byte(d) || (d & 0x80)) {
          error = "a channel message lacks its data";
          return false;
        }
        (i == 0 ? m.data1 : m.data2) = d;
      }
      running = status;
      // The list is common to all tracks, so the limit holds for the whole file.
      if (messages.size() >= kMaxMidiMessages) {
        error = "more than " + std::to_string(kMaxMidiMessages) + " messages";
        return false;
      }
      messages.push_back({tick, order++, m});
    }
  }
}

}  // namespace

bool ReadMidi(std::span<const uint8_t> bytes, MidiScore& out, std::string& error) {
  out = {};
  Cursor in(bytes);
  uint32_t magic, size, format, tracks, division;
  // The tests run left to right: size is known to be at least 6 before 6 is subtracted, and a
  // longer header's extra bytes are skipped.
  if (!in.Big(4, magic) || magic != 0x4D546864 || !in.Big(4, size) || size < 6 || !in.Big(2, format) ||
      !in.Big(2, tracks) || !in.Big(2, division) || !in.Skip(size - 6)) {
    error = "not a MIDI file (no header)";
    return false;
  }
  if (format > 1) {
    error = "MIDI format " + std::to_string(format) + " (only 0 and 1 are read)";
    return false;
  }
  // With the top bit set the division counts frames of time code instead; zero would be divided by
  // below.
  if (division & 0x8000 || division == 0) {
    error = "the time base is not ticks per quarter note";
    return false;
  }
  if (tracks == 0 || tracks > kMaxMidiTracks || (format == 0 && tracks != 1)) {
    error = "the file holds " + std::to_string(tracks) + " tracks";
    return false;
  }
  std::vector<Timed> timed;
  std::map<uint64_t, uint32_t> tempi;
  uint64_t endTick = 0;
  size_t order = 0;
  for (uint32_t t = 0; t < tracks; ++t) {
    uint32_t kind, length;
    if (!in.Big(4, kind) || !in.Big(4, length) || length > in.Left()) {
      error = "track " + std::to_string(t + 1) + " runs past the file's end";
      return false;
    }
    auto body = in.Take(length);
    if (kind != 0x4D54726B) continue;  // a chunk of another kind is skipped, as the format asks
    if (!ReadTrack(body, timed, tempi, endTick, order, error)) {
      error = "track " + std::to_string(t + 1) + ": " + error;
      return false;
    }
  }
  // Stable, so messages on the same tick keep their track order and their order within a track.
  std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.tick < b.tick; });

  // Ticks to seconds through the tempo map (120 beats a minute until the first change).
  auto seconds = [&, lastTick = uint64_t{0}, lastSeconds = 0.0, tempo = tempi.begin(),
                  micros = uint32_t{500000}](uint64_t tick) mutable {
    // The tempo position only moves forward, so ticks must be asked for in rising order, as the
    // sort ensures. With 480 ticks a quarter and a change to 250000 at tick 480, tick 960 falls at
    // 0.5 + 0.25 = 0.75 s.
    while (tempo != tempi.end() && tempo->first <= tick) {
      lastSeconds += double(tempo->first - lastTick) * micros / 1e6 / division;
      lastTick = tempo->first;
      micros = tempo->second;
      ++tempo;
    }
    return lastSeconds + double(tick - lastTick) * micros / 1e6 / division;
  };
  out.messages.reserve(timed.size());
  for (Timed& t : timed) {
    t.message.seconds = seconds(t.tick);
    if (!(t.message.seconds <= kMaxMidiSeconds)) {
      error = "the music lasts longer than " + std::to_string(int(kMaxMidiSeconds)) + " s";
      out = {};
      return false;
    }
    out.messages.push_back(t.message);
  }
  // Asked for last, at a tick no earlier than any message, which keeps the rising order. An end
  // marker after the last message counts towards the length.
  out.length = std::max(seconds(std::max(endTick, timed.empty() ? 0 : timed.back().tick)), 0.0);
  if (!(out.length <= kMaxMidiSeconds)) {
    error = "the music lasts longer than " + std::to_string(int(kMaxMidiSeconds)) + " s";
    out = {};
    return false;
  }
  return true;
}

}  // namespace dvapp
