#pragma once
// Draws the engine's retained interface through Dear ImGui's draw lists: every
// shown root canvas in draw order, each graphic in its own order (images with
// their fill, texts with their colour runs), world-space canvases through the
// main camera; then the frame's overlay labels and the program's own notices.
//
// The fonts cover the glyphs of the language table only (Noto Sans, Noto Sans
// Thai and Noto Sans CJK from Debian, merged into one face); a text whose
// characters are missing shows them as gaps, never as a failure.
//
// Every text gets the outline its colour and what lies under it need, by one rule
// (TextContrast.h): the images drawn before it in the frame tell what it lies on.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>

#include "app/core/InterfacePictures.h"
#include "app/core/TextContrast.h"
#include "app/core/UiFonts.h"
#include "app/platform/Gl.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace dvapp {

struct Notice {
  std::string text;
  bool centred = true;  // else the upper-left corner (the frame-time line)
  int fontSize = 24;
  float r = 1, g = 1, b = 1;
  float backdrop = 0;  // the alpha of a black cover over the whole screen behind it
};

class UiRenderer {
 public:
  // The size the glyphs are baked at; texts of other sizes are scaled from it.
  static constexpr float kBakedSize = 36.0f;

  bool Init(std::string& error);
  void Shutdown();
  void Draw(int width, int height, float deltaTime, const std::vector<Notice>& notices);

  // Each text drawn from now on is noted (drawnTexts: the last frame's, in drawing order).
  void RecordTexts(bool on) { recording_ = on; }
  // Paints one of the large pictures ahead of its first showing; false when all are.
  bool PaintPictureAhead() { return pictures_ && pictures_->PaintNextAhead(); }
  const std::vector<DrawnText>& drawnTexts() const { return drawn_; }
  // The same interface again as a mask: every stretch of text in its own colour
  // (TextMaskColour, numbered as drawnTexts lists them), every image black, over
  // whatever the caller cleared the frame to.
  void DrawTextMask(int width, int height, const std::vector<Notice>& notices);

 private:
  // An image drawn this frame, as a text above it may lie on it: its screen box and colour.
  struct Layer {
    ImVec2 min, max;
    engine::Color colour;
    bool picture = false;  // a picture's colours are any colours
    bool round = false;    // a disc covers less than its box
  };

  // A text's colour runs laid out in its box, each with the outline its colour and
  // what lies under it need (TextContrast.h).
  void DrawTextRuns(ImDrawList& list, const std::vector<engine::TextRun>& runs, const engine::Color& color,
                    ImVec2 topLeft, ImVec2 size, float pixels, engine::TextAnchor alignment, bool worldSpace);
  TextGround GroundUnder(ImVec2 min, ImVec2 max) const;
  void NoteLayer(const std::array<ImVec2, 4>& quad, const std::vector<engine::Vector2>& polygon,
                 const engine::Color& colour, bool picture, bool round);

  // Through `camera` for a world-space canvas; nullptr for one on the screen.
  void DrawGraphic(ImDrawList& list, const engine::Graphic& graphic, const engine::Camera* camera, int height);

  // The texture of a sprite's picture, made the first time it is drawn (0: none).
  GLuint TextureOf(const engine::PicturePtr& picture);

  std::map<const engine::Picture*, std::pair<engine::PicturePtr, GLuint>> textures_;
  std::optional<InterfacePictures> pictures_;  // the pictures of sprites that carry none
  std::vector<Layer> layers_;  // this frame's, in drawing order
  std::vector<DrawnText> drawn_;
  bool recording_ = false;
  bool mask_ = false;
  int maskIndex_ = 0;
  UiFonts fonts_;
  bool ready_ = false;
};

}  // namespace dvapp
