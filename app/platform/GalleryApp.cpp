// The model gallery: every model path the game loads, each drawn alone in a cell,
// at rest and mid-walk, under one light from one fixed view, labelled with its
// path, onto contact sheets.
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/core/EffectSimulation.h"
#include "app/core/Gallery.h"
#include "app/core/ModelLook.h"
#include "app/core/Png.h"
#include "app/core/Runner.h"
#include "app/platform/DesktopApp.h"
#include "app/platform/Gl.h"
#include "app/platform/Window.h"
#include "app/platform/WorldRenderer.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Lighting.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/FrameLoop.h"
#include "game/data/ActorResources.h"
#include "game/data/CreatureResources.h"
#include "game/data/NaturalResources.h"
#include "game/scenes/Scenes.h"

namespace dvapp {
namespace {

constexpr int kCell = 180;          // each of the two pictures of a cell
constexpr int kLabel = 20;          // the label's strip under them
// The extra 8 pixels are margin: a cell is 2 * 180 + 8 = 368 wide and 180 + 20 + 8 = 208 high.
constexpr int kCellWidth = 2 * kCell + 8, kCellHeight = kCell + kLabel + 8;
const engine::Color kBackground{0.32f, 0.36f, 0.34f, 1.0f};

// The box round every shape of the instance, in world space.
void Bounds(const engine::GameObject& instance, engine::Vector3& low, engine::Vector3& high) {
  // The box starts inside out, so the first corner sets both ends.
  low = engine::Vector3(std::numeric_limits<float>::max());
  high = engine::Vector3(std::numeric_limits<float>::lowest());
  std::vector<glm::mat4> matrices;
  for (engine::MeshRenderer* r : instance.GetComponentsInChildren<engine::MeshRenderer>()) {
    const auto* filter = r->gameObject().GetComponent<engine::MeshFilter>();
    if (!r->isVisible() || !filter || !filter->mesh) continue;
    const engine::Mesh& mesh = *filter->mesh;
    // A mesh without parts is one unit box, scaled to its size and moved by its offset; otherwise
    // the parts supply the matrices.
    if (mesh.parts.empty())
      matrices.push_back(glm::scale(glm::translate(r->transform().localToWorldMatrix(), mesh.offset), mesh.size));
    else
      engine::PartMatrices(*r, mesh, matrices);
    for (const glm::mat4& m : matrices)
      for (int c = 0; c < 8; ++c) {
        // The three low bits of c choose the corner: c = 5 (binary 101) gives (0.5, -0.5, 0.5).
        const glm::vec4 p = m * glm::vec4(c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f, 1.0f);
        low = glm::min(low, engine::Vector3(p));
        high = glm::max(high, engine::Vector3(p));
      }
    // Emptied for the next renderer, so that these boxes are not measured again.
    matrices.clear();
  }
  // Still inside out means no visible shape was found. Testing x is enough, because a corner sets
  // all three axes together.
  if (low.x > high.x) low = high = engine::Vector3(0.0f);
}

// The picture the back buffer holds at the bottom left, `size` square, rows from the top.
std::vector<uint8_t> ReadCell(int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4));
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL hands over the bottom row first; the rows stay in that order here and Blit turns them over.
  glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Copies a square picture into the sheet upside down and drops its alpha: with size 180, row 0 of
// the target comes from row 179 of the source. Nothing is clipped, so the square must lie wholly
// inside the sheet.
void Blit(Picture& sheet, const std::vector<uint8_t>& rgba, int size, int left, int top) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* from = &rgba[static_cast<size_t>(((size - 1 - y) * size + x) * 4)];
      uint8_t* to = &sheet.pixels[static_cast<size_t>(((top + y) * sheet.width + left + x) * 3)];
      to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
}

// Text in the interface's default font, drawn on the CPU from its atlas.
class Label {
 public:
  Label() {
    // The atlas owns both the font and the alpha pixels, so these pointers last as long as the
    // atlas does.
    font_ = atlas_.AddFontDefault();
    atlas_.Build();
    atlas_.GetTexDataAsAlpha8(&pixels_, &width_, &height_);
  }
  // Writes one line: x moves on by each glyph's advance, top never changes, and what falls outside
  // the sheet is cut off.
  void Draw(Picture& sheet, const std::string& text, int left, int top) const {
    float x = static_cast<float>(left);
    for (const char ch : text) {
      // The cast through unsigned char keeps a byte above 127 from turning negative. Each byte is
      // looked up as a character of its own.
      const ImFontGlyph* g = font_->FindGlyph(static_cast<ImWchar>(static_cast<unsigned char>(ch)));
      if (!g) continue;
      const int gw = static_cast<int>(g->X1 - g->X0), gh = static_cast<int>(g->Y1 - g->Y0);
      // U0 and V0 are fractions of the atlas, turned here into its pixels.
      const int u0 = static_cast<int>(g->U0 * static_cast<float>(width_)),
                v0 = static_cast<int>(g->V0 * static_cast<float>(height_));
      for (int yy = 0; yy < gh; ++yy)
        for (int xx = 0; xx < gw; ++xx) {
          const int sx = static_cast<int>(x + g->X0) + xx, sy = top + static_cast<int>(g->Y0) + yy;
          if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
          const float a = pixels_[(v0 + yy) * width_ + u0 + xx] / 255.0f;
          uint8_t* to = &sheet.pixels[static_cast<size_t>((sy * sheet.width + sx) * 3)];
          // Blends towards white by the glyph's coverage: 255 in the atlas gives pure white, 0
          // leaves the sheet as it was.
          for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>(to[c] * (1 - a) + 255 * a);
        }
      x += g->AdvanceX;
    }
  }

 private:
  ImFontAtlas atlas_;
  ImFont* font_ = nullptr;
  unsigned char* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

// The walk clip of the instance, set to the middle of a pass and put on the joints;
// false where the model has none. A character's clips are the ones its player object adds.
bool PoseMidWalk(engine::GameObject& instance, const std::string& path) {
  engine::Animation* animation = instance.GetComponentInChildren<engine::Animation>(true);
  // rfind with position 0 matches only at the start of the path, so this is a prefix test.
  if (!animation && (path.rfind("Actor/", 0) == 0 || path.rfind("Actor_Lobby/", 0) == 0)) {
    animation = instance.AddComponent<engine::Animation>();
    // Nothing should start by itself; the pose is chosen below.
    animation->playAutomatically = false;
    animation->AddClips("player/Player");
  }
  engine::AnimationState* walk = animation ? animation->GetState("Walk") : nullptr;
  if (!walk) return false;
  animation->Play("Walk");
  walk->SetNormalizedTime(0.5f);
  // Sample puts the pose on the joints at once. The gallery never steps the frame loop, so nothing
  // else would do it before the next draw.
  animation->Sample();
  return true;
}

}  // namespace

// For each path this builds the model, measures it, fits the camera round it, draws it at rest and
// again mid-walk, and copies both pictures into the sheet, which is written once its cells are
// filled. options.gallery must hold a value, as it is read without a check.
int RunGallery(const Options& options) {
  // The clip descriptions this returns are dropped, since the gallery opens no sound device.
  PrepareRun(options);
  dv::RegisterCreatureResources();
  dv::RegisterActorResources();
  dv::RegisterNaturalResources();
  // The items as the game builds them: structures and placed things stand in their templates.
  dv::RegisterStructureTemplates();
  const std::vector<std::string> paths = GalleryPaths();

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "delvestead: cannot reach the display: %s\n", SDL_GetError());
    return kExitFailure;
  }
  std::string error;
  Window window;
  WorldRenderer world;
  if (!window.Open("Delvestead gallery", 1280, 720, false, error) || !world.Init(error)) {
    std::fprintf(stderr, "delvestead: %s\n", error.c_str());
    world.Shutdown();
    window.Close();
    SDL_Quit();
    return kExitFailure;
  }

  engine::RenderSettings::ambientLight = {0.45f, 0.45f, 0.45f, 1.0f};
  engine::GameObject* light = engine::GameObject::Create("Gallery Light");
  light->transform().SetEulerAngles({50, -30, 0});
  light->AddComponent<engine::Light>()->type = engine::Light::Type::Directional;
  engine::GameObject* eye = engine::GameObject::Create("Gallery Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  // Without perspective, the size in the picture depends on orthographicSize alone and not on the
  // camera's distance.
  camera->orthographic = true;
  camera->backgroundColor = kBackground;
  // Must agree with the size given to world.Draw and ReadCell below.
  engine::Camera::pixelWidth = engine::Camera::pixelHeight = kCell;
  // The game's camera looks down at the field from in front.
  const engine::Vector3 view = glm::normalize(engine::Vector3(0.0f, -14.0f, -9.0f));

  const int perSheet = kGalleryColumns * kGalleryRows;
  // Rounds up, so a partly filled last sheet counts too: 41 paths at 20 a sheet would make (41 +
  // 19) / 20 = 3. With no paths, one blank sheet is still written.
  const int sheets = std::max(1, (static_cast<int>(paths.size()) + perSheet - 1) / perSheet);
  const Label label;
  EffectSimulation effects;
  int exitCode = kExitOk;
  for (int s = 0; s < sheets; ++s) {
    Picture sheet;
    sheet.width = kGalleryColumns * kCellWidth;
    sheet.height = kGalleryRows * kCellHeight;
    sheet.channels = 3;
    sheet.pixels.assign(static_cast<size_t>(sheet.width * sheet.height * 3), 40);
    for (int c = 0; c < perSheet; ++c) {
      const size_t index = static_cast<size_t>(s * perSheet + c);
      if (index >= paths.size()) break;
      const std::string& path = paths[index];
      // The 4 is half of the cell's margin. The cell in column 1, row 1 starts at 368 + 4 = 372
      // and 208 + 4 = 212.
      const int left = (c % kGalleryColumns) * kCellWidth + 4, top = (c / kGalleryColumns) * kCellHeight + 4;
      engine::ModelPtr model = engine::Resources::LoadModel(path);
      if (!model) {
        // A path that loads nothing keeps its cell, labelled but empty, so the others stay in
        // their places.
        label.Draw(sheet, path + " (no model)", left, top + kCell + 2);
        continue;
      }
      engine::GameObject* instance = InstantiateStill(model, GalleryYawOf(path));
      engine::Vector3 low, high;
      Bounds(*instance, low, high);
      const engine::Vector3 centre = (low + high) * 0.5f;
      // Half the box's diagonal is the radius of a sphere that holds the box from any side. A box
      // of 2 x 3 x 6 has a diagonal of 7, so reach is 3.5. The floor of 0.1 keeps an empty box
      // from giving a view of no size.
      const float reach = std::max(glm::length(high - low) * 0.5f, 0.1f);
      // The sphere's near side lies 5 in front of the camera and its far side at 2 * reach + 5,
      // inside the far plane at 2 * reach + 10. For a reach of 3.5 the camera stands 8.5 from the
      // centre and the far plane is at 17.
      eye->transform().SetPosition(centre - view * (reach + 5.0f));
      eye->transform().LookAt(centre);
      camera->orthographicSize = reach * 1.05f;
      camera->nearClipPlane = 0.1f;
      camera->farClipPlane = reach * 2 + 10.0f;
      world.Draw(kCell, kCell, effects);
      // Read before the swap further down, after which the back buffer's content is no longer
      // defined.
      Blit(sheet, ReadCell(kCell), kCell, left, top);
      // The walk picture keeps the camera fitted to the resting pose, so the two can be compared
      // at one scale. Without a walk clip the right half stays plain.
      if (PoseMidWalk(*instance, path)) {
        world.Draw(kCell, kCell, effects);
        Blit(sheet, ReadCell(kCell), kCell, left + kCell, top);
      }
      label.Draw(sheet, path, left, top + kCell + 2);
      // Hidden first, so the next cell's draw cannot show this model, whenever Destroy really ends
      // it.
      instance->SetActive(false);
      engine::Destroy(instance);
      window.Swap();
    }
    const std::filesystem::path file = GallerySheetFile(*options.gallery, s, sheets);
    if (!WritePng(file, sheet)) {
      std::fprintf(stderr, "delvestead: cannot write %s\n", file.string().c_str());
      // A sheet that cannot be written fails the run, but the remaining sheets are still made.
      exitCode = kExitFailure;
    } else {
      std::printf("Gallery sheet written to %s (%zu models in all).\n", file.string().c_str(), paths.size());
    }
  }
  engine::FrameLoop::ResetAll();
  // The renderer shuts down while the window, and the GL context with it, still exists.
  world.Shutdown();
  window.Close();
  SDL_Quit();
  return exitCode;
}

}  // namespace dvapp
