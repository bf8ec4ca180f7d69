/*
 * Turns JSON descriptions of sound clips into mono float samples. LoadClipDescriptions reads a
 * file and passes each entry through ParseClipDescription and ParseLayer, which refuse values out
 * of range, so that RenderLayer can divide by fields such as step and q without checking them
 * again. Synthesize then allocates the whole buffer, and RenderLayer adds each layer into it
 * through oscillator, filters and envelope. One Noise generator, seeded from the clip's name, runs
 * through all the layers in turn, so their order is part of how a noisy clip sounds.
 */
#include "app/core/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/storage/FileIO.h"

namespace dvapp {
namespace {
using engine::OrderedJson;

// std::to_string writes six decimals, so the point is there to stop the trimming: 0.001 goes from
// "0.001000" to "0.001", and 100 from "100.000000" to "100." and then "100".
std::string NumberText(float value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// A field read as the float it is kept in, checked after the conversion: a double
// that fits the range may still become infinite, or a step too short to count.
bool ReadNumber(const OrderedJson& json, const char* key, float& out, std::string& error, float high,
                float low = 0.0f) {
  auto it = json.find(key);
  // An absent key is a success that leaves `out` alone, so the caller's initial value serves as
  // the default.
  if (it == json.end()) return true;
  if (!it->is_number()) {
    error = std::string("'") + key + "' is not a number";
    return false;
  }
  const auto v = static_cast<float>(it->get<double>());
  // Both ends are allowed. The isfinite test is needed for NaN, which would pass the two
  // comparisons.
  if (!std::isfinite(v) || v < low || v > high) {
    error = std::string("'") + key + "' must be from " + NumberText(low) + " to " + NumberText(high);
    return false;
  }
  out = v;
  return true;
}

bool ParseLayer(const OrderedJson& json, ClipLayer& layer, std::string& error) {
  if (!json.is_object()) {
    error = "a layer is not an object";
    return false;
  }
  if (auto it = json.find("wave"); it != json.end()) {
    // A value that is not a string becomes empty text, matches no wave and ends in the last
    // branch, where the message names its JSON type.
    const std::string wave = it->is_string() ? it->get<std::string>() : "";
    if (wave == "sine") layer.wave = ClipLayer::Wave::Sine;
    else if (wave == "square") layer.wave = ClipLayer::Wave::Square;
    else if (wave == "triangle") layer.wave = ClipLayer::Wave::Triangle;
    else if (wave == "saw") layer.wave = ClipLayer::Wave::Saw;
    else if (wave == "noise") layer.wave = ClipLayer::Wave::Noise;
    else if (wave == "crackle") layer.wave = ClipLayer::Wave::Crackle;
    else {
      error = it->is_string() ? "unknown wave '" + wave + "'" : "'wave' is " + std::string(it->type_name()) + ", not a text";
      return false;
    }
  }
  // Minus one stands for absent. ReadNumber refuses anything below 0 here, so a negative value
  // after reading can only mean that the field was not given; bandTo and lowpassTo rely on the
  // same rule through their defaults.
  float to = -1.0f, length = -1.0f;
  const bool hasNotes = json.contains("notes");
  // The chain stops at the first bad field, so `error` tells of that one. A step of 0 passes only
  // without notes, where nothing divides by it.
  if (!ReadNumber(json, "freq", layer.freq, error, kMaxClipHertz) ||
      !ReadNumber(json, "to", to, error, kMaxClipHertz) ||
      !ReadNumber(json, "step", layer.step, error, kMaxClipSeconds, hasNotes ? kMinNoteStep : 0.0f) ||
      !ReadNumber(json, "start", layer.start, error, kMaxClipSeconds) ||
      !ReadNumber(json, "length", length, error, kMaxClipSeconds) ||
      !ReadNumber(json, "volume", layer.volume, error, 1.0f) ||
      !ReadNumber(json, "attack", layer.attack, error, kMaxClipSeconds) ||
      !ReadNumber(json, "decay", layer.decay, error, kMaxClipSeconds) ||
      !ReadNumber(json, "sustain", layer.sustain, error, 1.0f) ||
      !ReadNumber(json, "release", layer.release, error, kMaxClipSeconds) ||
      !ReadNumber(json, "lowpass", layer.lowpass, error, kMaxClipHertz) ||
      !ReadNumber(json, "lowpassTo", layer.lowpassTo, error, kMaxClipHertz) ||
      !ReadNumber(json, "highpass", layer.highpass, error, kMaxClipHertz) ||
      !ReadNumber(json, "bandpass", layer.bandpass, error, kMaxClipHertz) ||
      !ReadNumber(json, "bandTo", layer.bandTo, error, kMaxClipHertz) ||
      !ReadNumber(json, "q", layer.q, error, 100.0f, 0.1f) ||
      !ReadNumber(json, "fall", layer.fall, error, kMaxClipSeconds) ||
      !ReadNumber(json, "fmRatio", layer.fmRatio, error, 64.0f) ||
      !ReadNumber(json, "fmDepth", layer.fmDepth, error, 100.0f) ||
      !ReadNumber(json, "ring", layer.ring, error, kMaxClipHertz) ||
      !ReadNumber(json, "tremolo", layer.tremolo, error, kMaxClipHertz) ||
      !ReadNumber(json, "tremoloDepth", layer.tremoloDepth, error, 1.0f))
    return false;
  if (layer.bandTo >= 0 && layer.bandpass <= 0) {
    error = "'bandTo' needs a 'bandpass' to glide from";
    return false;
  }
  if (layer.lowpassTo >= 0 && layer.lowpass <= 0) {
    error = "'lowpassTo' needs a 'lowpass' to glide from";
    return false;
  }
  layer.to = to;
  layer.length = length;
  if (auto it = json.find("notes"); it != json.end()) {
    if (!it->is_array()) {
      error = "'notes' is not a list";
      return false;
    }
    for (const auto& n : *it) {
      // Checked at 64 bits before narrowing to int: 4294967356 would otherwise wrap to 60 and pass
      // as a note. A number written as 60.0 is refused as well, since it is not stored as an
      // integer.
      if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() > 127) {
        error = "a note is not a whole number from 0 to 127";
        return false;
      }
      layer.notes.push_back(n.get<int>());
    }
    if (layer.step < kMinNoteStep) {
      error = "'step' must be at least " + NumberText(kMinNoteStep) + " s for notes";
      return false;
    }
  }
  return true;
}

// splitmix64, so each clip's noise is its own and repeats.
struct Noise {
  uint64_t state;
  float Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits, as many as a float holds exactly, give a fraction in [0, 1) that is
    // stretched to [-1, 1): 2^23 becomes 0.5 and then 0.
    return static_cast<float>(static_cast<double>(z >> 40) / static_cast<double>(1ull << 24)) * 2.0f - 1.0f;
  }
};

uint64_t HashName(std::string_view name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  // Going through unsigned char keeps bytes above 127 from being sign-extended, so a non-ASCII
  // name hashes alike whether char is signed or not.
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Attack rises from 0 to 1, decay sinks to sustain, and the level then holds. With attack 0.1,
// decay 0.2 and sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
float Envelope(const ClipLayer& l, double t, double duration) {
  double level;
  if (l.attack > 0 && t < l.attack) level = t / l.attack;
  else if (l.decay > 0 && t < l.attack + l.decay) level = 1.0 - (1.0 - l.sustain) * (t - l.attack) / l.decay;
  else level = l.sustain;
  const double left = duration - t;
  // Release is counted back from the end and multiplies whichever stage is running, so a note too
  // short to finish its attack still fades out. With a release of 0.1 s, 0.05 s before the end
  // halves the level.
  if (l.release > 0 && left < l.release) level *= std::max(0.0, left / l.release);
  return static_cast<float>(level);
}

float Wave(ClipLayer::Wave wave, double phase, Noise& noise) {
  // Taking the floor wraps negative phases too, which frequency modulation can produce: -0.25
  // becomes 0.75.
  const double p = phase - std::floor(phase);
  switch (wave) {
    case ClipLayer::Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case ClipLayer::Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
    case ClipLayer::Wave::Triangle: return static_cast<float>(4.0 * std::abs(p - 0.5) - 1.0);
    case ClipLayer::Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case ClipLayer::Wave::Noise: return noise.Next();
    case ClipLayer::Wave::Crackle: return 0.0f;  // made in RenderLayer, which knows the rate
  }
  return 0.0f;
}

// Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880. Note 0 is an ordinary pitch
// here, so the caller must pick out rests first.
double NoteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A one-pole low-pass's gain per sample for a cut-off.
double OnePoleGain(double cutoff, int rate) { return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate); }

// A state-variable band-pass (trapezoidal, so it stays stable up to the top of the
// range), scaled to a gain of 1 at its centre.
struct BandPass {
  double g = 0, k = 0.5, a1 = 0, a2 = 0, a3 = 0;
  double s1 = 0, s2 = 0;
  // Sets only the coefficients and leaves s1 and s2, the filter's memory, as they are, so a sweep
  // can retune in the middle of a sound without starting the filter afresh.
  void Tune(double centre, double q, int rate) {
    // Descriptions may ask for a centre above half the sample rate, or glide to 0. The clamp keeps
    // the tangent's argument between 0 and pi / 2, where it is positive and finite.
    const double fc = std::clamp(centre, 1.0, 0.49 * rate);
    g = std::tan(std::numbers::pi * fc / rate);
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double Step(double x) {
    const double v3 = x - s2;
    const double v1 = a1 * s1 + a2 * v3;
    const double v2 = s2 + a2 * s1 + a3 * v3;
    s1 = 2 * v1 - s1;
    s2 = 2 * v2 - s2;
    return k * v1;
  }
};

void RenderLayer(const ClipLayer& l, float clipLength, int rate, Noise& noise, std::vector<float>& out) {
  // Without a length of its own the layer runs to the clip's end: start 0.5 in a 2 s clip gives
  // 1.5 s, at 48000 Hz 72000 samples from sample 24000. A start past the end gives 0, so nothing
  // is rendered.
  const double layerLength = l.length >= 0 ? l.length : std::max(0.0, static_cast<double>(clipLength) - l.start);
  const int64_t first = std::llround(l.start * rate);
  const int64_t count = std::llround(layerLength * rate);
  const bool lowpassSweeps = l.lowpass > 0 && l.lowpassTo >= 0;
  const bool bandSweeps = l.bandpass > 0 && l.bandTo >= 0;
  // The gain is the share of the remaining distance covered per sample: 900 Hz at 48000 Hz gives
  // about 0.111.
  double lowpassGain = l.lowpass > 0 ? OnePoleGain(l.lowpass, rate) : 1.0;
  const double highpassGain = l.highpass > 0 ? OnePoleGain(l.highpass, rate) : 0.0;
  BandPass band;
  if (l.bandpass > 0) band.Tune(l.bandpass, l.q, rate);
  // For crackle, freq counts clicks a second rather than pitch: 20 at 48000 Hz is a chance of
  // about 0.0004 per sample.
  const double crackleChance = static_cast<double>(l.freq) / rate;
  // These carry over from sample to sample and from note to note. Adding up the phase, rather than
  // multiplying frequency by time, keeps the wave unbroken while the pitch glides.
  double phase = 0, filtered = 0, below = 0, modPhase = 0, ringPhase = 0;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t at = first + i;
    // The position only grows, so the first one past the buffer ends the layer; whatever would
    // sound beyond the clip is dropped.
    if (at < 0 || at >= static_cast<int64_t>(out.size())) break;
    const double t = static_cast<double>(i) / rate;
    const double along = layerLength > 0 ? t / layerLength : 0.0;
    double freq, segmentT, segmentLength;
    if (!l.notes.empty()) {
      // Counts the steps since the layer began, and the list repeats by remainder. With three
      // notes and a step of 0.25, t = 0.8 is step 3, so the first note again, 0.05 s into it.
      const int64_t index = static_cast<int64_t>(t / l.step);
      const int note = l.notes[static_cast<size_t>(index % static_cast<int64_t>(l.notes.size()))];
      segmentT = t - static_cast<double>(index) * l.step;
      // The layer's end may cut the last note short; its envelope is given the shorter length, so
      // its release still finishes in time. In a 1.1 s layer with a step of 0.25, the fifth note
      // lasts 0.1 s.
      segmentLength = std::min(static_cast<double>(l.step), layerLength - static_cast<double>(index) * l.step);
      // A rest adds nothing and skips the rest of the loop, so the filters hold their state and no
      // noise is drawn. The next note counts its phase from 0, whereas notes that follow directly
      // carry the phase on.
      if (note == 0) {
        phase = 0;
        continue;
      }
      freq = NoteFrequency(note);
    } else {
      const double end = l.to >= 0 ? l.to : l.freq;
      // The glide is linear in hertz, not in musical intervals: 400 to 200 passes 300 halfway.
      freq = l.freq + (end - l.freq) * along;
      segmentT = t;
      segmentLength = layerLength;
    }
    phase += freq / rate;
    double sample;
    if (l.wave == ClipLayer::Wave::Crackle) {
      // A click where the generator falls under the chance, of a size of its own.
      const double roll = 0.5 * (noise.Next() + 1.0);
      // A click draws a second number for its size, so the generator advances by one or two per
      // sample, which shifts the noise of the layers after this one.
      sample = roll < crackleChance ? noise.Next() : 0.0;
    } else if (l.fmDepth > 0 && l.fmRatio > 0 && l.wave != ClipLayer::Wave::Noise) {
      // The modulator follows the current pitch, so its ratio holds through notes and glides.
      // Noise is left out because it ignores phase.
      modPhase += freq * l.fmRatio / rate;
      modPhase -= std::floor(modPhase);
      sample = Wave(l.wave, phase + l.fmDepth * std::sin(2.0 * std::numbers::pi * modPhase), noise);
    } else {
      sample = Wave(l.wave, phase, noise);
    }
    if (l.ring > 0) {
      ringPhase += l.ring / rate;
      ringPhase -= std::floor(ringPhase);
      sample *= std::sin(2.0 * std::numbers::pi * ringPhase);
    }
    if (l.lowpass > 0) {
      if (lowpassSweeps) lowpassGain = OnePoleGain(l.lowpass + (l.lowpassTo - l.lowpass) * along, rate);
      // The inner assignment moves the filter's state towards the sample, and that new state
      // becomes the sample passed on to the next filter.
      sample = filtered += lowpassGain * (sample - filtered);
    }
    if (l.highpass > 0) {
      // `below` is a low-passed copy; taking it away leaves what lies above the cut-off.
      below += highpassGain * (sample - below);
      sample -= below;
    }
    if (l.bandpass > 0) {
      // Retuning costs a tangent, so a sweep does it once in 16 samples; at 48000 Hz that is still
      // 3000 times a second.
      if (bandSweeps && (i & 15) == 0) band.Tune(l.bandpass + (l.bandTo - l.bandpass) * along, l.q, rate);
      sample = band.Step(sample);
    }
    // The envelope comes after the filters, so it also shapes their ringing and can bring the
    // output to silence at the segment's end.
    double gain = l.volume * Envelope(l, segmentT, segmentLength);
    // Measured from the segment's start, so each note is struck anew; after `fall` seconds about
    // 0.37 of the level is left.
    if (l.fall > 0) gain *= std::exp(-segmentT / l.fall);
    // Uses the layer's time rather than the note's, so the pulse runs on evenly across notes. It
    // starts at full level and dips to 1 - tremoloDepth halfway through each pulse.
    if (l.tremolo > 0)
      gain *= 1.0 - l.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * l.tremolo * t));
    out[static_cast<size_t>(at)] += static_cast<float>(gain * sample);
  }
}

}  // namespace

// Builds the clip in a local and moves it to `out` only at the end, so a refused description
// leaves `out` unchanged.
bool ParseClipDescription(std::string name, const OrderedJson& json, ClipDescription& out, std::string& error) {
  ClipDescription clip;
  clip.name = std::move(name);
  if (!json.is_object()) {
    error = "the description is not an object";
    return false;
  }
  auto length = json.find("length");
  if (length == json.end() || !length->is_number() || !(length->get<double>() > 0) ||
      length->get<double>() > kMaxClipSeconds) {
    error = "'length' must be a number of seconds above 0 and at most " + std::to_string(int(kMaxClipSeconds));
    return false;
  }
  clip.length = length->get<float>();
  if (auto music = json.find("music"); music != json.end()) {
    // Refuses an empty name, one over 64 bytes, one holding a slash or backslash, and one starting
    // with a dot, which covers ".." too; "cave.mid" passes.
    const bool plainName = music->is_string() && !music->get<std::string>().empty() &&
                           music->get<std::string>().size() <= 64 &&
                           music->get<std::string>().find_first_of("/\\") == std::string::npos &&
                           music->get<std::string>().front() != '.';
    if (!plainName) {
      error = "'music' must be the plain name of a note file in the music folder";
      return false;
    }
    clip.music = music->get<std::string>();
  }
  // Layers may be absent: the clip is then valid and synthesises as silence of its length.
  if (auto layers = json.find("layers"); layers != json.end()) {
    if (!layers->is_array()) {
      error = "'layers' is not a list";
      return false;
    }
    if (layers->size() > kMaxClipLayers) {
      error = "more than " + std::to_string(kMaxClipLayers) + " layers";
      return false;
    }
    // Synthesis runs on the frame loop: its cost is the seconds of sound all layers make.
    double layerSeconds = 0;
    for (const auto& l : *layers) {
      ClipLayer layer;
      if (!ParseLayer(l, layer, error)) return false;
      // Only the part inside the clip counts, as RenderLayer stops at the buffer's end: a 5 s
      // layer starting at 6 s in an 8 s clip costs 2 s.
      const float reach = std::max(0.0f, clip.length - layer.start);
      layerSeconds += layer.length >= 0 ? std::min(layer.length, reach) : reach;
      clip.layers.push_back(std::move(layer));
    }
    // At the greatest clip length, two full layers make exactly 120 s and pass; a third is
    // refused.
    if (layerSeconds > kMaxClipLayerSeconds) {
      error = "the layers sound for more than " + NumberText(kMaxClipLayerSeconds) + " s together";
      return false;
    }
  }
  out = std::move(clip);
  return true;
}

std::vector<ClipDescription> LoadClipDescriptions(const std::filesystem::path& file,
                                                  std::vector<std::string>& problems) {
  std::vector<ClipDescription> clips;
  const std::optional<std::string> text = engine::ReadAllText(file);
  if (!text) {
    problems.push_back("cannot read " + file.string());
    return clips;
  }
  const std::optional<OrderedJson> json = engine::json_detail::Parse(*text);
  // The order matters: the key must be known to exist before the const lookup by name, which does
  // not insert a missing one.
  if (!json || !json->is_object() || !json->contains("clips") || !(*json)["clips"].is_object()) {
    problems.push_back(file.string() + " is not an object with a \"clips\" object");
    return clips;
  }
  for (const auto& [name, description] : (*json)["clips"].items()) {
    ClipDescription clip;
    std::string error;
    if (ParseClipDescription(name, description, clip, error))
      clips.push_back(std::move(clip));
    else
      problems.push_back("clip \"" + name + "\" in " + file.string() + ": " + error);
  }
  return clips;
}

std::vector<float> Synthesize(const ClipDescription& clip, int sampleRate) {
  if (sampleRate <= 0) return {};
  // Clamped here as well, since a description can be built in code without going through the
  // parser.
  const float length = std::clamp(clip.length, 0.0f, kMaxClipSeconds);
  // The size is settled before any layer runs, and layers only add within it: 0.5 s at 48000 Hz is
  // 24000 samples, silent where no layer sounds.
  std::vector<float> out(static_cast<size_t>(std::llround(static_cast<double>(length) * sampleRate)), 0.0f);
  Noise noise{HashName(clip.name)};
  for (const ClipLayer& layer : clip.layers) RenderLayer(layer, length, sampleRate, noise, out);
  // NaN fails every comparison and would pass a plain clamp.
  for (float& s : out) s = s >= -1.0f ? (s <= 1.0f ? s : 1.0f) : (s < -1.0f ? -1.0f : 0.0f);
  return out;
}

ClipDescription FallbackDescription(std::string name, float length) {
  ClipDescription clip;
  // A length of 0 or less, or NaN, becomes 0.2 s; others are held between 0.05 s and the longest
  // clip.
  clip.length = std::clamp(length > 0 ? length : 0.2f, 0.05f, kMaxClipSeconds);
  ClipLayer tone;
  tone.wave = ClipLayer::Wave::Triangle;
  // The pitch is a whole number of hertz from 300 to 899, the same on each run; two names may
  // still share one.
  tone.freq = 300.0f + static_cast<float>(HashName(name) % 600);
  // The tone lasts at most 0.25 s, and a longer clip stays silent after it, keeping the length
  // asked for.
  tone.length = std::min(clip.length, 0.25f);
  tone.volume = 0.2f;
  // The fade takes the last four fifths: a 0.25 s tone starts to fade at 0.05 s.
  tone.release = tone.length * 0.8f;
  clip.layers.push_back(tone);
  // Moved only now, because the pitch above is taken from the name.
  clip.name = std::move(name);
  return clip;
}

}  // namespace dvapp
