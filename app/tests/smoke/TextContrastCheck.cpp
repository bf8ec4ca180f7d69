// The screenshot contrast check: every text the program drew in its last frame
// (FILE.texts.json, FILE.mask.png beside the screenshot FILE.png, from
// --text-report) is measured from the screenshot's pixels.
//
//   its letters: the pixels its letters cover whole (from the mask)
//   the ring:    the pixels no letter touches, at most the outline's width plus one
//                pixel from its letters: its outline, or the panel it lies on
//   round it:    the pixels no letter touches, two to four pixels beyond the ring
//
// Each is the median luminance of its pixels. A text passes when its letters
// contrast at least 4.5 : 1 with the ring, and its ring stands out from what lies
// round it at least 3 : 1, or, where the ground itself is as dark (or as light) as
// the outline, its letters contrast at least 4.5 : 1 with that ground too. Texts
// fading in or out (alpha under a half) and texts hidden under a window (almost no
// letter pixels left in the mask) are skipped and counted.
//
//   dv_text_contrast FILE.png MIN_MEASURED
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/TextContrast.h"
#include "engine/storage/FileIO.h"
#include "support/PngRead.h"

namespace {

std::optional<dvapp::Picture> Load(const std::string& file) {
  const std::optional<std::string> bytes = engine::ReadAllText(file);
  if (!bytes) {
    std::fprintf(stderr, "text contrast: %s is missing or unreadable\n", file.c_str());
    return std::nullopt;
  }
  std::string error;
  auto picture = dvapp::test::DecodePng(*bytes, error);
  if (!picture) std::fprintf(stderr, "text contrast: %s: %s\n", file.c_str(), error.c_str());
  return picture;
}

float Median(std::vector<float> values) {
  if (values.empty()) return -1.0f;
  const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dv_text_contrast FILE.png MIN_MEASURED\n");
    return 2;
  }
  const std::string shotFile = argv[1];
  const int minMeasured = std::atoi(argv[2]);
  std::string base = shotFile;
  if (base.size() > 4 && base.ends_with(".png")) base.resize(base.size() - 4);
  const auto shot = Load(shotFile);
  const auto mask = Load(base + ".mask.png");
  const std::optional<std::string> reportText = engine::ReadAllText(base + ".texts.json");
  if (!shot || !mask) return 1;
  if (!reportText) {
    std::fprintf(stderr, "text contrast: %s.texts.json is missing\n", base.c_str());
    return 1;
  }
  if (shot->width != mask->width || shot->height != mask->height) {
    std::fprintf(stderr, "text contrast: the mask is not the screenshot's size\n");
    return 1;
  }
  const nlohmann::json report = nlohmann::json::parse(*reportText, nullptr, false);
  if (report.is_discarded() || !report.contains("texts") || !report["texts"].is_array()) {
    std::fprintf(stderr, "text contrast: %s.texts.json is not a text report\n", base.c_str());
    return 1;
  }
  const auto& texts = report["texts"];

  const int w = shot->width, h = shot->height;
  const auto at = [&](const dvapp::Picture& p, int x, int y) {
    return p.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                                 static_cast<size_t>(p.channels);
  };
  // Each mask pixel's text (-1 none) and how much of it that text's letters cover.
  std::vector<int> owner(static_cast<size_t>(w) * static_cast<size_t>(h), -1);
  std::vector<float> coverage(owner.size(), 0.0f);
  std::vector<float> luminance(owner.size(), 0.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      const uint8_t* m = at(*mask, x, y);
      owner[i] = dvapp::TextMaskIndex(m[0], m[1], m[2], coverage[i]);
      const uint8_t* s = at(*shot, x, y);
      luminance[i] = dvapp::RelativeLuminance(engine::Color(s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f));
    }

  int measured = 0, failed = 0, fading = 0, hidden = 0;
  for (size_t t = 0; t < texts.size() && t < static_cast<size_t>(dvapp::kMaskTexts); ++t) {
    const auto& text = texts[t];
    const std::string words = text.value("text", std::string());
    const auto& fill = text["fill"];
    if (fill.size() != 4 || fill[3].get<float>() < 0.5f) {
      ++fading;
      continue;
    }
    const auto& rect = text["rect"];
    const int outline = static_cast<int>(std::ceil(text.value("outlineWidth", 0.0f)));
    const int ringReach = std::max(outline, 2), roundFrom = ringReach + 3, roundTo = ringReach + 5;
    const int x0 = std::max(0, static_cast<int>(rect[0].get<float>()) - roundTo - 2);
    const int y0 = std::max(0, static_cast<int>(rect[1].get<float>()) - roundTo - 2);
    const int x1 = std::min(w, static_cast<int>(rect[0].get<float>() + rect[2].get<float>()) + roundTo + 3);
    const int y1 = std::min(h, static_cast<int>(rect[1].get<float>() + rect[3].get<float>()) + roundTo + 3);
    if (x0 >= x1 || y0 >= y1) {
      ++hidden;
      continue;
    }
    // The distance of each pixel of the window from this text's whole-covered letter
    // pixels, in steps to any of the eight neighbours.
    const int ww = x1 - x0, wh = y1 - y0;
    std::vector<int> distance(static_cast<size_t>(ww) * static_cast<size_t>(wh), -1);
    std::deque<std::pair<int, int>> queue;
    std::vector<float> letters;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (owner[i] == static_cast<int>(t) && coverage[i] >= 0.9f) {
          distance[static_cast<size_t>(y - y0) * static_cast<size_t>(ww) + static_cast<size_t>(x - x0)] = 0;
          queue.emplace_back(x, y);
          letters.push_back(luminance[i]);
        }
      }
    if (letters.size() < 6) {
      ++hidden;
      continue;
    }
    while (!queue.empty()) {
      const auto [x, y] = queue.front();
      queue.pop_front();
      const int d = distance[static_cast<size_t>(y - y0) * static_cast<size_t>(ww) + static_cast<size_t>(x - x0)];
      if (d >= roundTo) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1) continue;
          int& nd = distance[static_cast<size_t>(ny - y0) * static_cast<size_t>(ww) + static_cast<size_t>(nx - x0)];
          if (nd >= 0) continue;
          nd = d + 1;
          queue.emplace_back(nx, ny);
        }
    }
    std::vector<float> ring, round;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const int d = distance[static_cast<size_t>(y - y0) * static_cast<size_t>(ww) + static_cast<size_t>(x - x0)];
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        if (d < 1 || owner[i] >= 0) continue;  // a letter's own pixel, or one no closer than the window
        if (d <= ringReach) ring.push_back(luminance[i]);
        else if (d >= roundFrom) round.push_back(luminance[i]);
      }
    if (ring.empty()) {
      ++hidden;
      continue;
    }
    const float lf = Median(letters), lr = Median(ring), lo = round.empty() ? lr : Median(round);
    const float fillRing = dvapp::ContrastRatio(lf, lr);
    const float ringRound = dvapp::ContrastRatio(lr, lo), fillRound = dvapp::ContrastRatio(lf, lo);
    const bool reads = fillRing >= dvapp::kTextContrast;
    const bool standsOut = ringRound >= 3.0f || fillRound >= dvapp::kTextContrast;
    ++measured;
    if (!reads || !standsOut) ++failed;
    std::printf("%s \"%s\" at %d,%d%s: letters %.3f, ring %.3f, round it %.3f: letters to ring %.2f : 1, "
                "ring to round it %.2f : 1, letters to round it %.2f : 1\n",
                reads && standsOut ? "ok  " : "FAIL", words.c_str(), static_cast<int>(rect[0].get<float>()),
                static_cast<int>(rect[1].get<float>()), text.value("worldSpace", false) ? " (in the world)" : "", lf,
                lr, lo, fillRing, ringRound, fillRound);
  }
  std::printf("text contrast: %s: %d texts measured, %d failed; %d fading and %d hidden or blank skipped\n",
              shotFile.c_str(), measured, failed, fading, hidden);
  if (measured < minMeasured) {
    std::fprintf(stderr, "text contrast: only %d texts measured, at least %d expected\n", measured, minMeasured);
    return 1;
  }
  return failed == 0 ? 0 : 1;
}
