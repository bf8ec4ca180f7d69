#include "app/core/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/ModelLook.h"
#include "engine/core/Log.h"
#include "engine/resources/ModelFile.h"
#include "game/data/ItemDatabase.h"
#include "game/data/ItemResources.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"

namespace dvapp {
namespace {

// Drawn at twice the size and shrunk, so the edges are smooth.
constexpr int kSamples = 2;
// The outline: a rim of pale light, so that dark things (iron, coal, a bomb) stand
// off the bag's dark slots as well as light ones do.
constexpr float kOutline[3] = {0.78f, 0.76f, 0.7f};
// A picture on a shelf is lit more brightly than the field: the shaded sides of
// dark materials keep their colour instead of sinking into the slot.
constexpr float kShelfLight = 1.15f;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

engine::PicturePtr PaintItemIcon(std::string_view itemName, int size) {
  const std::string path = "ItemOBJ/" + std::string(itemName);
  if (!engine::ModelFiles::Load(path)) {
    engine::Log::Warning("icons: the item " + std::string(itemName) + " has no model; its icon is a plain stand-in");
    return nullptr;
  }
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
      rgb[i * 3] = kShelfLight * r / static_cast<float>(covered);
      rgb[i * 3 + 1] = kShelfLight * g / static_cast<float>(covered);
      rgb[i * 3 + 2] = kShelfLight * b / static_cast<float>(covered);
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

namespace IconPainting {
namespace {

struct Queue {
  std::vector<std::shared_ptr<const engine::LazyPicture>> wanted;
  size_t nextRow = 0;  // the table's rows painted ahead so far
};
Queue& Waiting() {
  static Queue queue;
  return queue;
}

std::shared_ptr<const engine::LazyPicture> PictureOf(std::string_view itemName) {
  if (itemName.empty()) return nullptr;
  const engine::SpritePtr sprite = engine::Resources::LoadSprite("Item_Icon", itemName);
  return sprite ? sprite->picture : nullptr;
}

// The next picture to paint: one asked for, then the player's own items (the held
// one first), then the table's next row. nullptr when every one is painted.
std::shared_ptr<const engine::LazyPicture> Next() {
  Queue& queue = Waiting();
  while (!queue.wanted.empty()) {
    std::shared_ptr<const engine::LazyPicture> picture = std::move(queue.wanted.front());
    queue.wanted.erase(queue.wanted.begin());
    if (picture && !picture->Painted()) return picture;
  }
  const auto& rows = dv::ItemDatabase::Rows();
  if (queue.nextRow >= rows.size()) return nullptr;
  if (const dv::Inventory* bag = dv::Inventory::instance) {
    auto unpainted = [](const std::string& name) {
      auto picture = PictureOf(name);
      return picture && !picture->Painted() ? picture : nullptr;
    };
    const int held = bag->selectActSlotIndex;
    if (held >= 0 && static_cast<size_t>(held) < bag->slotScripts.size() && bag->slotScripts[static_cast<size_t>(held)])
      if (auto picture = unpainted(bag->slotScripts[static_cast<size_t>(held)]->item.itemName)) return picture;
    // The action bar's slots come first in the bag's list.
    for (const dv::SlotScript* slot : bag->slotScripts)
      if (slot)
        if (auto picture = unpainted(slot->item.itemName)) return picture;
  }
  while (queue.nextRow < rows.size()) {
    auto picture = PictureOf(rows[queue.nextRow++].itemName);
    if (picture && !picture->Painted()) return picture;
  }
  return nullptr;
}

}  // namespace

void Want(std::shared_ptr<const engine::LazyPicture> picture) {
  if (!picture || picture->Painted()) return;
  std::vector<std::shared_ptr<const engine::LazyPicture>>& wanted = Waiting().wanted;
  if (std::find(wanted.begin(), wanted.end(), picture) == wanted.end()) wanted.push_back(std::move(picture));
}

int Step(std::chrono::microseconds budget) {
  const auto start = std::chrono::steady_clock::now();
  int painted = 0;
  do {
    const std::shared_ptr<const engine::LazyPicture> picture = Next();
    if (!picture) break;
    picture->Get();
    ++painted;
  } while (std::chrono::steady_clock::now() - start < budget);
  return painted;
}

void Reset() { Waiting() = Queue{}; }

}  // namespace IconPainting

}  // namespace dvapp
