#include "app/core/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/ModelLook.h"
#include "engine/core/Log.h"
#include "engine/resources/ModelFile.h"
#include "game/data/ItemResources.h"

namespace dvapp {
namespace {

// Drawn at twice the size and shrunk, so the edges are smooth.
constexpr int kSamples = 2;
// The outline: a dark brown rather than black, softer on the warm slots.
constexpr float kOutline[3] = {0.07f, 0.05f, 0.04f};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

engine::PicturePtr PaintItemIcon(std::string_view itemName, int size) {
  const std::string path = "ItemOBJ/" + std::string(itemName);
  if (!engine::ModelFiles::Load(path)) {
    engine::Log::Warning("icons: the item " + std::string(itemName) + " has no model; its icon is a plain stand-in");
    return nullptr;
  }
  return PaintModelIcon(path, size);
}

engine::PicturePtr PaintModelIcon(const std::string& path, int size) {
  engine::GameObject* instance = InstantiateStill(engine::Resources::LoadModel(path));
  if (!instance) return nullptr;
  const int big = size * kSamples;
  const LookPicture look = RenderLook(*instance, GalleryYawOf(path), big, LookFit::Whole);
  // Out of sight at once: the object is only a sitter for the picture.
  instance->SetActive(false);
  engine::Destroy(instance);
  if (look.CoveredCount() == 0) return nullptr;

  // Shrunk: the mean colour of the covered samples, the share covered as alpha.
  const size_t n = static_cast<size_t>(size * size);
  std::vector<float> rgb(n * 3, 0.0f), alpha(n, 0.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const size_t at = static_cast<size_t>((y * kSamples + sy) * big + x * kSamples + sx);
          if (!look.covered[at]) continue;
          r += look.rgb[at].r, g += look.rgb[at].g, b += look.rgb[at].b;
          ++covered;
        }
      const size_t i = static_cast<size_t>(y * size + x);
      if (covered == 0) continue;
      rgb[i * 3] = r / static_cast<float>(covered);
      rgb[i * 3 + 1] = g / static_cast<float>(covered);
      rgb[i * 3 + 2] = b / static_cast<float>(covered);
      alpha[i] = static_cast<float>(covered) / static_cast<float>(kSamples * kSamples);
    }

  // The outline lies under the object, one pixel round it: each pixel's cover by its
  // neighbours' object, the object drawn over it.
  auto picture = std::make_shared<engine::Picture>();
  picture->width = picture->height = size;
  picture->rgba.resize(n * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const size_t i = static_cast<size_t>(y * size + x);
      float around = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < size && ny < size)
            around = std::max(around, alpha[static_cast<size_t>(ny * size + nx)]);
        }
      const float a = alpha[i];
      const float shown = a + around * (1.0f - a);
      uint8_t* out = &picture->rgba[i * 4];
      for (int c = 0; c < 3; ++c)
        out[c] = shown > 0 ? Byte((rgb[i * 3 + static_cast<size_t>(c)] * a + kOutline[c] * around * (1.0f - a)) / shown)
                           : 0;
      out[3] = Byte(shown);
    }
  return picture;
}

void UseItemIconPictures() {
  dv::SetItemIconPainter([](std::string_view itemName) { return PaintItemIcon(itemName); });
}

}  // namespace dvapp
