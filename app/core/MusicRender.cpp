/*
 * Turns a clip description into mono samples at its cue's loudness. MakeClip first tries Music,
 * which keys a cache file by what shaped the render and reads it back; on a miss it parses the
 * notes, has a ScorePlayer play them through FluidSynth and writes the result to the cache. When
 * the music cannot be had, the clip is synthesised from its layers, unless a stop was asked for,
 * which returns no samples. The cache holds samples from before the loudness step, so that step
 * runs on cached, rendered and synthesised clips alike.
 */
#include "app/core/MusicRender.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>

#include "app/core/Loudness.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Assets.h"
#include "engine/storage/DataFolder.h"

namespace dvapp {
namespace {

// The longest ringing folded back onto a piece's start; rendering stops sooner
// once the ringing has died away.
constexpr double kTailSeconds = 4.0;
// About 100 dB below full scale, held against the peak of either channel over one tail block.
constexpr float kQuiet = 1e-5f;
// The synthesiser's output level: low enough that a full band of instruments
// stays below full scale before normalisation.
constexpr double kSynthGain = 0.3;
// Bump when the rendering changes, so old renders in the cache are not used.
constexpr uint32_t kRenderVersion = 1;
constexpr char kCacheMagic[4] = {'D', 'V', 'M', 'U'};

// The static initialiser runs once per process, even when several threads arrive together. A null
// function turns a level's messages off for the whole process, not for one synthesiser.
void Quiet() {
  static const bool once = [] {
    // FluidSynth's chatter is not ours to show; its errors come back as failures.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
    return true;
  }();
  (void)once;
}

// Passes one channel message on at the synthesiser's current position, so the caller must first
// render up to the message's time. A status outside 0x80 to 0xEF matches no case and is dropped.
void Send(fluid_synth_t* synth, const MidiMessage& m) {
  const int channel = m.status & 0x0F;
  switch (m.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, m.data1); break;
    case 0x90:
      // By MIDI convention a note-on with velocity 0 releases the key.
      if (m.data2 == 0) fluid_synth_noteoff(synth, channel, m.data1);
      else fluid_synth_noteon(synth, channel, m.data1, m.data2);
      break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, m.data1, m.data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, m.data1, m.data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, m.data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, m.data1); break;
    // The bend is 14 bits, low seven first: data1 = 0 and data2 = 64 give 64 << 7 = 8192, the
    // centre, no bend.
    case 0xE0: fluid_synth_pitch_bend(synth, channel, m.data1 | (m.data2 << 7)); break;
  }
}

// FNV-1a in 64 bits. The running hash goes in and comes out, so calls chain: a key over several
// values starts from the offset basis and feeds each result to the next call, and the order of the
// calls is part of the key.
uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

// Nothing only when the file cannot be opened; an empty file gives an empty string, which is left
// for the MIDI reader to judge.
std::optional<std::string> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The font stands for its size, its time of change and its first and last 64 KiB:
// hashing all of a 140 MB font would cost every start more than reading the music.
std::optional<uint64_t> FontFingerprint(const std::filesystem::path& font) {
  std::error_code error;
  const auto size = std::filesystem::file_size(font, error);
  if (error) return std::nullopt;
  const auto changed = std::filesystem::last_write_time(font, error).time_since_epoch().count();
  std::ifstream in(font, std::ios::binary);
  if (!in) return std::nullopt;
  uint64_t hash = 0xcbf29ce484222325ull;
  hash = Fnv(hash, &size, sizeof size);
  hash = Fnv(hash, &changed, sizeof changed);
  // A font under 64 KiB is read whole, and the seek below then returns to 0 and hashes the same
  // bytes again. At 100000 bytes the second read starts at 34464, so the two parts overlap.
  std::vector<char> part(std::min<uintmax_t>(size, 65536));
  in.read(part.data(), std::streamsize(part.size()));
  hash = Fnv(hash, part.data(), part.size());
  in.seekg(std::streamoff(size - part.size()));
  in.read(part.data(), std::streamsize(part.size()));
  return Fnv(hash, part.data(), part.size());
}

// The key is padded to 16 hex digits, so all files of one clip have names of equal length;
// WriteCache relies on that to recognise older renders.
std::filesystem::path CacheFile(const MusicPlace& place, const ClipDescription& clip, uint64_t key) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
  const std::filesystem::path folder =
      place.cacheFolder.empty() ? engine::PersistentDataPath() / "music" : place.cacheFolder;
  return folder / (clip.name + "-" + hex + ".pcm");
}

// The cache file: the magic, the rate, the count, a scale, then 16-bit samples.
std::optional<std::vector<float>> ReadCache(const std::filesystem::path& file, int sampleRate) {
  // Any mismatch or short read gives nothing, which the caller takes as a miss and renders again.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  char magic[4];
  uint32_t rate = 0;
  uint64_t count = 0;
  float scale = 0;
  in.read(magic, 4).read(reinterpret_cast<char*>(&rate), 4).read(reinterpret_cast<char*>(&count), 8);
  in.read(reinterpret_cast<char*>(&scale), 4);
  // The count is checked before memory is set aside for it, so a damaged header cannot ask for a
  // huge buffer: at 44100 Hz the limit is 600 * 44100 + 1 = 26460001 samples. The scale test is
  // written so that NaN fails it too.
  if (!in || std::memcmp(magic, kCacheMagic, 4) != 0 || rate != uint32_t(sampleRate) ||
      count > uint64_t(kMaxMidiSeconds * sampleRate) + 1 || !(scale > 0 && scale < 16))
    return std::nullopt;
  std::vector<int16_t> raw(count);
  in.read(reinterpret_cast<char*>(raw.data()), std::streamsize(count * sizeof(int16_t)));
  // The file must end right after the last sample; extra bytes mean it is not what the header
  // says.
  if (!in || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  std::vector<float> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = float(raw[i]) * scale;
  return samples;
}

// Writes beside the target and renames at the end, so a half-written file never bears the name
// ReadCache looks for. Failure costs only the cache entry, as the caller still has its samples.
void WriteCache(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  const std::filesystem::path part = file.string() + ".part";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    // The floor keeps the scale above zero for a silent piece: zero would divide by zero below and
    // be refused by ReadCache.
    const float peak = std::max(PeakOf(samples), 1e-6f);
    // The peak maps to 32767, so a quiet piece uses the full 16 bits: with a peak of 0.5 the scale
    // is about 0.0000153, and a sample of 0.5 is stored as 32767.
    const float scale = peak / 32767.0f;
    const uint32_t rate = uint32_t(sampleRate);
    const uint64_t count = samples.size();
    out.write(kCacheMagic, 4).write(reinterpret_cast<const char*>(&rate), 4);
    out.write(reinterpret_cast<const char*>(&count), 8).write(reinterpret_cast<const char*>(&scale), 4);
    std::vector<int16_t> raw(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) raw[i] = int16_t(std::lround(samples[i] / scale));
    out.write(reinterpret_cast<const char*>(raw.data()), std::streamsize(raw.size() * sizeof(int16_t)));
    if (!out) {
      engine::Log::Warning("sound: cannot keep the rendered music in " + file.parent_path().string());
      std::filesystem::remove(part, error);
      return;
    }
  }
  std::filesystem::rename(part, file, error);
  // An older render of the same clip (its notes or the font since changed) goes.
  const std::string name = file.filename().string(), prefix = name.substr(0, name.rfind('-') + 1);
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    const std::string other = entry.path().filename().string();
    // Equal length keeps clips whose names merely begin alike: for "cave", the file of "cave-boss"
    // also starts with "cave-" but is longer, so it stays. The rate is part of the key, so a
    // render at another rate goes too.
    if (other != name && other.starts_with(prefix) && other.size() == name.size() && other.ends_with(".pcm"))
      std::filesystem::remove(entry.path(), error);
  }
}

// Sets origin only on success and error on every failure, a stop included.
std::optional<std::vector<float>> Music(const ClipDescription& clip, int sampleRate, const MusicPlace& place,
                                        ScorePlayer& player, std::stop_token stop, ClipOrigin& origin,
                                        std::string& error) {
  const std::filesystem::path noteFile =
      (place.noteFolder.empty() ? engine::AssetsPath() / "audio" / "music" : place.noteFolder) / clip.music;
  const std::optional<std::string> bytes = ReadBytes(noteFile);
  if (!bytes) {
    error = "cannot read the note file " + noteFile.string();
    return std::nullopt;
  }
  // The fingerprint is part of the key, so the font file must be there even when the render is
  // already cached.
  const std::optional<uint64_t> font = FontFingerprint(place.font);
  if (!font) {
    error = "no sound font at " + place.font.string();
    return std::nullopt;
  }
  uint64_t key = Fnv(0xcbf29ce484222325ull, bytes->data(), bytes->size());
  key = Fnv(key, &*font, sizeof *font);
  key = Fnv(key, &sampleRate, sizeof sampleRate);
  key = Fnv(key, &kRenderVersion, sizeof kRenderVersion);
  const std::filesystem::path cache = CacheFile(place, clip, key);
  if (auto samples = ReadCache(cache, sampleRate)) {
    origin = ClipOrigin::Cached;
    return samples;
  }
  MidiScore score;
  if (!ReadMidi(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), score, error)) {
    error = noteFile.string() + ": " + error;
    return std::nullopt;
  }
  // Less than one sample cannot loop: 0.00001 s at 48000 Hz is 0.48 of a sample.
  if (score.length * sampleRate < 1) {
    error = noteFile.string() + " holds no time to play";
    return std::nullopt;
  }
  auto samples = player.Render(score, place.font, sampleRate, error, stop);
  // A stopped render leaves here, so only complete pieces reach the cache.
  if (!samples) return std::nullopt;
  WriteCache(cache, *samples, sampleRate);
  origin = ClipOrigin::Rendered;
  return samples;
}

}  // namespace

// Members are destroyed in reverse order, so the synthesiser goes before the settings it was made
// from. Keep settings declared first.
struct ScorePlayer::Synth {
  std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings{nullptr, &delete_fluid_settings};
  std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth{nullptr, &delete_fluid_synth};
  std::filesystem::path font;
  int sampleRate = 0;
  bool used = false;  // has rendered since it was made, so is reset before the next score
};

// Defined here, where Synth is a complete type, as the unique_ptr needs for deleting it.
ScorePlayer::ScorePlayer() = default;
ScorePlayer::~ScorePlayer() = default;

std::optional<std::vector<float>> ScorePlayer::Render(const MidiScore& score, const std::filesystem::path& font,
                                                      int sampleRate, std::string& error, std::stop_token stop) {
  Quiet();
  if (!synth_ || synth_->font != font || synth_->sampleRate != sampleRate) {
    // Frees the old font before the next one loads. synth_ is filled again only once everything
    // has succeeded, so after a failure it stays empty and the next call starts afresh.
    synth_.reset();
    auto made = std::make_unique<Synth>();
    made->settings.reset(new_fluid_settings());
    if (!made->settings) {
      error = "FluidSynth cannot start";
      return std::nullopt;
    }
    // The rate must be set before new_fluid_synth, since a synthesiser takes its sample rate when
    // it is made.
    fluid_settings_setnum(made->settings.get(), "synth.sample-rate", sampleRate);
    fluid_settings_setnum(made->settings.get(), "synth.gain", kSynthGain);
    fluid_settings_setint(made->settings.get(), "synth.polyphony", 256);
    fluid_settings_setint(made->settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(made->settings.get(), "synth.chorus.active", 1);
    made->synth.reset(new_fluid_synth(made->settings.get()));
    if (!made->synth) {
      error = "FluidSynth cannot start";
      return std::nullopt;
    }
    // Only a SoundFont 2 file is handed to FluidSynth: other kinds it tries through
    // other loaders, which complain on the console.
    std::ifstream in(font, std::ios::binary);
    // A RIFF file opens with "RIFF", four bytes of size, then its form type, which is "sfbk" for a
    // SoundFont. A file shorter than 12 bytes fails the read.
    char head[12] = {};
    in.read(head, sizeof head);
    if (!in || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "sfbk", 4) != 0 ||
        fluid_synth_sfload(made->synth.get(), font.string().c_str(), 1) == FLUID_FAILED) {
      error = "cannot load the sound font " + font.string();
      return std::nullopt;
    }
    made->font = font;
    made->sampleRate = sampleRate;
    synth_ = std::move(made);
  }
  fluid_synth_t* synth = synth_->synth.get();
  // The last score's programs, controllers, voices and reverb do not carry over.
  if (synth_->used) fluid_synth_system_reset(synth);
  // Set before any rendering, so a score stopped halfway is also cleared away by the next call's
  // reset.
  synth_->used = true;

  const size_t length = size_t(std::max(0, engine::RoundToInt(float(score.length * sampleRate))));
  const size_t tailMax = size_t(kTailSeconds * sampleRate);
  std::vector<float> left(length + tailMax), right(length + tailMax);
  size_t done = 0;
  // Renders forward from done up to end, in blocks of at most 4096 samples (about 0.09 s at 44100
  // Hz) so that a stop is noticed soon. An end already reached renders nothing, which lets
  // messages of equal time follow one another directly.
  auto renderTo = [&](size_t end) {
    while (done < end && !stop.stop_requested()) {
      const int block = int(std::min<size_t>(end - done, 4096));
      fluid_synth_write_float(synth, block, left.data() + done, 0, 1, right.data() + done, 0, 1);
      done += size_t(block);
    }
    return !stop.stop_requested();
  };
  auto stopped = [&] {
    error = "stopped";
    return std::nullopt;
  };
  for (const MidiMessage& m : score.messages) {
    // Audio up to the message comes first, then the message: one at 0.5 s at 44100 Hz is sent
    // after 22050 samples. Times past the end are held to length, so the tail is not begun early.
    if (!renderTo(std::min(length, size_t(std::llround(m.seconds * sampleRate))))) return stopped();
    Send(synth, m);
  }
  if (!renderTo(length)) return stopped();
  // Nothing is held over the loop's end; what rings on is rendered until it dies.
  for (int channel = 0; channel < 16; ++channel) fluid_synth_all_notes_off(synth, channel);
  size_t tail = 0;
  while (tail < tailMax) {
    // Tenths of a second: long enough to judge the peak, short enough to stop soon after the sound
    // dies. The quiet block itself still counts into the tail.
    const size_t block = std::min<size_t>(tailMax - tail, size_t(sampleRate / 10));
    if (!renderTo(length + tail + block)) return stopped();
    float peak = 0;
    for (size_t i = length + tail; i < length + tail + block; ++i)
      peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    tail += block;
    if (peak < kQuiet) break;
  }
  std::vector<float> mono(length);
  // The tail is added below with a wrapping index, since it may outlast the piece: with length
  // 44100, tail sample 50000 lands on 5900.
  for (size_t i = 0; i < length; ++i) mono[i] = 0.5f * (left[i] + right[i]);
  if (length > 0)
    for (size_t i = 0; i < tail; ++i) mono[i % length] += 0.5f * (left[length + i] + right[length + i]);
  return mono;
}

std::optional<std::vector<float>> RenderScore(const MidiScore& score, const std::filesystem::path& font,
                                              int sampleRate, std::string& error) {
  ScorePlayer player;
  return player.Render(score, font, sampleRate, error);
}

MadeClip MakeClip(const ClipDescription& clip, int sampleRate, const MusicPlace& place) {
  // A player of its own means the font is loaded anew for each clip that must be rendered; use the
  // overload below for a run of clips.
  ScorePlayer player;
  return MakeClip(clip, sampleRate, place, player, {});
}

MadeClip MakeClip(const ClipDescription& clip, int sampleRate, const MusicPlace& place, ScorePlayer& player,
                  std::stop_token stop) {
  MadeClip made;
  if (!clip.music.empty()) {
    std::string error;
    if (auto samples = Music(clip, sampleRate, place, player, stop, made.origin, error)) {
      made.samples = std::move(*samples);
    } else if (stop.stop_requested()) {
      // Tested before the warning, so a stop is neither logged as a failure nor answered with the
      // simple layers.
      made.stopped = true;
      return made;
    } else {
      engine::Log::Warning("sound: the music of \"" + clip.name + "\" plays from its simple layers: " + error);
      made.origin = ClipOrigin::Synthesised;
    }
  }
  // Synthesised is also the starting value, so a clip without music comes straight here.
  if (made.origin == ClipOrigin::Synthesised) made.samples = Synthesize(clip, sampleRate);
  // The cue is told whether the clip names a piece of music, even when its layers stand in for it.
  NormaliseLoudness(made.samples, sampleRate, CueOf(clip.name, !clip.music.empty()));
  return made;
}

}  // namespace dvapp
