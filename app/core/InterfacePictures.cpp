/*
 * Turns a JSON table of named rows into the pictures the interface shows, painting a picture when
 * it is first asked for and keeping it. Loading checks the rows and drops the bad ones, so the
 * painting code can rely on a row having exactly one kind of source. A request looks in the kept
 * pictures, follows "same" rows to the row that is really painted, then paints from an emoji
 * glyph, a model, a scene, a title or a soft shade. Failures are kept as well, as null pictures,
 * so they are neither painted nor logged again. Large pictures can be painted ahead, one a call,
 * into the same store.
 */
#include "app/core/InterfacePictures.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/core/ItemIcons.h"
#include "app/core/TitlePicture.h"
#include "app/core/ScenePicture.h"
#include "engine/core/Log.h"
#include "engine/resources/Assets.h"
#include "engine/resources/ModelFile.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/data/ItemResources.h"
#include "game/data/NaturalResources.h"

namespace dvapp {
namespace {

// "1F9DF" or "U+1F9DF"; 0 when it is no code point.
char32_t CodePoint(std::string text) {
  if (text.rfind("U+", 0) == 0) text = text.substr(2);
  // Six hex digits at most keep the value within 24 bits, so the sum below cannot overflow.
  // "U+1F9DF" loses its prefix and gives 129503; a lower-case "u+" fails at its first letter.
  if (text.empty() || text.size() > 6) return 0;
  char32_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return 0;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  return value <= 0x10FFFF ? value : 0;
}

// "#rrggbb" or "#rrggbbaa", read as the texts' colour tags read them.
std::optional<engine::Color> Hex(const std::string& text) {
  // Text of another length or without the # is refused before the parser sees it; bad digits are
  // left for the parser to judge.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  return engine::Text::ParseColor(text);
}

// A picture cut to what it covers and set, its shape kept, in the middle of a
// `width` x `height` one.
engine::PicturePtr FitInto(const engine::Picture& source, int width, int height) {
  // The box starts inside out, so a picture with no covered pixel still has right below left after
  // the scan and gives nullptr.
  int left = source.width, right = -1, top = source.height, bottom = -1;
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x)
      if (source.rgba[(static_cast<size_t>(y) * source.width + x) * 4 + 3] > 0)
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  if (right < left) return nullptr;
  engine::Picture cut;
  cut.width = right - left + 1, cut.height = bottom - top + 1;
  cut.rgba.resize(static_cast<size_t>(cut.width) * cut.height * 4);
  for (int y = 0; y < cut.height; ++y)
    std::copy_n(&source.rgba[(static_cast<size_t>(y + top) * source.width + left) * 4], static_cast<size_t>(cut.width) * 4,
                &cut.rgba[static_cast<size_t>(y) * cut.width * 4]);
  // The smaller of the two ratios lets the whole shape fit. A 100 x 50 cut going into 200 x 200
  // has ratios 2 and 4, so it becomes 200 x 100 and starts 50 rows down. A very thin shape would
  // round down to no pixels, hence the floor of 1 on each side.
  const float scale = std::min(static_cast<float>(width) / cut.width, static_cast<float>(height) / cut.height);
  const engine::Picture inner = Resample(cut, std::max(1, static_cast<int>(cut.width * scale)),
                                         std::max(1, static_cast<int>(cut.height * scale)));
  auto out = std::make_shared<engine::Picture>();
  out->width = width, out->height = height;
  out->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  const int ox = (width - inner.width) / 2, oy = (height - inner.height) / 2;
  for (int y = 0; y < inner.height; ++y)
    std::copy_n(&inner.rgba[static_cast<size_t>(y) * inner.width * 4], static_cast<size_t>(inner.width) * 4,
                &out->rgba[(static_cast<size_t>(y + oy) * width + ox) * 4]);
  return out;
}

// A round shade, densest in the middle and fading smoothly to nothing at the edge;
// stretched over its rect it is an ellipse.
engine::PicturePtr Soft(const engine::Color& color, int size) {
  auto out = std::make_shared<engine::Picture>();
  out->width = out->height = size;
  out->rgba.resize(static_cast<size_t>(size) * size * 4);
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres are mapped to -1 to 1 across the square. The distance is capped at 1, so the
      // corners outside the circle come out fully transparent.
      const float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
      const float d = std::min(1.0f, std::sqrt(u * u + v * v));
      // One minus the smoothstep curve: 1 at the middle, 0.5 half way out, 0 at the edge, with no
      // visible ring at either end.
      const float fade = 1 - d * d * (3 - 2 * d);
      uint8_t* p = &out->rgba[(static_cast<size_t>(y) * size + x) * 4];
      // The colour is written even where alpha is 0, so filtering at the edge mixes in no foreign
      // colour.
      p[0] = byte(color.r), p[1] = byte(color.g), p[2] = byte(color.b), p[3] = byte(color.a * fade);
    }
  return out;
}

// The props only the front end's pictures show ("Front/Radio"): their model files,
// in their own colours.
void RegisterFrontModels() {
  // Called before each model picture is painted, so the provider must be added just once.
  if (engine::Resources::HasModelProvider("Front/")) return;
  engine::Resources::AddModelProvider("Front/", [](std::string_view name) -> engine::ModelPtr {
    const std::string path = "Front/" + std::string(name);
    engine::ModelFilePtr file = engine::ModelFiles::Load(path);
    if (!file) return nullptr;
    auto model = std::make_shared<engine::Model>();
    model->path = path;
    model->mesh = engine::ModelFiles::MakeMesh(*file, std::string(name), engine::Vector3(1.0f));
    auto white = std::make_shared<engine::Material>();
    white->name = path;
    model->material = white;
    return model;
  });
}

}  // namespace

std::filesystem::path InterfacePictures::DefaultFile() { return engine::AssetsPath() / "ui" / "pictures.json"; }

InterfacePictures InterfacePictures::Load(const std::filesystem::path& file, std::optional<std::string> emojiFont) {
  nlohmann::json json;
  std::ifstream in(file);
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // catches, instead of throwing.
  if (in) json = nlohmann::json::parse(in, nullptr, false);
  if (!in || json.is_discarded() || !json.is_object()) {
    engine::Log::Warning("pictures: " + file.string() + " is missing or not a JSON object; the interface's pictures "
                         "show as plain stand-ins");
    return InterfacePictures(emojiFont.value_or(EmojiFont::kDefaultPath));
  }
  std::string font = EmojiFont::kDefaultPath;
  if (json.contains("emojiFont") && json["emojiFont"].is_string()) font = json["emojiFont"].get<std::string>();
  // A font given by the caller wins over the one the file names, and that one over the default.
  InterfacePictures book(emojiFont.value_or(font));
  if (!json.contains("pictures") || !json["pictures"].is_object()) return book;
  for (const auto& [name, row] : json["pictures"].items()) {
    Source source;
    // The checks below run in a chain: once one fails, the later ones are skipped and the row is
    // dropped whole. Within each, the type test must stay ahead of the conversion, which throws on
    // a value of the wrong type.
    bool ok = row.is_object();
    if (ok && row.contains("emoji")) ok = row["emoji"].is_string() && (source.emoji = CodePoint(row["emoji"])) != 0;
    if (ok && row.contains("tint")) {
      const auto& t = row["tint"];
      ok = t.is_array() && t.size() == 3 && t[0].is_number() && t[1].is_number() && t[2].is_number();
      if (ok) source.tint = engine::Color(t[0].get<float>(), t[1].get<float>(), t[2].get<float>());
    }
    if (ok && row.contains("model")) ok = row["model"].is_string() && !(source.model = row["model"]).empty();
    if (ok && row.contains("same")) ok = row["same"].is_string() && !(source.same = row["same"]).empty();
    if (ok && row.contains("plain")) ok = row["plain"].is_string() && !(source.plain = row["plain"]).empty();
    if (ok && row.contains("title")) {
      ok = row["title"].is_string() && !(source.title = row["title"]).empty() && row.contains("font") &&
           row["font"].is_string() && !(source.font = row["font"]).empty();
    }
    if (ok && row.contains("soft")) ok = row["soft"].is_string() && (source.soft = Hex(row["soft"])).has_value();
    if (ok && row.contains("scene")) ok = row["scene"].is_string() && !(source.scene = row["scene"]).empty();
    // A size is accepted just for models, titles and scenes, with both sides from 1 to 2048; on an
    // emoji or a soft shade it makes the row invalid.
    if (ok && row.contains("size")) {
      const auto& z = row["size"];
      ok = z.is_array() && z.size() == 2 && z[0].is_number_integer() && z[1].is_number_integer() &&
           (source.width = z[0].get<int>()) > 0 && (source.height = z[1].get<int>()) > 0 &&
           source.width <= 2048 && source.height <= 2048 &&
           (!source.model.empty() || !source.title.empty() || !source.scene.empty());
    }
    // A row with both an emoji and a model counts 2, one with a tint alone counts 0, and both are
    // left out. Tint and size only modify a source, so they are not counted.
    const int kinds = (source.emoji != 0) + !source.model.empty() + !source.same.empty() + !source.plain.empty() +
                      !source.title.empty() + source.soft.has_value() + !source.scene.empty();
    if (!ok || kinds != 1) {
      engine::Log::Warning("pictures: the row \"" + name + "\" of " + file.string() +
                           " needs exactly one of emoji, model, same, title, soft, scene or plain; it is left out");
      continue;
    }
    book.sources_.emplace(name, std::move(source));
  }
  return book;
}

// The result views the table's own key, not the caller's text, and is empty when nothing is found.
// Without a loop a chain visits a row at most once, so running out of steps proves a loop: with
// two rows naming each other, the third step is the last.
std::string_view InterfacePictures::RowOf(std::string_view name) const {
  // A chain of "same" rows ends at a painted one; a loop or a dead end finds nothing.
  for (size_t step = 0; step <= sources_.size(); ++step) {
    auto it = sources_.find(name);
    if (it == sources_.end()) return {};
    if (it->second.same.empty()) return it->first;
    name = it->second.same;
  }
  return {};
}

const InterfacePictures::Source* InterfacePictures::Find(std::string_view name) const {
  const std::string_view row = RowOf(name);
  return row.empty() ? nullptr : &sources_.find(row)->second;
}

// Names that lead to the same row share one picture. If "a" is the same as "b", asking for "a"
// paints "b" and stores the result under both names, so a later request for either is a plain
// look-up.
engine::PicturePtr InterfacePictures::PictureOf(std::string_view name) {
  if (auto it = painted_.find(name); it != painted_.end()) return it->second;
  const std::string_view row = RowOf(name);
  const Source* source = row.empty() ? nullptr : &sources_.find(row)->second;
  engine::PicturePtr picture;
  if (auto done = row.empty() ? painted_.end() : painted_.find(row); done != painted_.end())
    picture = done->second;
  else if (source)
    picture = Paint(*source);
  if (source && row != name) painted_.emplace(std::string(row), picture);
  // A plain row wants no picture; a title whose font failed has said so already.
  if (!picture && !(source && (!source->plain.empty() || !source->title.empty())) && logged_.emplace(name).second)
    engine::Log::Warning("pictures: \"" + std::string(name) + "\" " +
                         (source ? "could not be painted" : "is not in " + DefaultFile().filename().string()) +
                         "; it shows as a plain stand-in");
  painted_.emplace(std::string(name), picture);
  return picture;
}

// Returns true after handling one row and false when no large one is left, so a caller can spread
// the work over several calls. A failed picture is stored too, so the next call moves on instead
// of trying that row again.
bool InterfacePictures::PaintNextAhead() {
  for (const auto& [name, source] : sources_) {
    const bool large = !source.title.empty() || !source.scene.empty() || (!source.model.empty() && source.width > 0);
    if (!large || painted_.contains(name)) continue;
    PictureOf(name);
    return true;
  }
  return false;
}

engine::PicturePtr InterfacePictures::Paint(const Source& source) {
  if (!source.title.empty()) {
    dv::RegisterNaturalResources();  // the tree and the rock at its foot
    const int width = source.width > 0 ? source.width : 640, height = source.height > 0 ? source.height : 220;
    return PaintTitle(source.title, source.font, width, height);
  }
  if (source.soft) return Soft(*source.soft, kSoftSize);
  if (!source.model.empty()) {
    // The models may be asked for before any level registered them.
    RegisterFrontModels();
    dv::RegisterNaturalResources();
    if (!engine::Resources::HasModelProvider("ItemOBJ/")) dv::RegisterItemResources();
    if (source.width <= 0) return PaintModelIcon(source.model, kModelSize);
    // The icon is painted as a square of the longer side, then trimmed and fitted. For a size of
    // 300 x 120, an icon covering 200 x 200 is scaled by 0.6 to 120 x 120 and placed 90 pixels
    // from the left.
    engine::PicturePtr square = PaintModelIcon(source.model, std::max(source.width, source.height));
    return square ? FitInto(*square, source.width, source.height) : nullptr;
  }
  if (!source.scene.empty()) {
    const std::optional<Scene> scene = NamedScene(source.scene);
    if (!scene) return nullptr;
    ScenePainting painting = PaintScene(*scene, source.width > 0 ? source.width : kSceneWidth,
                                        source.height > 0 ? source.height : kSceneHeight);
    // A missing model costs a warning, not the picture.
    for (const std::string& model : painting.missing)
      engine::Log::Warning("pictures: the scene \"" + source.scene + "\" has no model " + model +
                           "; it is painted without it");
    return painting.picture;
  }
  // Plain rows end here with nullptr, which the caller accepts without a warning.
  if (source.emoji == 0) return nullptr;
  engine::PicturePtr glyph = font_->Paint(source.emoji, kEmojiSize);
  if (!glyph || !source.tint) return glyph;
  // The tint goes onto a copy, leaving the font's glyph as it was painted.
  auto tinted = std::make_shared<engine::Picture>(*glyph);
  const float tint[3] = {source.tint->r, source.tint->g, source.tint->b};
  // Steps by whole pixels and leaves alpha alone. Clamping comes before the added half, so the
  // cast stays within a byte: 200 tinted by 0.5 gives 100, and by 1.5 gives 255.
  for (size_t i = 0; i < tinted->rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      tinted->rgba[i + c] = static_cast<uint8_t>(std::clamp(tinted->rgba[i + c] * tint[c], 0.0f, 255.0f) + 0.5f);
  return tinted;
}

}  // namespace dvapp
