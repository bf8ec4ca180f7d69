#pragma once
// The interface's pictures other than the items' icons: a table in
// assets/ui/pictures.json names, for each sprite name the game shows, where its
// picture comes from: a colour emoji (by code point, with an optional tint), a
// model painted as the item icons are ("Pet/..."), the same picture as another name
// ("same": the same thing shown in two places), the game's title in lettering of its
// own ("title", set in the row's "font"), a soft round shade ("soft": a shadow or a
// glow of that colour), a small scene of the game's models painted as a landscape
// ("scene", by the name app/core/ScenePicture.h gives it), or none ("plain": a panel,
// banner or button face whose colour is its whole look). A model, title or scene row
// may give the picture's "size" [w, h] in pixels, the shape of the rect it fills (a
// model's picture is otherwise square).
//
// Pictures are painted the first time a name is asked for and kept. A name the
// table does not know, or whose source cannot be painted (no emoji font, no glyph,
// no model), answers nothing, so the sprite shows as its tinted shape, the visible
// stand-in; such a name is logged once.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/core/EmojiFont.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"

namespace dvapp {

class InterfacePictures {
 public:
  static constexpr int kSceneWidth = 240;
  static constexpr int kSceneHeight = 180;

  struct Source {
    char32_t emoji = 0;
    std::optional<engine::Color> tint;  // multiplies the emoji's colours
    std::string model;                  // a model's resource path
    std::string same;                   // another name whose picture this one shows
    std::string plain;                  // why this name has no picture
    std::string title;                  // the lettering of a title picture
    std::string font;                   // the title's font file
    std::optional<engine::Color> soft;  // a soft round shade's colour
    std::string scene;                  // a named scene's name
    int width = 0, height = 0;          // the picture's size; 0: the kind's own
  };

  static constexpr int kEmojiSize = 72;
  static constexpr int kModelSize = 96;
  static constexpr int kSoftSize = 64;

  // assets/ui/pictures.json
  static std::filesystem::path DefaultFile();
  // Reads the table; a missing or broken file, or a broken row, is logged and leaves
  // those names out. `emojiFont` replaces the table's font file when given.
  static InterfacePictures Load(const std::filesystem::path& file = DefaultFile(),
                                std::optional<std::string> emojiFont = std::nullopt);

  const std::map<std::string, Source, std::less<>>& sources() const { return sources_; }
  // The row that paints `name`, following "same"; nullptr for an unknown name.
  const Source* Find(std::string_view name) const;
  // The picture of `name`, painted once; nullptr for the stand-in. Names that show
  // the same row share one picture.
  engine::PicturePtr PictureOf(std::string_view name);
  // Paints the next of the large pictures (titles, scenes, sized models: each costs
  // several frames' worth of work) not painted yet, so that it is ready before it is
  // first shown; false when all are painted. The front end calls it while its splash
  // stands still.
  bool PaintNextAhead();

  InterfacePictures(InterfacePictures&&) = default;
  InterfacePictures& operator=(InterfacePictures&&) = default;

 private:
  explicit InterfacePictures(std::string emojiFont) : font_(std::make_unique<EmojiFont>(std::move(emojiFont))) {}
  engine::PicturePtr Paint(const Source& source);
  // The name of the row that paints `name`, following "same"; empty when none does.
  std::string_view RowOf(std::string_view name) const;

  std::map<std::string, Source, std::less<>> sources_;
  std::map<std::string, engine::PicturePtr, std::less<>> painted_;
  std::set<std::string, std::less<>> logged_;
  std::unique_ptr<EmojiFont> font_;
};

}  // namespace dvapp
