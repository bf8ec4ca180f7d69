#include "support/TextFit.h"

#include <algorithm>
#include <cfloat>
#include <map>
#include <memory>
#include <sstream>

#include "app/core/GlyphSet.h"
#include "app/core/TextLayout.h"
#include "engine/time/FrameLoop.h"
#include "engine/crypto/Crypto.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language.h"
#include "support/ShownTexts.h"

namespace dvtest {
namespace {

// The interface drawing's line height, in font sizes, and its baked size.
constexpr float kLineSpacing = 1.15f;
constexpr float kBakedSize = 36.0f;
// Images fainter than this are tints: letters under them stay readable.
constexpr float kHidingAlpha = 0.6f;

// A text's letters as the interface drawing lays them out: one box a run.
std::vector<Box> InkOf(const engine::Text& text, const Box& box, const dvapp::UiFonts& fonts) {
  const engine::RectTransform* rt = text.rectTransform();
  const engine::Rect local = rt->rect();
  const float scale = local.height > 0 ? (box.bottom - box.top) / local.height : 1.0f;
  const dvapp::FittedText fitted =
      dvapp::FitText(text.runs(), text.color, box.right - box.left, box.bottom - box.top,
                     static_cast<float>(text.fontSize) * scale, kLineSpacing, text.alignment,
                     [&](std::string_view s, float pixels) { return fonts.Width(s, pixels); });
  std::vector<Box> ink;
  for (const dvapp::PlacedRun& run : fitted.runs) {
    if (run.text.find_first_not_of(' ') == std::string::npos) continue;
    const float x = box.left + run.x, y = box.top + run.y;
    const auto [top, bottom] = fonts.InkRows(run.text, fitted.pixels);
    if (bottom <= top) continue;
    ink.push_back({x, y + top, x + fonts.Width(run.text, fitted.pixels), y + bottom});
  }
  return ink;
}

// The element's group: the child of its root canvas it lies under (a window, a
// bar of the interface), or the canvas itself for an element right on it.
const engine::Transform* GroupOf(const engine::Graphic& graphic) {
  const engine::Canvas* root = graphic.canvas();
  const engine::Transform* t = &graphic.transform();
  if (!root) return nullptr;
  while (t->parent() && t->parent() != &root->transform()) t = t->parent();
  return t->parent() ? t : &root->transform();
}

}  // namespace

Box ScreenBox(const engine::RectTransform& rt) {
  Box box;
  const float height = static_cast<float>(engine::Screen::height());
  for (const engine::Vector3& p : rt.GetWorldCorners()) {
    box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, height - p.y), box.bottom = std::max(box.bottom, height - p.y);
  }
  return box;
}

const dvapp::UiFonts* ProgramFonts() {
  struct Built {
    ImFontAtlas atlas;
    dvapp::UiFonts fonts;
    bool ready = false;
  };
  static const std::unique_ptr<Built> built = [] {
    auto b = std::make_unique<Built>();
    const auto table = dv::Language::Load(dv::Language::AssetFile());
    b->ready = b->fonts.Build(b->atlas, dvapp::GlyphsToBake(table.get()), kBakedSize);
    return b;
  }();
  return built->ready ? &built->fonts : nullptr;
}

std::vector<std::string> TextsThatDoNotFit(int width, int height) {
  std::vector<std::string> faults;
  const dvapp::UiFonts* fonts = ProgramFonts();
  if (!fonts) return {"the program's fonts are not installed"};
  if (engine::Screen::width() != width || engine::Screen::height() != height) {
    engine::Screen::SetSize(width, height);
    engine::FrameLoop::StepFrames(1, 1.0f / 60.0f);
  }

  // Everything on the screen canvases in the order it is drawn.
  std::map<const engine::Graphic*, size_t> order;
  std::vector<const engine::Graphic*> drawn;
  for (engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder()) {
    if (canvas->renderMode == engine::RenderMode::WorldSpace) continue;
    for (engine::Graphic* graphic : canvas->GraphicsInDrawOrder()) {
      order.emplace(graphic, drawn.size());
      drawn.push_back(graphic);
    }
  }
  // What each drawn element covers: an image its box, a text its letters.
  std::vector<std::vector<Box>> covers(drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    const engine::Graphic& g = *drawn[i];
    if (!g.rectTransform() || g.EffectiveColor().a <= 0.01f) continue;
    if (const auto* text = dynamic_cast<const engine::Text*>(&g)) {
      if (!text->plainText().empty()) covers[i] = InkOf(*text, ScreenBox(*g.rectTransform()), *fonts);
    } else if (const auto* image = dynamic_cast<const engine::Image*>(&g)) {
      // A faint tint (a selected slot's glow) leaves the letters under it readable.
      if (image->FillPolygon().size() >= 3 && g.EffectiveColor().a >= kHidingAlpha)
        covers[i] = {ScreenBox(*g.rectTransform())};
    }
  }

  for (const ShownText& shown : ShownTexts()) {
    const engine::Text& text = *shown.text;
    std::string missing;
    for (char32_t c : engine::Utf32FromUtf8Lossy(shown.plain))
      if (c >= 0x20 && !fonts->HasGlyph(c)) missing += engine::Utf8FromUtf32(std::u32string(1, c));
    if (!missing.empty()) faults.push_back("\"" + shown.plain + "\" (" + shown.path + ") has no glyph for " + missing);

    const auto at = order.find(&text);
    if (at == order.end() || text.EffectiveColor().a <= 0.01f) continue;  // not on a screen canvas, or faded out
    const Box box = ScreenBox(*text.rectTransform());
    const std::vector<Box>& ink = covers[at->second];
    for (const Box& letters : ink)
      if (!box.Holds(letters)) {
        std::ostringstream line;
        line << "\"" << shown.plain << "\" (" << shown.path << ") runs out of its box: letters " << letters << ", box "
             << box;
        faults.push_back(line.str());
        break;
      }
    // Only what belongs to the text's own group on its canvas hides it: another
    // window opened over the interface lies over all that is behind it.
    const engine::Transform* group = GroupOf(text);
    bool under = false;
    // A cover over the text's whole box (a locked card's shade, the continue window's
    // cool-down) is meant to lie on it, and so is what stands on that cover.
    std::vector<const engine::Transform*> wholeCovers;
    const auto onACover = [&](const engine::Transform* t) {
      for (; t; t = t->parent())
        if (std::find(wholeCovers.begin(), wholeCovers.end(), t) != wholeCovers.end()) return true;
      return false;
    };
    for (size_t j = at->second + 1; j < drawn.size() && !under; ++j) {
      if (GroupOf(*drawn[j]) != group) continue;
      if (onACover(&drawn[j]->transform())) continue;
      for (const Box& over : covers[j]) {
        if (over.Holds(box)) {
          wholeCovers.push_back(&drawn[j]->transform());
          break;
        }
        if (under) break;
        for (const Box& letters : ink)
          if (letters.Overlaps(over)) {
            std::ostringstream line;
            line << "\"" << shown.plain << "\" (" << shown.path << ") lies under "
                 << (dynamic_cast<const engine::Text*>(drawn[j]) ? "the text " : "the image ")
                 << PathOf(drawn[j]->gameObject()) << " " << over;
            faults.push_back(line.str());
            under = true;
            break;
          }
      }
    }
  }
  return faults;
}

}  // namespace dvtest
