/*
 * Checks the game's music and sounds from the shipped clip descriptions and note files through to
 * finished samples. The music tests turn a description into samples with MakeClip and check the
 * origin it reports, the length, the loop's seam and the loudness. Two of them share one cache
 * folder, so either may find a piece already rendered by the other. Tests that change or break
 * files work in folders of their own. The note reader is fed small MIDI files built byte by byte,
 * and the loudness measure is fed tones whose level can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include "app/core/ClipSynth.h"
#include "app/core/Loudness.h"
#include "app/core/MidiFile.h"
#include "app/core/MusicRender.h"
#include "app/core/Runner.h"
#include "engine/core/Log.h"
#include "engine/resources/Assets.h"

namespace dvapp {
namespace {

constexpr int kRate = 22050;

// The music the game plays: each landscape's day, the night, the side zones, the
// bosses, the rain, the end of a game, the lobby and the intro.
const std::map<std::string, float> kMusic = {
    {"dayTimeSound_Forest", 60}, {"dayTimeSound_Desert", 60}, {"dayTimeSound_Winter", 60},
    {"dayTimeSound_Lava", 60},   {"nightSound", 60},          {"feverSound", 20},
    {"caveSound", 30},           {"bossBGSound", 30},         {"caveBossBGSound", 30},
    {"rainingSound", 20},        {"gameOver", 5},             {"lobbyBGM", 40},
    {"radioNoise", 20}};

// An empty folder of this process's own (the tests may run side by side), removed
// when the process ends: rendered music is large.
std::filesystem::path Fresh(const std::string& name) {
  // Removal hangs on a destructor so that it runs at normal process exit, after the tests that
  // still read the folders. The error_code overload keeps a failed removal from throwing out of
  // the destructor.
  struct Made {
    std::vector<std::filesystem::path> folders;
    ~Made() {
      std::error_code error;
      for (const auto& folder : folders) std::filesystem::remove_all(folder, error);
    }
  };
  // One static list serves every call, so each folder handed out is remembered until exit.
  static Made made;
  const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  // A process id can be reused, so a folder left by a run that ended early is emptied first; an
  // old render found there would pass for a cached one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  made.folders.push_back(dir);
  return dir;
}

// One cache for the whole run, so each piece is rendered once.
const MusicPlace& SharedPlace() {
  // The folder is made on the first call only. Calling Fresh again for the same name would wipe
  // the renders made so far.
  static const MusicPlace place = [] {
    MusicPlace p;
    p.cacheFolder = Fresh("dv-app-music-cache");
    return p;
  }();
  return place;
}

std::map<std::string, ClipDescription> ShippedClips() {
  std::vector<std::string> problems;
  std::map<std::string, ClipDescription> clips;
  for (auto& c : LoadClipDescriptions(ClipFile(), problems)) clips[c.name] = c;
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  return clips;
}

std::vector<std::string> CaptureWarnings(const std::function<void()>& work) {
  std::vector<std::string> lines;
  // The sink writes into a local vector and must be unset before this function returns. Each line
  // is copied, since the string_view need not outlive the call.
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Info) lines.emplace_back(line);
  });
  work();
  engine::Log::SetSink(nullptr);
  return lines;
}

// A loop's seam against the sound on either side of it: how far the first sample
// lies from where the last two point (a jump, not a mere step, shows as a click),
// over the most the same measure reaches among the samples around the seam.
float SeamJump(const std::vector<float>& s) {
  // Indices wrap, so at(-1) is the last sample and at(0) the first. The lowest index reached is
  // -33, so the sound needs at least 33 samples.
  const size_t n = s.size();
  auto at = [&](long i) { return s[size_t((i + long(n)) % long(n))]; };
  // The distance of a sample from the straight line through the two before it. Samples 0.1, 0.2,
  // 0.3 give 0; samples 0.1, 0.2, 0.9 give 0.6, a jump.
  auto bend = [&](long i) { return std::fabs(at(i + 1) - 2.0f * at(i) + at(i - 1)); };
  // Starts just above zero so that a silent surrounding does not divide by zero.
  float around = 1e-5f;
  // Takes 31 bends on each side of the seam. bend(0) is left out because it spans the seam too and
  // would let a click excuse itself.
  for (long i = 1; i < 32; ++i) around = std::max({around, bend(i), bend(-1 - i)});
  return bend(-1) / around;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

// Wraps a body as a MIDI track chunk with a big-endian length. The upper two length bytes are
// fixed at zero, so a body may hold at most 65535 bytes; 300 bytes are written as 1, 44. The end
// marker is not added, so a caller can leave it out on purpose.
std::vector<uint8_t> Track(std::vector<uint8_t> body) {
  std::vector<uint8_t> out = {'M', 'T', 'r', 'k', 0, 0, uint8_t(body.size() >> 8), uint8_t(body.size())};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Builds the 14-byte header and appends the tracks. The division is split into two bytes, 480
// becoming 0x01 0xE0. The track count is written as given, not counted from the data, which lets a
// test name more tracks than it supplies.
std::vector<uint8_t> File(int format, int tracks, int division, const std::vector<uint8_t>& rest) {
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(format), 0, uint8_t(tracks),
                              uint8_t(division >> 8), uint8_t(division)};
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

TEST(AppMusic, EveryMusicClipIsPlayedFromItsNoteFileThroughTheSoundFont) {
  const auto clips = ShippedClips();
  for (const auto& [name, minimum] : kMusic) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(clips.contains(name));
    const ClipDescription& clip = clips.at(name);
    ASSERT_FALSE(clip.music.empty()) << "no note file";
    const MadeClip made = MakeClip(clip, kRate, SharedPlace());
    // Rendered and cached both pass, since another test may have filled the shared cache; only the
    // fallback to the clip's layers fails.
    EXPECT_NE(made.origin, ClipOrigin::Synthesised);
    // The minimum is in seconds: 60 at this rate asks for 1,323,000 samples.
    EXPECT_GE(made.samples.size(), size_t(minimum * kRate)) << "too short to bear repeating";

    // Several instruments: notes on three channels or more.
    std::ifstream in(engine::AssetsPath() / "audio" / "music" / clip.music, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    MidiScore score;
    std::string error;
    ASSERT_TRUE(ReadMidi(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), score, error))
        << error;
    std::set<int> channels;
    for (const MidiMessage& m : score.messages)
      if ((m.status & 0xF0) == 0x90 && m.data2 > 0) channels.insert(m.status & 0x0F);
    // A note-on with velocity zero means note-off in MIDI, so the loop above skips it and counts
    // only channels that really sound.
    EXPECT_GE(channels.size(), 3u);
    // The loop is exactly as long as the score. Sound ringing past the end must not lengthen it,
    // or the repeat would come late.
    EXPECT_EQ(made.samples.size(), size_t(std::lround(score.length * kRate)));

    // The loop's seam: the last sample runs on into the first.
    EXPECT_LE(SeamJump(made.samples), 2.0f)
        << "last " << made.samples.back() << " against first " << made.samples.front();
  }
}

TEST(AppMusic, WhatRingsPastAPiecesEndIsPlayedOverItsStart) {
  // Two soft ocarina notes held to the very end: without their ringing carried
  // over, the loop would drop from them to silence in one sample.
  constexpr int kFine = 48000;  // smooth enough from sample to sample to show a jump plainly
  MidiScore score;
  score.length = 1.0;
  // Controllers 91 and 93, reverb and chorus, are set to zero, so what rings on is the notes' own
  // release. Both note-offs fall at 1.0, the score's length, which puts that whole release past
  // the end.
  score.messages = {{0.0, 0xC0, 79, 0}, {0.0, 0xB0, 91, 0}, {0.0, 0xB0, 93, 0}, {0.0, 0x90, 60, 100},
                    {0.0, 0x90, 67, 100}, {1.0, 0x80, 60, 0}, {1.0, 0x80, 67, 0}};
  std::string error;
  const auto samples = RenderScore(score, kDefaultSoundFont, kFine, error);
  ASSERT_TRUE(samples) << error;
  ASSERT_EQ(samples->size(), size_t(kFine));
  // Looks at the last tenth of a second. Without this check, a render that had gone silent would
  // pass the seam test for nothing.
  EXPECT_GT(PeakOf(std::span(*samples).last(kFine / 10)), 0.01f) << "the notes still sound at the end";
  EXPECT_LE(SeamJump(*samples), 2.0f);
}

TEST(AppMusic, ALaterStartReadsTheMusicFromTheCacheUntilItsNoteFileChanges) {
  MusicPlace place;
  place.cacheFolder = Fresh("dv-app-music-keyed");
  place.noteFolder = Fresh("dv-app-music-notes");
  // The test works on a copy under its own name, so the piece can be swapped later without
  // touching the shipped notes.
  std::filesystem::copy_file(engine::AssetsPath() / "audio" / "music" / "gameover.mid", place.noteFolder / "piece.mid");
  ClipDescription clip = ShippedClips().at("gameOver");
  clip.music = "piece.mid";

  const MadeClip first = MakeClip(clip, kRate, place);
  const MadeClip again = MakeClip(clip, kRate, place);
  EXPECT_EQ(first.origin, ClipOrigin::Rendered);
  ASSERT_EQ(again.origin, ClipOrigin::Cached);
  ASSERT_EQ(again.samples.size(), first.samples.size());
  // Every 97th sample is enough to compare. The tolerance allows for the cache's 16-bit rounding,
  // about 0.00003 a step.
  for (size_t i = 0; i < first.samples.size(); i += 97) ASSERT_NEAR(again.samples[i], first.samples[i], 1e-3f);

  // Another piece under the same name is rendered afresh, not read.
  std::filesystem::copy_file(engine::AssetsPath() / "audio" / "music" / "intro.mid", place.noteFolder / "piece.mid",
                             std::filesystem::copy_options::overwrite_existing);
  // The clip, its name and the path are unchanged; only the file behind them differs, so a cache
  // keyed by name alone would fail here.
  EXPECT_EQ(MakeClip(clip, kRate, place).origin, ClipOrigin::Rendered);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(place.cacheFolder), {}), 1)
      << "the older render is not kept";
}

TEST(AppMusic, EveryClipPeaksBelowFullScaleAndSitsInItsCuesLoudness) {
  const LoudnessBand music = BandOf(Cue::Music), effect = BandOf(Cue::Effect), ui = BandOf(Cue::Interface);
  EXPECT_LT(music.high, effect.target) << "the music sits under the effects";
  EXPECT_LT(ui.target, music.target) << "the interface is quieter still";
  EXPECT_EQ(CueOf("lobbyBGM", true), Cue::Music);
  EXPECT_EQ(CueOf("seletSolt", false), Cue::Interface);
  EXPECT_EQ(CueOf("treeDeath", false), Cue::Effect);

  for (const auto& [name, clip] : ShippedClips()) {
    SCOPED_TRACE(name);
    const MadeClip made = MakeClip(clip, kRate, SharedPlace());
    // A clip that names a note file is judged as music; the others are sorted by name.
    const LoudnessBand band = BandOf(CueOf(name, !clip.music.empty()));
    const float loudness = LoudnessDb(made.samples, kRate);
    // Kept beside the next check so that full scale stays the limit even if kPeakCeiling is
    // changed.
    EXPECT_LT(PeakOf(made.samples), 1.0f);
    EXPECT_LE(PeakOf(made.samples), kPeakCeiling + 1e-4f);
    EXPECT_GE(loudness, band.low);
    EXPECT_LE(loudness, band.high);
  }
}

TEST(AppMusic, LoudnessMeasuresTheSoundNotTheSilenceAroundIt) {
  auto tone = [](float amplitude, float seconds, float silence, bool square) {
    std::vector<float> s(size_t((seconds + silence) * kRate), 0.0f);
    for (size_t i = 0; i < size_t(seconds * kRate); ++i) {
      const float v = std::sin(2.0f * 3.14159265f * 440.0f * float(i) / kRate);
      s[i] = amplitude * (square ? (v >= 0 ? 1.0f : -1.0f) : v);
    }
    return s;
  };
  struct Case {
    const char* what;
    std::vector<float> samples;
    float db;
  };
  // A sine's RMS is its amplitude over the square root of two, hence -3.01 dB at full scale. A
  // tenth of the amplitude takes off 20 dB and a half takes off 6.02. Averaged over its silence as
  // well, the fourth case would read about -15.05 instead of -9.03.
  const Case cases[] = {
      {"a full-scale sine", tone(1.0f, 1.0f, 0.0f, false), -3.01f},
      {"a full-scale square", tone(1.0f, 1.0f, 0.0f, true), 0.0f},
      {"a sine at a tenth", tone(0.1f, 1.0f, 0.0f, false), -23.01f},
      {"a sine followed by three times its length of silence", tone(0.5f, 0.5f, 1.5f, false), -9.03f},
      {"a click shorter than a block", tone(0.5f, 0.02f, 0.0f, false), -9.03f},
  };
  for (const Case& c : cases) EXPECT_NEAR(LoudnessDb(c.samples, kRate), c.db, 0.15f) << c.what;
  // Silence has no logarithm; the measure must still give a very low value, and a NaN would fail
  // this comparison.
  EXPECT_LE(LoudnessDb(std::vector<float>(kRate, 0.0f), kRate), -100.0f);

  for (Cue cue : {Cue::Music, Cue::Effect, Cue::Interface}) {
    // This tone lies at about -43 dB, and its second of silence must not draw the gain off target.
    std::vector<float> quiet = tone(0.01f, 1.0f, 1.0f, false);
    NormaliseLoudness(quiet, kRate, cue);
    EXPECT_NEAR(LoudnessDb(quiet, kRate), BandOf(cue).target, 0.1f);
  }
  // A spike in quiet sound may not reach the target without clipping: the ceiling wins.
  std::vector<float> spiky = tone(0.01f, 1.0f, 0.0f, false);
  // The spike is 90 times the tone's amplitude, so it alone decides how far the sound can be
  // raised.
  spiky[100] = 0.9f;
  NormaliseLoudness(spiky, kRate, Cue::Effect);
  EXPECT_NEAR(PeakOf(spiky), kPeakCeiling, 1e-4f);
}

TEST(AppMusic, AMissingFontOrABrokenNoteFilePlaysTheLayersWithOneMessage) {
  ClipDescription clip = ShippedClips().at("gameOver");
  // The expected fallback is built by hand, layers first and then music loudness. It is compared
  // for exact equality below, so MakeClip must take the same steps in the same order.
  std::vector<float> layers = Synthesize(clip, kRate);
  NormaliseLoudness(layers, kRate, Cue::Music);
  const auto notes = Fresh("dv-app-music-broken");
  std::ofstream(notes / "garbage.mid") << "this is not music";
  // The length of 22 is given because the text holds zero bytes, which would otherwise end it at
  // the fourth character. The track header promises 256 bytes and none follow.
  std::ofstream(notes / "short.mid", std::ios::binary) << std::string("MThd\0\0\0\6\0\1\0\2\1\xE0MTrk\0\0\1\0", 22);
  // A sound note file, so that in the first two cases only the font can be at fault.
  std::filesystem::copy_file(engine::AssetsPath() / "audio" / "music" / "gameover.mid", notes / "good.mid");

  struct Case {
    const char* what;
    std::string note, font, reason;
  };
  const Case cases[] = {
      {"no sound font", "good.mid", "/nowhere/font.sf2", "no sound font"},
      {"a font that is not one", "good.mid", (notes / "garbage.mid").string(), "cannot load the sound font"},
      {"no note file", "absent.mid", kDefaultSoundFont, "cannot read the note file"},
      {"a note file that is not MIDI", "garbage.mid", kDefaultSoundFont, "not a MIDI file"},
      {"a note file cut short", "short.mid", kDefaultSoundFont, "runs past the file's end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MusicPlace place;
    place.font = c.font;
    place.noteFolder = notes;
    place.cacheFolder = notes / "cache";
    clip.music = c.note;
    MadeClip made;
    const auto warnings = CaptureWarnings([&] { made = MakeClip(clip, kRate, place); });
    EXPECT_EQ(made.origin, ClipOrigin::Synthesised);
    EXPECT_EQ(made.samples, layers);
    // Stops the case here on a wrong count, as the next lines index the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("gameOver"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
  }
}

TEST(AppMusic, TheNoteReaderTimesMessagesByTheTempoAndRefusesBrokenFiles) {
  // 480 ticks a beat; 120 beats a minute, then 60 from the second beat on, set in
  // the first track; the second track's notes are timed by it, one in running status.
  const auto conductor = Track(Bytes({0x00, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0x83, 0x60, 0xFF, 0x51, 3, 0x0F, 0x42,
                                      0x40, 0x00, 0xFF, 0x2F, 0}));
  // Delta times carry seven bits a byte: 0x87 0x40 is 7 * 128 + 64 = 960 ticks, two beats, and
  // 0x83 0x60 is 480, one beat. The pair 64, 90 has no status byte and takes over 0x91 from the
  // note before.
  const auto notes = Track(Bytes({0x00, 0xC1, 24, 0x00, 0x91, 60, 100, 0x87, 0x40, 64, 90, 0x83, 0x60, 0x81, 60,
                                  0, 0x00, 0xFF, 0x2F, 0}));
  std::vector<uint8_t> both = conductor;
  both.insert(both.end(), notes.begin(), notes.end());
  MidiScore score;
  std::string error;
  ASSERT_TRUE(ReadMidi(File(1, 2, 480, both), score, error)) << error;
  // The program change, two note-ons and one note-off; tempo and end events shape the times but
  // are not listed as messages.
  ASSERT_EQ(score.messages.size(), 4u);
  EXPECT_EQ(score.messages[0].status, 0xC1);
  EXPECT_DOUBLE_EQ(score.messages[1].seconds, 0.0);
  EXPECT_EQ(score.messages[2].status, 0x91);  // the running status
  EXPECT_EQ(score.messages[2].data1, 64);
  EXPECT_NEAR(score.messages[2].seconds, 0.5 + 1.0, 1e-9);  // one beat at 120, one at 60
  // The third beat also runs at 60 a minute, adding one second to 1.5.
  EXPECT_NEAR(score.messages[3].seconds, 2.5, 1e-9);
  EXPECT_NEAR(score.length, 2.5, 1e-9);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // In 0xE728 the top bit marks a division in frames per second, not ticks a beat. The last case
  // waits 33,554,431 ticks at one tick a beat, which at MIDI's default half second a beat is over
  // 16 million seconds.
  const Case broken[] = {
      {"no header", Bytes({'R', 'I', 'F', 'F', 0, 0, 0, 6})},
      {"a third format", File(2, 1, 480, notes)},
      {"frames per second", File(0, 1, 0xE728, notes)},
      {"more tracks named than held", File(1, 3, 480, both)},
      {"no end marker", File(0, 1, 480, Track(Bytes({0x00, 0x90, 60, 100})))},
      {"a data byte before any status", File(0, 1, 480, Track(Bytes({0x00, 60, 100, 0x00, 0xFF, 0x2F, 0})))},
      {"a note without its velocity", File(0, 1, 480, Track(Bytes({0x00, 0x90, 60})))},
      {"a meta event longer than its track", File(0, 1, 480, Track(Bytes({0x00, 0xFF, 0x03, 40, 'a'})))},
      {"a tempo of zero", File(0, 1, 480, Track(Bytes({0x00, 0xFF, 0x51, 3, 0, 0, 0, 0x00, 0xFF, 0x2F, 0})))},
      {"an hour of silence", File(0, 1, 1, Track(Bytes({0x8F, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0})))},
  };
  for (const Case& c : broken) {
    // Cleared each time, so a message left by the previous case cannot stand in for this one's.
    error.clear();
    EXPECT_FALSE(ReadMidi(c.bytes, score, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // The score still holds the four messages of the good file when the first case runs, so a
    // refusal must empty it, not just leave it alone.
    EXPECT_TRUE(score.messages.empty()) << c.what;
  }
}

}  // namespace
}  // namespace dvapp
