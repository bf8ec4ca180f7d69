/*
 * Checks the reader, the synthesiser and the file loader for sound clips by measuring samples, so
 * no sound device is needed. Most tests read a short JSON description, render it to samples at a
 * low rate and measure windows of them: the peak for loudness and silence, the sign changes for
 * pitch or dullness, and the amplitude at one frequency for filters and modulation. The refusal
 * tests stop at the reader and look at the reason it gives. One test builds its clip by hand to
 * get past the reader's bounds, and the file tests write to a temporary directory or read the
 * shipped clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>

#include "app/core/ClipSynth.h"
#include "app/core/Runner.h"
#include "engine/random/Random.h"

namespace dvapp {
namespace {

// Samples a second, so kRate / 100 is a window of 80 samples or 10 ms. Tones measured at this rate
// have to stay below half of it, 4000 Hz.
constexpr int kRate = 8000;

// EXPECT is used because gtest's ASSERT macros cannot return from a function that gives a value. A
// refused description therefore fails the test, which still goes on with whatever the clip holds.
ClipDescription Parsed(const char* json) {
  ClipDescription clip;
  std::string error;
  EXPECT_TRUE(ParseClipDescription("test", engine::OrderedJson::parse(json), clip, error)) << error;
  return clip;
}

// `to` is cut to the samples there are, and a window with none in it gives 0.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
  float peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

// Zero counts as positive, so pure silence has no crossings. A steady tone crosses twice a cycle:
// 440 Hz over half a second gives 440.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < std::min(to, s.size()); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(AppClipSynth, BrokenDescriptionsAreRefusedWithTheReason) {
  // Each text breaks one rule, many by a single step past a bound: 61 s where 60 is the most, note
  // 128, a q of 101. The sweep ends bandTo and lowpassTo are refused when the filter they would
  // move is not given.
  const char* cases[] = {
      R"({})",
      R"({"length": 0})",
      R"({"length": 61})",
      R"({"length": "1"})",
      R"({"length": 1, "layers": {}})",
      R"({"length": 1, "layers": [{"wave": "buzz"}]})",
      R"({"length": 1, "layers": [{"volume": -1}]})",
      R"({"length": 1, "layers": [{"freq": "high"}]})",
      R"({"length": 1, "layers": [{"notes": [60, 128]}]})",
      R"({"length": 1, "layers": [{"notes": [60.5]}]})",
      R"({"length": 1, "layers": [{"notes": [60], "step": 0}]})",
      R"({"length": 1, "layers": [{"wave": "crackles"}]})",
      R"({"length": 1, "layers": [{"bandpass": 500, "q": 0}]})",
      R"({"length": 1, "layers": [{"bandpass": 500, "q": 101}]})",
      R"({"length": 1, "layers": [{"bandTo": 500}]})",
      R"({"length": 1, "layers": [{"lowpassTo": 500}]})",
      R"({"length": 1, "layers": [{"tremolo": 5, "tremoloDepth": 1.5}]})",
      R"({"length": 1, "layers": [{"fmRatio": 65, "fmDepth": 1}]})",
      R"({"length": 1, "layers": [{"fmRatio": 1, "fmDepth": -1}]})",
      R"({"length": 1, "layers": [{"highpass": "low"}]})",
      R"({"length": 1, "layers": [{"fall": 61}]})",
      R"([1, 2])",
  };
  for (const char* json : cases) {
    ClipDescription clip;
    std::string error;
    EXPECT_FALSE(ParseClipDescription("bad", engine::OrderedJson::parse(json), clip, error)) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
}

TEST(AppClipSynth, NumbersThatOverflowOrCostTooMuchAreRefused) {
  // Gives a 4 s clip with `count` copies of one layer, to test the bound on their number.
  auto layers = [](int count, const std::string& layer) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? ", " : "") + layer;
    return R"({"length": 4, "layers": [)" + list + "]}";
  };
  struct Case {
    std::string json;
    const char* reason;
  };
  // 1e39 and 1e300 fit a double but not a float, whose largest value is about 3.4e38, so the range
  // has to be checked before narrowing. A tiny step would ask for an enormous number of notes. In
  // the last case, counting layers without a length up to the clip's end gives 60 + 59 + 2 = 121
  // s, just over the bound.
  const Case cases[] = {
      {R"({"length": 1, "layers": [{"notes": [60], "step": 1e-30}]})", "'step' must be from 0.001"},
      {R"({"length": 1, "layers": [{"notes": [60], "step": 0.0009}]})", "'step' must be from 0.001"},
      {R"({"length": 1, "layers": [{"volume": 1e300}]})", "'volume' must be from 0 to 1"},
      {R"({"length": 1, "layers": [{"volume": 1.5}]})", "'volume' must be from 0 to 1"},
      {R"({"length": 1, "layers": [{"freq": 1e39}]})", "'freq' must be from 0 to 100000"},
      {R"({"length": 1, "layers": [{"sustain": 2}]})", "'sustain' must be from 0 to 1"},
      {R"({"length": 1, "layers": [{"release": 1e300}]})", "'release' must be from 0 to 60"},
      {R"({"length": 1, "layers": [{"start": 61}]})", "'start' must be from 0 to 60"},
      {R"({"length": 1, "layers": [{"wave": [[["sine"]]]}]})", "'wave' is array, not a text"},
      {layers(17, "{}"), "more than 16 layers"},
      {layers(2139, "{}"), "more than 16 layers"},
      {R"({"length": 60, "layers": [{}, {"start": 1}, {"length": 2}]})", "more than 120 s together"},
  };
  for (const Case& c : cases) {
    // Cut to 80 characters, since the case with 2139 layers would flood the failure message.
    SCOPED_TRACE(c.json.substr(0, 80));
    ClipDescription clip;
    std::string error;
    EXPECT_FALSE(ParseClipDescription("bad", engine::OrderedJson::parse(c.json), clip, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The most the bounds allow still reads.
  ClipDescription clip;
  std::string error;
  // Both the 16 layers and the step of 0.001 lie on their bounds, so the bounds themselves are
  // allowed. The layers come to 16 * 4 = 64 s, within the 120 s.
  EXPECT_TRUE(ParseClipDescription("full", engine::OrderedJson::parse(layers(16, R"({"length": 4, "notes": [60], "step": 0.001})")),
                                   clip, error))
      << error;
}

TEST(AppClipSynth, SamplesStayWithinTheRangeWhateverTheLayersSum) {
  // Filled in directly, because the reader refuses any volume above 1 and would never let infinity
  // through.
  ClipDescription clip;
  clip.name = "loud";
  clip.length = 0.1f;
  ClipLayer endless;
  endless.volume = std::numeric_limits<float>::infinity();  // inf times a zero crossing is NaN
  ClipLayer plain;
  plain.volume = 1;
  clip.layers = {endless, plain, plain};
  const std::vector<float> s = Synthesize(clip, kRate);
  ASSERT_FALSE(s.empty());
  // NaN fails both comparisons, so this catches it as well as samples out of range.
  for (const float v : s) ASSERT_TRUE(v >= -1.0f && v <= 1.0f) << v;
}

TEST(AppClipSynth, AToneHasItsLengthPitchLoudnessAndEnvelope) {
  const auto clip = Parsed(R"({"length": 1, "layers": [{"freq": 440, "volume": 0.5, "attack": 0.1, "release": 0.2}]})");
  const std::vector<float> s = Synthesize(clip, kRate);
  ASSERT_EQ(s.size(), static_cast<size_t>(kRate));
  // From 0.25 to 0.5 s the attack of 0.1 s is over and the release, which takes the last 0.2 s,
  // has not begun.
  EXPECT_NEAR(Peak(s, kRate / 4, kRate / 2), 0.5f, 0.01f);
  EXPECT_NEAR(ZeroCrossings(s, kRate / 4, 3 * kRate / 4), 440, 4) << "440 Hz crosses zero 880 times a second";
  // A straight rise gets a tenth of the way in these 10 ms, to 0.05. Likewise the last 10 ms of
  // the release are a twentieth of it, which leaves 0.025 for the next check.
  EXPECT_LT(Peak(s, 0, kRate / 100), 0.06f) << "the attack rises from silence";
  EXPECT_LT(Peak(s, kRate - kRate / 100, kRate), 0.03f) << "the release falls to silence";
}

TEST(AppClipSynth, LayersStartLateGlideAndPlayNotesWithRests) {
  const auto late = Parsed(R"({"length": 1, "layers": [{"start": 0.5, "volume": 0.5}]})");
  const std::vector<float> s = Synthesize(late, kRate);
  EXPECT_EQ(Peak(s, 0, kRate / 2), 0.0f);
  EXPECT_GT(Peak(s, kRate / 2, kRate), 0.4f);

  const auto glide = Parsed(R"({"length": 1, "layers": [{"freq": 200, "to": 800}]})");
  const std::vector<float> g = Synthesize(glide, kRate);
  // Near 200 Hz a tenth of a second has some 40 to 50 crossings, near 800 Hz some 150, so a factor
  // of two leaves room for either a straight or a curved glide.
  EXPECT_GT(ZeroCrossings(g, 9 * kRate / 10, kRate), 2 * ZeroCrossings(g, 0, kRate / 10));

  // Note 69 is A at 440 Hz, 81 an octave above; 0 is a rest.
  const auto notes = Parsed(R"({"length": 1.5, "layers": [{"notes": [69, 0, 81], "step": 0.5, "release": 0}]})");
  const std::vector<float> n = Synthesize(notes, kRate);
  // Each note has half a second, so its crossings equal its frequency. The exact zero asked of the
  // rest also shows that no tail of the first note runs into it.
  EXPECT_NEAR(ZeroCrossings(n, 0, kRate / 2), 440, 4);
  EXPECT_EQ(Peak(n, kRate / 2, kRate), 0.0f);
  EXPECT_NEAR(ZeroCrossings(n, kRate, 3 * kRate / 2), 880, 4);
}

// The power of the frequency `hz` in samples at `rate` (Goertzel), as the amplitude
// of a sine there.
double Amplitude(const std::vector<float>& s, size_t from, size_t to, double hz, int rate) {
  // The loop keeps only its last two states, from which the squared magnitude at `hz` follows. A
  // sine of amplitude A over n samples has magnitude A * n / 2, hence the factor 2 / n at the end.
  // The window must hold at least one sample, as n divides.
  const double w = 2.0 * std::numbers::pi * hz / rate, c = 2.0 * std::cos(w);
  double a = 0, b = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) {
    const double x = s[i] + c * a - b;
    b = a;
    a = x;
  }
  const double n = static_cast<double>(std::min(to, s.size()) - from);
  // Rounding can take the power slightly below zero when the frequency is absent; without the max
  // the root would be NaN.
  return 2.0 * std::sqrt(std::max(0.0, a * a + b * b - c * a * b)) / n;
}

TEST(AppClipSynth, FiltersPassTheirBandAndStopTheRest) {
  // Twice kRate, because the band at 7000 Hz needs a rate above 14000.
  constexpr int rate = 16000;
  struct Case {
    const char* layer;  // the shaping fields, on a sine of `freq` at volume 0.5
    float freq;
    double low, high;  // the bounds of the amplitude that comes through
  };
  const Case cases[] = {
      {R"("bandpass": 1000, "q": 4)", 1000, 0.45, 0.55},  // the centre passes whole
      {R"("bandpass": 1000, "q": 4)", 250, 0.0, 0.05},
      {R"("bandpass": 1000, "q": 4)", 4000, 0.0, 0.05},
      {R"("bandpass": 7000, "q": 2)", 7000, 0.45, 0.55},  // stable near the top of the range
      {R"("highpass": 2000)", 100, 0.0, 0.03},
      {R"("highpass": 200)", 4000, 0.45, 0.51},
      {R"("ring": 100)", 1000, 0.0, 0.01},  // the carrier itself is gone...
      {R"("fmRatio": 1, "fmDepth": 0.5)", 1000, 0.1, 0.5},  // ...and phase bending takes from it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    // The layer's text is a run of fields without braces, spliced into the object after the common
    // ones.
    const auto clip = Parsed((R"({"length": 1, "layers": [{"freq": )" + std::to_string(c.freq) +
                              R"(, "volume": 0.5, "attack": 0, "release": 0, )" + c.layer + "}]}")
                                 .c_str());
    const std::vector<float> s = Synthesize(clip, rate);
    // The first quarter second is left out so that the filters have settled.
    const double a = Amplitude(s, rate / 4, rate, c.freq, rate);
    EXPECT_GE(a, c.low);
    EXPECT_LE(a, c.high);
  }
  // The sidebands ring makes lie 100 Hz either side; phase bending adds harmonics.
  const auto ring = Parsed(R"({"length": 1, "layers": [{"freq": 1000, "volume": 0.5, "ring": 100}]})");
  // Multiplying a sine of 0.5 by another splits it into two of 0.25 each, at 900 and 1100 Hz.
  EXPECT_GT(Amplitude(Synthesize(ring, rate), rate / 4, rate, 1100, rate), 0.2);
  // With a ratio of 1 the modulator also runs at 1000 Hz, so the first sideband above falls on
  // 2000 Hz.
  const auto fm = Parsed(R"({"length": 1, "layers": [{"freq": 1000, "volume": 0.5, "fmRatio": 1, "fmDepth": 0.5}]})");
  EXPECT_GT(Amplitude(Synthesize(fm, rate), rate / 4, rate, 2000, rate), 0.1);
}

TEST(AppClipSynth, SweepsFallsPulsesAndCracklesShapeTheSoundOverTime) {
  constexpr int rate = 16000;
  const size_t tenth = rate / 10;
  // A low-pass closing from 6 kHz to 200 Hz: the noise is far duller at the end.
  const auto closing = Parsed(R"({"length": 1, "layers": [{"wave": "noise", "lowpass": 6000, "lowpassTo": 200}]})");
  const std::vector<float> c = Synthesize(closing, rate);
  // Noise changes sign less often the lower its band reaches, so crossings serve as a measure of
  // dullness.
  EXPECT_GT(ZeroCrossings(c, 0, tenth), 2 * ZeroCrossings(c, rate - tenth, rate));
  // A band-pass gliding up: a 3 kHz tone comes through at the end, not at the start.
  const auto rising = Parsed(R"({"length": 1, "layers": [{"freq": 3000, "bandpass": 300, "bandTo": 3000, "q": 4}]})");
  const std::vector<float> r = Synthesize(rising, rate);
  // The late window ends a tenth of a second before the clip does, which keeps the release out of
  // it.
  EXPECT_GT(Amplitude(r, rate - 2 * tenth, rate - tenth, 3000, rate), 5 * Amplitude(r, 0, tenth, 3000, rate));
  // A fall of 0.05 s has all but gone by half a second.
  const auto knock = Parsed(R"({"length": 1, "layers": [{"freq": 300, "fall": 0.05, "attack": 0, "release": 0}]})");
  const std::vector<float> k = Synthesize(knock, rate);
  // The first top of a 300 Hz sine comes after 0.8 ms, inside this 10 ms window and before the
  // fall has taken much; an attack would hide it.
  EXPECT_GT(Peak(k, 0, tenth / 10), 0.4f);
  EXPECT_LT(Peak(k, rate / 2, rate), 0.001f);
  // Four pulses a second, full depth: silent between them, whole at their tops.
  const auto pulse = Parsed(R"({"length": 1, "layers": [{"freq": 1000, "tremolo": 4, "release": 0}]})");
  const std::vector<float> p = Synthesize(pulse, rate);
  // A pulse lasts 0.25 s and begins at its top, so it is lowest at 0.125 s and whole again at 0.25
  // s. The 40 samples around each point hold 2.5 cycles of the tone, enough to include one of its
  // peaks.
  EXPECT_LT(Peak(p, rate / 8 - 20, rate / 8 + 20), 0.01f);
  EXPECT_GT(Peak(p, rate / 4 - 20, rate / 4 + 20), 0.45f);
  // Crackle: about freq clicks a second, silence between them.
  const auto fire = Parsed(R"({"length": 1, "layers": [{"wave": "crackle", "freq": 200, "attack": 0, "release": 0}]})");
  const std::vector<float> f = Synthesize(fire, rate);
  // Counts samples that are not zero, which takes each click to be one sample long. The bounds of
  // 200 give or take 60 allow for random spacing.
  const auto clicks = std::count_if(f.begin(), f.end(), [](float v) { return v != 0.0f; });
  EXPECT_GT(clicks, 140);
  EXPECT_LT(clicks, 260);
}

TEST(AppClipSynth, NoiseRepeatsPerClipAndLeavesTheGamesRandomSequenceAlone) {
  ClipDescription rain = Parsed(R"({"length": 0.5, "layers": [{"wave": "noise", "lowpass": 1000}]})");
  rain.name = "rain";
  // The two clips differ only in name, so the noise has to depend on the name.
  ClipDescription hiss = rain;
  hiss.name = "hiss";
  engine::Random::InitState(7);
  const auto before = engine::Random::GetState();
  const std::vector<float> a = Synthesize(rain, kRate), b = Synthesize(rain, kRate), c = Synthesize(hiss, kRate);
  // Drawing noise from the game's shared generator would let a rendered clip change the game's
  // later random results.
  EXPECT_EQ(engine::Random::GetState(), before);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_GT(Peak(a, 0, a.size()), 0.05f);
  for (float v : a) ASSERT_LE(std::abs(v), 1.0f);
}

TEST(AppClipSynth, AFileKeepsItsGoodClipsAndNamesItsBadOnes) {
  const auto dir = std::filesystem::temp_directory_path() / "dv-app-clips";
  std::filesystem::create_directories(dir);
  const auto file = dir / "clips.json";
  // The unnamed stream closes at the end of the statement, so the text is on disk before it is
  // read. A good clip follows the bad one to show that loading goes on past it and keeps the
  // order.
  std::ofstream(file) << R"({"clips": {"good": {"length": 0.2}, "bad": {"length": -1}, "also": {"length": 0.1}}})";
  std::vector<std::string> problems;
  const auto clips = LoadClipDescriptions(file, problems);
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].name, "good");
  EXPECT_EQ(clips[1].name, "also");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("\"bad\""), std::string::npos) << problems[0];

  problems.clear();
  EXPECT_TRUE(LoadClipDescriptions(dir / "missing.json", problems).empty());
  EXPECT_EQ(problems.size(), 1u);
  // The second text is well-formed but nested 200000 deep, where a reader that recurses for each
  // level could run out of stack. It must come back as one problem, like plain nonsense.
  for (const std::string& text : {std::string("not json"), R"({"clips": {"deep": {"length": 1, "x": )" +
                                                                std::string(200000, '[') + std::string(200000, ']') +
                                                                "}}}"}) {
    std::ofstream(file) << text;
    problems.clear();
    EXPECT_TRUE(LoadClipDescriptions(file, problems).empty());
    EXPECT_EQ(problems.size(), 1u);
  }
  std::filesystem::remove_all(dir);
}

TEST(AppClipSynth, EveryShippedClipLoadsAndMakesSound) {
  std::vector<std::string> problems;
  const auto clips = LoadClipDescriptions(ClipFile(), problems);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_GE(clips.size(), 71u) << "at least the game scene's own clips";
  for (const auto& clip : clips) {
    const std::vector<float> s = Synthesize(clip, kRate);
    EXPECT_GT(Peak(s, 0, s.size()), 0.02f) << clip.name << " is silent";
  }
}

TEST(AppClipSynth, AnUndescribedClipGetsADistinctShortTone) {
  // Both get the same length, so the difference asked for below has to come from the names.
  const std::vector<float> a = Synthesize(FallbackDescription("one", 2.0f), kRate);
  const std::vector<float> b = Synthesize(FallbackDescription("two", 2.0f), kRate);
  EXPECT_EQ(a.size(), static_cast<size_t>(2 * kRate)) << "as long as the clip the game registered";
  EXPECT_GT(Peak(a, 0, a.size()), 0.05f);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace dvapp
