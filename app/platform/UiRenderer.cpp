#include "app/platform/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "app/core/GlyphSet.h"
#include "app/core/ItemIcons.h"
#include "app/core/TextContrast.h"
#include "app/core/TextLayout.h"
#include "engine/core/Log.h"
#include "engine/render/Lighting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Text.h"
#include "game/localisation/Language.h"

namespace dvapp {
namespace {

ImU32 ToImColor(const engine::Color& c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

bool IsRound(engine::PrimitiveShape shape) {
  using engine::PrimitiveShape;
  return shape == PrimitiveShape::Sphere || shape == PrimitiveShape::Cylinder || shape == PrimitiveShape::Capsule;
}

// A point of the unit square moved onto the circle inside it, along its ray from the
// centre, so a radial fill keeps its sectors.
engine::Vector2 ToDisc(engine::Vector2 p) {
  const engine::Vector2 q = p - engine::Vector2(0.5f);
  const float len = glm::length(q);
  if (len < 1e-6f) return p;
  return engine::Vector2(0.5f) + q * (std::max(std::abs(q.x), std::abs(q.y)) / len);
}

// A text's letters drawn again at `offsets` round where they were just drawn, in
// `colour`: the glyph quads of the one drawn copy are repeated, not laid out again.
void RepeatGlyphs(ImDrawList& list, int firstVertex, int firstIndex, ImVec2 at, ImU32 colour,
                  const std::vector<ImVec2>& offsets) {
  const int vertices = list.VtxBuffer.Size - firstVertex, indices = list.IdxBuffer.Size - firstIndex;
  if (vertices <= 0 || indices <= 0) return;
  // The indices of the drawn copy count from its first vertex's number.
  const int firstNumber = static_cast<int>(list._VtxCurrentIdx) - vertices;
  for (const ImVec2& d : offsets) {
    const ImVec2 shift(d.x - at.x, d.y - at.y);
    list.PrimReserve(indices, vertices);
    const int base = static_cast<int>(list._VtxCurrentIdx);
    for (int i = 0; i < indices; ++i)
      list.PrimWriteIdx(static_cast<ImDrawIdx>(list.IdxBuffer[firstIndex + i] - firstNumber + base));
    for (int v = 0; v < vertices; ++v) {
      const ImDrawVert& from = list.VtxBuffer[firstVertex + v];
      list.PrimWriteVtx(ImVec2(from.pos.x + shift.x, from.pos.y + shift.y), from.uv, colour);
    }
  }
}

// Fills a convex polygon (in the rect's 0..1 coordinates) as a fan, each corner placed
// by `at` and given its texture coordinates by `uv`.
template <typename At, typename Uv>
void FillFan(ImDrawList& list, const std::vector<engine::Vector2>& polygon, const At& at, const Uv& uv, ImU32 col) {
  const int n = static_cast<int>(polygon.size());
  list.PrimReserve((n - 2) * 3, n);
  const ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (const engine::Vector2& p : polygon) list.PrimWriteVtx(at(p), uv(p), col);
  for (int i = 1; i + 1 < n; ++i) {
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
}

}  // namespace

TextGround UiRenderer::GroundUnder(ImVec2 min, ImVec2 max) const {
  TextGround ground;
  for (const Layer& layer : layers_) {
    if (layer.max.x <= min.x || layer.min.x >= max.x || layer.max.y <= min.y || layer.min.y >= max.y) continue;
    const bool whole = !layer.round && layer.min.x <= min.x && layer.min.y <= min.y && layer.max.x >= max.x &&
                       layer.max.y >= max.y;
    if (layer.picture) {
      ground.CoverAnyColour(whole);
    } else {
      ground.Cover(layer.colour, layer.colour.a, whole);
    }
  }
  return ground;
}

void UiRenderer::NoteLayer(const std::array<ImVec2, 4>& quad, const std::vector<engine::Vector2>& polygon,
                           const engine::Color& colour, bool picture, bool round) {
  const ImVec2 ll = quad[0], ul = quad[1], lr = quad[3];
  Layer layer{ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX), colour, picture, round};
  for (const engine::Vector2& p : polygon) {
    const ImVec2 q(ll.x + (lr.x - ll.x) * p.x + (ul.x - ll.x) * p.y, ll.y + (lr.y - ll.y) * p.x + (ul.y - ll.y) * p.y);
    layer.min = ImVec2(std::min(layer.min.x, q.x), std::min(layer.min.y, q.y));
    layer.max = ImVec2(std::max(layer.max.x, q.x), std::max(layer.max.y, q.y));
  }
  layers_.push_back(layer);
}

void UiRenderer::DrawTextRuns(ImDrawList& list, const std::vector<engine::TextRun>& runs, const engine::Color& color,
                              ImVec2 topLeft, ImVec2 size, float pixels, engine::TextAnchor alignment,
                              bool worldSpace) {
  if (pixels < 1.0f) return;
  // Shrunk to fit its box, or wrapped, as it needs (FitText).
  FittedText fitted = FitText(runs, color, size.x, size.y, pixels, 1.15f, alignment,
                              [&](std::string_view s, float at) { return fonts_.Width(s, at); });
  pixels = fitted.pixels;
  const std::vector<PlacedRun>& placed = fitted.runs;
  if (placed.empty()) return;
  const auto measure = [&](std::string_view s) { return fonts_.Width(s, pixels); };
  const auto addText = [&](ImVec2 at, ImU32 colour, const std::string& text) {
    fonts_.AddText(list, pixels, at, colour, text);
  };

  // What the letters lie on, over the box they and their outline cover.
  const float width = OutlineWidth(pixels);
  struct Run {
    ImVec2 at, end;
    TextEdge edge;
  };
  std::vector<Run> shown;
  shown.reserve(placed.size());
  ImVec2 low(FLT_MAX, FLT_MAX), high(-FLT_MAX, -FLT_MAX);
  for (const PlacedRun& run : placed) {
    const ImVec2 at(topLeft.x + run.x, topLeft.y + run.y);
    const ImVec2 end(at.x + measure(run.text), at.y + pixels);
    low = ImVec2(std::min(low.x, at.x), std::min(low.y, at.y));
    high = ImVec2(std::max(high.x, end.x), std::max(high.y, end.y));
    shown.push_back({at, end, {}});
  }
  const TextGround ground = GroundUnder(ImVec2(low.x - width, low.y - width), ImVec2(high.x + width, high.y + width));
  for (size_t i = 0; i < placed.size(); ++i) {
    engine::Color opaque = placed[i].color;
    opaque.a = 1.0f;
    shown[i].edge = EdgeFor(opaque, ground);
  }

  if (mask_) {
    // Each run's letters in its own colour, for the contrast check to find them by.
    for (size_t i = 0; i < placed.size(); ++i) {
      addText(shown[i].at, ToImColor(TextMaskColour(maskIndex_++)), placed[i].text);
    }
    return;
  }

  // Every run's outline first, so that none lies over a neighbour's letters: copies
  // of its letters on the rim of a disc of the outline's width, whole pixels apart,
  // and straight out at each pixel inside it, so the ring meets the letters with no
  // gap even round thin strokes, its corners round.
  std::vector<ImVec2> around;
  const int reach = static_cast<int>(width);
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int d2 = dx * dx + dy * dy;
      const bool rim = d2 > (reach - 1) * (reach - 1) + 1 && d2 <= reach * reach + 1;
      const bool straight = (dx == 0) != (dy == 0);
      if (rim || straight) around.emplace_back(static_cast<float>(dx), static_cast<float>(dy));
    }
  for (size_t i = 0; i < placed.size(); ++i) {
    if (!shown[i].edge.outlined) continue;
    // The copies overlap, most pixels of the ring under several: each is fainter
    // than its text so that the ring as a whole fades about as its text does.
    engine::Color outline = shown[i].edge.outline;
    const float alpha = std::clamp(placed[i].color.a, 0.0f, 1.0f);
    outline.a = alpha >= 1.0f ? 1.0f : 1.0f - std::pow(1.0f - alpha, 0.25f);
    const ImU32 col = ToImColor(outline);
    const int firstVertex = list.VtxBuffer.Size, firstIndex = list.IdxBuffer.Size;
    const ImVec2 first(shown[i].at.x + around[0].x, shown[i].at.y + around[0].y);
    addText(first, col, placed[i].text);
    std::vector<ImVec2> rest;
    for (size_t k = 1; k < around.size(); ++k) rest.emplace_back(shown[i].at.x + around[k].x, shown[i].at.y + around[k].y);
    RepeatGlyphs(list, firstVertex, firstIndex, first, col, rest);
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    addText(shown[i].at, ToImColor(placed[i].color), placed[i].text);
    if (recording_) {
      DrawnText drawn;
      drawn.text = placed[i].text;
      drawn.x = shown[i].at.x, drawn.y = shown[i].at.y;
      drawn.width = shown[i].end.x - shown[i].at.x, drawn.height = shown[i].end.y - shown[i].at.y;
      drawn.fill = placed[i].color;
      drawn.outlined = shown[i].edge.outlined;
      drawn.outline = shown[i].edge.outline;
      drawn.outlineWidth = shown[i].edge.outlined ? width : 0.0f;
      drawn.worldSpace = worldSpace;
      drawn_.push_back(std::move(drawn));
    }
  }
}

bool UiRenderer::Init(std::string& error) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;

  // Only the characters the game can show, so eleven languages fit one texture.
  const auto table = dv::Language::Load(dv::Language::AssetFile());
  const std::vector<char32_t> glyphs = GlyphsToBake(table.get());

  fonts_.Build(*io.Fonts, glyphs, kBakedSize);
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "the interface drawing could not set up OpenGL";
    ImGui::DestroyContext();
    return false;
  }
  // Only the table is read now; each picture is painted ahead (the large ones, on the
  // splash) or the first time it is drawn.
  pictures_.emplace(InterfacePictures::Load());
  ready_ = true;
  return true;
}

GLuint UiRenderer::TextureOf(const engine::PicturePtr& shared) {
  if (auto it = textures_.find(shared.get()); it != textures_.end()) return it->second.second;
  const engine::Picture& picture = *shared;
  GLuint texture = 0;
  if (picture.width > 0 && picture.height > 0 &&
      picture.rgba.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Mipmapped: a picture drawn at a third of its size stays smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
  } else {
    engine::Log::Warning("interface: a picture of " + std::to_string(picture.width) + " x " +
                         std::to_string(picture.height) + " has the wrong number of pixels; it is not drawn");
  }
  // Kept with its texture, so no other picture comes to lie at its address.
  textures_.emplace(&picture, std::make_pair(shared, texture));
  return texture;
}

void UiRenderer::Shutdown() {
  if (!ready_) return;
  for (const auto& [picture, kept] : textures_)
    if (kept.second != 0) glDeleteTextures(1, &kept.second);
  textures_.clear();
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
}

void UiRenderer::DrawGraphic(ImDrawList& list, const engine::Graphic& graphic, const engine::Camera* camera,
                             int height) {
  const engine::RectTransform* rt = graphic.rectTransform();
  if (!rt) return;
  const auto corners = rt->GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
  std::array<ImVec2, 4> s;
  for (size_t i = 0; i < 4; ++i) {
    engine::Vector3 p = corners[i];
    if (camera) {
      p = camera->WorldToScreenPoint(p);
      if (p.z <= 0) return;
    }
    s[i] = ImVec2(p.x, static_cast<float>(height) - p.y);
  }
  const ImVec2 ll = s[0], ul = s[1], lr = s[3];
  auto at = [&](engine::Vector2 uv) {
    return ImVec2(ll.x + (lr.x - ll.x) * uv.x + (ul.x - ll.x) * uv.y, ll.y + (lr.y - ll.y) * uv.x + (ul.y - ll.y) * uv.y);
  };
  const engine::Color color = graphic.EffectiveColor();

  if (const auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
    engine::Color c = color;
    bool round = false;
    engine::PicturePtr picture;
    if (image->sprite) {
      c = c * image->sprite->color;
      round = IsRound(image->sprite->shape);
      // Never painted here: a sprite's own picture not painted yet is asked for, and its
      // stand-in shows until it is. A sprite without a picture of its own takes the one
      // the interface's table names for it.
      if (const auto& lazy = image->sprite->picture) {
        picture = lazy->Peek();
        if (!lazy->Painted()) IconPainting::Want(lazy);
      } else if (pictures_) {
        picture = pictures_->PictureOf(image->sprite->name);
      }
    }
    if (c.a <= 0.0f) return;
    std::vector<engine::Vector2> polygon = image->FillPolygon();
    if (polygon.size() < 3) return;
    NoteLayer(s, polygon, c, picture != nullptr, round);
    if (mask_) {
      // Black where the image covers, so texts below it are hidden as they are on the screen.
      const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
      const ImU32 black = ToImColor(engine::Color(0, 0, 0, picture ? color.a : c.a));
      FillFan(list, polygon, at, [&](engine::Vector2) { return white; }, black);
      return;
    }
    if (picture) {
      // The picture in the rect, tinted by the image's colour only (the sprite's own
      // colour is its stand-in's), cut as the fill cuts it.
      const GLuint texture = TextureOf(picture);
      if (texture == 0) return;
      const ImU32 tint = ToImColor(color);
      list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)));
      FillFan(list, polygon, at, [](engine::Vector2 p) { return ImVec2(p.x, 1.0f - p.y); }, tint);
      list.PopTextureID();
      return;
    }
    if (round) {
      // Edges cut finer first, so the disc's outline is a curve and not a chord.
      std::vector<engine::Vector2> fine;
      for (size_t i = 0; i < polygon.size(); ++i) {
        const engine::Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        for (int k = 0; k < 8; ++k) fine.push_back(ToDisc(a + (b - a) * (static_cast<float>(k) / 8.0f)));
      }
      polygon = std::move(fine);
    }
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    FillFan(list, polygon, at, [&](engine::Vector2) { return white; }, ToImColor(c));
    return;
  }
  if (const auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
    if (text->text.empty() || color.a <= 0.0f) return;
    const engine::Rect local = rt->rect();
    const float shownHeight = std::hypot(ul.x - ll.x, ul.y - ll.y);
    const float scale = local.height > 0 ? shownHeight / local.height : 1.0f;
    float x0 = s[0].x, y0 = s[0].y, x1 = s[0].x, y1 = s[0].y;
    for (const ImVec2& p : s) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // A colour tag sets the colour; the element's alpha (its groups' fades) still applies.
    std::vector<engine::TextRun> runs = text->runs();
    const float groupAlpha = text->color.a != 0 ? color.a / text->color.a : color.a;
    for (auto& run : runs)
      if (run.color) run.color->a *= groupAlpha;
    DrawTextRuns(list, runs, color, ImVec2(x0, y0), ImVec2(x1 - x0, y1 - y0),
                 static_cast<float>(text->fontSize) * scale, text->alignment, camera != nullptr);
  }
}

void UiRenderer::Draw(int width, int height, float deltaTime, const std::vector<Notice>& notices) {
  if (!ready_) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = std::max(deltaTime, 1e-4f);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  layers_.clear();
  if (!mask_) drawn_.clear();  // the mask is drawn after the frame its texts were noted in
  maskIndex_ = 0;

  const engine::Camera* camera = engine::Camera::main();
  for (engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder()) {
    // A world-space canvas is seen through the main camera; without one it is not seen.
    const bool worldSpace = canvas->renderMode == engine::RenderMode::WorldSpace;
    if (worldSpace && !camera) continue;
    for (engine::Graphic* graphic : canvas->GraphicsInDrawOrder())
      DrawGraphic(list, *graphic, worldSpace ? camera : nullptr, height);
  }
  for (const engine::OverlayLabel& label : engine::Overlay::labels()) {
    // Overlay rectangles are already in drawing space: upper-left origin, y down.
    DrawTextRuns(list, {{label.text, std::nullopt}}, label.color, ImVec2(label.rect.x, label.rect.y),
                 ImVec2(label.rect.width, label.rect.height), static_cast<float>(label.fontSize), label.alignment,
                 false);
  }
  for (const Notice& notice : notices) {
    if (notice.backdrop > 0) {
      const ImVec2 whole(static_cast<float>(width), static_cast<float>(height));
      list.AddRectFilled(ImVec2(0, 0), whole, ToImColor(engine::Color(0, 0, 0, notice.backdrop)));
      layers_.push_back({ImVec2(0, 0), whole, engine::Color(0, 0, 0, notice.backdrop), false, false});
    }
    const float pixels = static_cast<float>(notice.fontSize);
    const engine::Color c(notice.r, notice.g, notice.b, 1.0f);
    const ImVec2 size = notice.centred ? ImVec2(static_cast<float>(width) * 0.8f, static_cast<float>(height))
                                       : ImVec2(static_cast<float>(width), pixels * 1.3f);
    const ImVec2 at = notice.centred ? ImVec2(static_cast<float>(width) * 0.1f, 0) : ImVec2(0, 0);
    const auto alignment = notice.centred ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::UpperLeft;
    DrawTextRuns(list, {{notice.text, std::nullopt}}, c, at, size, pixels, alignment, false);
  }

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiRenderer::DrawTextMask(int width, int height, const std::vector<Notice>& notices) {
  mask_ = true;
  Draw(width, height, 1e-4f, notices);
  mask_ = false;
}

}  // namespace dvapp
