#pragma once
// Draws the engine's retained interface through Dear ImGui's draw lists: every
// shown root canvas in draw order, each graphic in its own order (images with
// their fill, texts with their colour runs), world-space canvases through the
// main camera; then the frame's overlay labels and the program's own notices.
//
// The fonts cover the glyphs of the language table only (Noto Sans, Noto Sans
// Thai and Noto Sans CJK from Debian, merged into one face); a text whose
// characters are missing shows them as gaps, never as a failure.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/InterfacePictures.h"
#include "app/platform/Gl.h"
#include "engine/resources/Resources.h"

struct ImFont;
struct ImDrawList;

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

 private:
  // Through `camera` for a world-space canvas; nullptr for one on the screen.
  void DrawGraphic(ImDrawList& list, const engine::Graphic& graphic, const engine::Camera* camera, int height);

  // The texture of a sprite's picture, made the first time it is drawn (0: none).
  GLuint TextureOf(const engine::PicturePtr& picture);

  std::map<const engine::Picture*, std::pair<engine::PicturePtr, GLuint>> textures_;
  std::optional<InterfacePictures> pictures_;  // the pictures of sprites that carry none
  ImFont* font_ = nullptr;
  std::vector<unsigned short> ranges_;  // the atlas reads them when it is built
  bool ready_ = false;
};

}  // namespace dvapp
