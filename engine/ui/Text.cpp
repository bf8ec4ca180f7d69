/*
 * Splits a text with colour tags into runs of one colour and keeps them until the text or the rich
 * text switch changes. ParseRichText walks the string once, gathering characters and pushing or
 * popping colours on a stack as tags come, while ParseColor reads a tag's value. plainText joins
 * the runs, so it shares the same cached parse.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {
namespace {
struct NamedColor {
  std::string_view name;
  // Red is the highest byte and alpha the lowest, the order FromRgba unpacks.
  unsigned rgba;
};
// The names colour tags accept, with their values.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},     {"black", 0x000000ff},  {"blue", 0x0000ffff},   {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},     {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},   {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},   {"navy", 0x000080ff},   {"olive", 0x808000ff},  {"orange", 0xffa500ff},
    {"purple", 0x800080ff},   {"red", 0xff0000ff},    {"silver", 0xc0c0c0ff}, {"teal", 0x008080ff},
    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

Color FromRgba(unsigned rgba) {
  auto channel = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xffu) / 255.0f; };
  return Color(channel(24), channel(16), channel(8), channel(0));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The position must not lie past the end of s, since the unsigned subtraction would wrap to a huge
// length.
bool StartsWith(std::string_view s, size_t at, std::string_view prefix) {
  return s.size() - at >= prefix.size() && s.substr(at, prefix.size()) == prefix;
}
}  // namespace

std::optional<Color> Text::ParseColor(std::string_view value) {
  // Quotes come off only as a pair; the size test keeps a lone quote from counting as both ends.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned rgba = 0;
    for (char c : hex) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      rgba = rgba * 16 + static_cast<unsigned>(d);
    }
    // Six digits carry no alpha, so full opacity is appended: ff8000 becomes ff8000ff.
    if (hex.size() == 6) rgba = rgba << 8 | 0xffu;
    return FromRgba(rgba);
  }
  std::string lower(value);
  // Names match in any case. The parameter is unsigned because tolower is undefined for negative
  // characters.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& named : kNamedColors)
    if (named.name == lower) return FromRgba(named.rgba);
  return std::nullopt;
}

std::vector<TextRun> Text::ParseRichText(std::string_view s) {
  std::vector<TextRun> runs;
  // The colours of the tags still open, innermost last, so a closing tag brings back the one
  // around it.
  std::vector<Color> open;
  std::string pending;
  auto current = [&]() -> std::optional<Color> {
    if (open.empty()) return std::nullopt;
    return open.back();
  };
  // Must run before the stack changes, as it gives the gathered text the colour now in force. Text
  // in the same colour as the last run joins it, so an empty tag pair between a and b leaves the
  // single run ab.
  auto flush = [&] {
    if (pending.empty()) return;
    if (!runs.empty() && runs.back().color == current())
      runs.back().text += pending;
    else
      runs.push_back({pending, current()});
    pending.clear();
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      if (StartsWith(s, i, "<color=")) {
        const size_t valueAt = i + 7;
        const size_t close = s.find('>', valueAt);
        if (close != std::string_view::npos) {
          if (auto color = ParseColor(s.substr(valueAt, close - valueAt))) {
            flush();
            open.push_back(*color);
            i = close + 1;
            continue;
          }
        }
      } else if (StartsWith(s, i, "</color>") && !open.empty()) {
        flush();
        open.pop_back();
        i += 8;
        continue;
      }
    }
    // A tag refused above lands here too: its opening bracket is kept as text and the rest follows
    // one character at a time.
    pending += s[i];
    ++i;
  }
  // No tag follows the tail to flush it. A colour left open holds to the end of the text.
  flush();
  return runs;
}

// The reference is to the cache, whose runs are replaced by the first call after an edit.
const std::vector<TextRun>& Text::runs() const {
  // The text and the switch are public fields that change without notice, so each call compares
  // them with the copies from the last parse.
  if (!parsed_ || parsedText_ != text || parsedRich_ != supportRichText) {
    parsedText_ = text;
    parsedRich_ = supportRichText;
    parsed_ = true;
    if (supportRichText)
      runs_ = ParseRichText(text);
    else
      runs_ = text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, std::nullopt}};
  }
  return runs_;
}

std::string Text::plainText() const {
  std::string plain;
  for (const TextRun& run : runs()) plain += run.text;
  return plain;
}

}  // namespace engine
