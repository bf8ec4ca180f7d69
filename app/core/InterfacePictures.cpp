#include "app/core/InterfacePictures.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/core/ItemIcons.h"
#include "app/core/ScenePicture.h"
#include "engine/core/Log.h"
#include "engine/resources/Assets.h"

namespace dvapp {
namespace {

// "1F9DF" or "U+1F9DF"; 0 when it is no code point.
char32_t CodePoint(std::string text) {
  if (text.rfind("U+", 0) == 0) text = text.substr(2);
  if (text.empty() || text.size() > 6) return 0;
  char32_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return 0;
    value = value * 16 + static_cast<char32_t>(digit);
  }
  return value <= 0x10FFFF ? value : 0;
}

}  // namespace

std::filesystem::path InterfacePictures::DefaultFile() { return engine::AssetsPath() / "ui" / "pictures.json"; }

InterfacePictures InterfacePictures::Load(const std::filesystem::path& file, std::optional<std::string> emojiFont) {
  nlohmann::json json;
  std::ifstream in(file);
  if (in) json = nlohmann::json::parse(in, nullptr, false);
  if (!in || json.is_discarded() || !json.is_object()) {
    engine::Log::Warning("pictures: " + file.string() + " is missing or not a JSON object; the interface's pictures "
                         "show as plain stand-ins");
    return InterfacePictures(emojiFont.value_or(EmojiFont::kDefaultPath));
  }
  std::string font = EmojiFont::kDefaultPath;
  if (json.contains("emojiFont") && json["emojiFont"].is_string()) font = json["emojiFont"].get<std::string>();
  InterfacePictures book(emojiFont.value_or(font));
  if (!json.contains("pictures") || !json["pictures"].is_object()) return book;
  for (const auto& [name, row] : json["pictures"].items()) {
    Source source;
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
    if (ok && row.contains("scene")) ok = row["scene"].is_string() && !(source.scene = row["scene"]).empty();
    if (ok && row.contains("size")) {
      const auto& z = row["size"];
      ok = z.is_array() && z.size() == 2 && z[0].is_number_integer() && z[1].is_number_integer() &&
           z[0].get<int>() > 0 && z[1].get<int>() > 0 && z[0].get<int>() <= 1024 && z[1].get<int>() <= 1024;
      if (ok) source.width = z[0].get<int>(), source.height = z[1].get<int>();
    }
    const int kinds = (source.emoji != 0) + !source.model.empty() + !source.same.empty() + !source.plain.empty() +
                      !source.scene.empty();
    if (!ok || kinds != 1) {
      engine::Log::Warning("pictures: the row \"" + name + "\" of " + file.string() +
                           " needs exactly one of emoji, model, same, scene or plain; it is left out");
      continue;
    }
    book.sources_.emplace(name, std::move(source));
  }
  return book;
}

const InterfacePictures::Source* InterfacePictures::Find(std::string_view name) const {
  // A chain of "same" rows ends at a painted one; a loop or a dead end finds nothing.
  for (size_t step = 0; step <= sources_.size(); ++step) {
    auto it = sources_.find(name);
    if (it == sources_.end()) return nullptr;
    if (it->second.same.empty()) return &it->second;
    name = it->second.same;
  }
  return nullptr;
}

engine::PicturePtr InterfacePictures::PictureOf(std::string_view name) {
  if (auto it = painted_.find(name); it != painted_.end()) return it->second;
  const Source* source = Find(name);
  engine::PicturePtr picture = source ? Paint(*source) : nullptr;
  if (!picture && !(source && !source->plain.empty()) && logged_.emplace(name).second)
    engine::Log::Warning("pictures: \"" + std::string(name) + "\" " +
                         (source ? "could not be painted" : "is not in " + DefaultFile().filename().string()) +
                         "; it shows as a plain stand-in");
  painted_.emplace(std::string(name), picture);
  return picture;
}

engine::PicturePtr InterfacePictures::Paint(const Source& source) {
  if (!source.model.empty()) return PaintModelIcon(source.model, kModelSize);
  if (!source.scene.empty()) {
    const std::optional<Scene> scene = NamedScene(source.scene);
    if (!scene) return nullptr;
    ScenePainting painting = PaintScene(*scene, source.width, source.height);
    for (const std::string& model : painting.missing)
      engine::Log::Warning("pictures: the scene \"" + source.scene + "\" has no model " + model +
                           "; it is painted without it");
    return painting.picture;
  }
  if (source.emoji == 0) return nullptr;
  engine::PicturePtr glyph = font_->Paint(source.emoji, kEmojiSize);
  if (!glyph || !source.tint) return glyph;
  auto tinted = std::make_shared<engine::Picture>(*glyph);
  const float tint[3] = {source.tint->r, source.tint->g, source.tint->b};
  for (size_t i = 0; i < tinted->rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      tinted->rgba[i + c] = static_cast<uint8_t>(std::clamp(tinted->rgba[i + c] * tint[c], 0.0f, 255.0f) + 0.5f);
  return tinted;
}

}  // namespace dvapp
