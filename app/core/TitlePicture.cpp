/*
 * Paints the title in layers on a float canvas and converts it to 8-bit RGBA at the end.
 * PaintTitle sets the text twice, first to measure and then to fit, and uses the second mask for
 * each lettering layer. The order of drawing is the depth order: grass, tree and rock, outline,
 * stepped depth, face; a layer moved earlier would be covered by those after it.
 */
#include "app/core/TitlePicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/core/EmojiFont.h"
#include "app/core/ItemIcons.h"
#include "engine/crypto/Crypto.h"

namespace dvapp {
namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Premultiplied colour, drawn back to front.
class Canvas {
 public:
  Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

  // Pixels outside the canvas are skipped here, so callers may draw past the edges without
  // clipping.
  void Over(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    const float keep = 1 - a;
    p[0] = c.r * a + p[0] * keep, p[1] = c.g * a + p[1] * keep, p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
  }

  // A picture (not premultiplied), its bottom centre at (x, y).
  void Place(const engine::Picture& picture, int x, int y) {
    // `y` is the row just below the picture: its last row lands on y - 1.
    const int left = x - picture.width / 2, top = y - picture.height;
    for (int py = 0; py < picture.height; ++py)
      for (int px = 0; px < picture.width; ++px) {
        const uint8_t* s = &picture.rgba[(static_cast<size_t>(py) * picture.width + px) * 4];
        Over(left + px, top + py, {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f}, s[3] / 255.0f);
      }
  }

  engine::PicturePtr Done() const {
    auto picture = std::make_shared<engine::Picture>();
    picture->width = w_, picture->height = h_;
    picture->rgba.resize(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
      const float a = px_[i + 3];
      // Colour is divided by alpha again, because the finished picture is not premultiplied: 0.3
      // at alpha 0.5 becomes 0.6, stored as 153. Untouched pixels have alpha 0 and are written as
      // 0 instead of being divided.
      for (size_t c = 0; c < 3; ++c)
        picture->rgba[i + c] = a > 0 ? static_cast<uint8_t>(std::lround(std::clamp(px_[i + c] / a, 0.0f, 1.0f) * 255)) : 0;
      picture->rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return picture;
  }

 private:
  int w_, h_;
  std::vector<float> px_;
};

constexpr Rgb kGold{1.0f, 0.86f, 0.32f};
constexpr Rgb kOrange{0.95f, 0.45f, 0.08f};
constexpr Rgb kDepthNear{0.62f, 0.26f, 0.07f};
constexpr Rgb kDepthFar{0.36f, 0.13f, 0.04f};
constexpr Rgb kOutline{0.16f, 0.07f, 0.03f};
constexpr Rgb kGrass{0.36f, 0.66f, 0.22f};
constexpr Rgb kGrassDark{0.2f, 0.42f, 0.13f};

// The band of grass: a low mound across the foot, its top edge in blades.
void Grass(Canvas& canvas, int width, int height) {
  const float cx = width * 0.5f, rx = width * 0.49f, top = height * 0.7f;
  // Starts six rows above the crown because blades raise the edge by up to four pixels.
  for (int y = static_cast<int>(top) - 6; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (x - cx) / rx;
      // Beyond this the square root below would be taken of a negative number.
      if (std::abs(u) >= 1) continue;
      // The mound's crown, ragged by blades every few pixels.
      const float blade = 4.0f * std::abs(std::sin(x * 0.55f)) * std::abs(std::sin(x * 0.13f + 1.0f));
      // `u` runs from -1 to 1 across the mound. Towards the sides the upper edge sinks by up to
      // 0.55 of the mound's height while the lower one rises by up to 0.6 of it, so they meet and
      // the mound tapers off.
      const float edge = top + (height - top) * 0.55f * u * u - blade;
      const float bottom = height - 2.0f - (1 - std::sqrt(1 - u * u)) * (height - top) * 0.6f;
      if (y < edge || y > bottom) continue;
      const float a = std::clamp(std::min(y - edge + 1, bottom - y + 1), 0.0f, 1.0f);
      const float shade = std::clamp((y - edge) / (height - top), 0.0f, 1.0f);
      canvas.Over(x, y, Mix(kGrass, kGrassDark, shade), a);
    }
}

// Each pixel takes the strongest mask value within a disc round it, which thickens the letters and
// keeps their soft edges. The extra `radius` in the disc's limit rounds it out: at radius 2 the
// limit is 6, so (2, 1) with 5 is in and (2, 2) with 8 is not. The search stops at 255, as nothing
// can exceed it.
std::vector<float> Dilate(const std::vector<uint8_t>& mask, int w, int h, int radius) {
  std::vector<float> out(mask.size(), 0.0f);
  std::vector<std::pair<int, int>> disc;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (dx * dx + dy * dy <= radius * radius + radius) disc.emplace_back(dx, dy);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t best = 0;
      for (const auto& [dx, dy] : disc) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h) best = std::max(best, mask[static_cast<size_t>(ny) * w + nx]);
        if (best == 255) break;
      }
      out[static_cast<size_t>(y) * w + x] = best / 255.0f;
    }
  return out;
}

}  // namespace

engine::PicturePtr PaintTitle(std::string_view utf8, const std::string& fontPath, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const std::u32string text = engine::Utf32FromUtf8Lossy(utf8);
  const std::string what = "the title \"" + std::string(utf8) + "\"";
  // Set once to measure, then at the size that fills the picture's middle.
  const int first = std::max(8, height / 2);
  std::optional<TextMask> mask = SetLine(fontPath, text, first, what);
  if (!mask) return nullptr;
  // The tighter side decides. For a 1000 x 400 picture the first size is 200; if that gives a mask
  // of 1200 x 150, the ratios are 0.717 and 1.92, and the text is set again at 143.
  const float fit = std::min(width * 0.86f / mask->width, height * 0.72f / mask->height);
  mask = SetLine(fontPath, text, std::max(8, static_cast<int>(first * fit)), what);
  if (!mask) return nullptr;

  Canvas canvas(width, height);
  // The world at its foot, behind the letters: grass, a tree at the left, a rock at the right.
  Grass(canvas, width, height);
  const int ground = static_cast<int>(height * 0.8f);
  // Without a picture for the model, the title is painted without the tree; the rock is treated
  // the same way.
  if (engine::PicturePtr tree = PaintModelIcon("NaturalOBJ/Tree_Big", static_cast<int>(height * 0.62f)))
    canvas.Place(*tree, static_cast<int>(width * 0.1f), ground);
  if (engine::PicturePtr rock = PaintModelIcon("NaturalOBJ/Rock_Stone", static_cast<int>(height * 0.3f)))
    canvas.Place(*rock, static_cast<int>(width * 0.9f), ground + 2);

  const int mw = mask->width, mh = mask->height;
  const int radius = std::max(2, mh / 22), depth = std::max(3, mh / 14);
  // The depth reaches `depth` pixels right and down from the face, so it is counted in when
  // centring; face and depth sit in the middle as one block.
  const int left = (width - mw - depth) / 2, top = static_cast<int>(height * 0.46f) - (mh + depth) / 2;
  const std::vector<float> outline = Dilate(mask->alpha, mw, mh, radius);
  // The outline round the face and round every step of its depth.
  for (int y = -radius; y < mh + radius; ++y)
    for (int x = -radius; x < mw + radius; ++x) {
      float a = 0;
      // Step k covers this pixel if the outline does at (x - k, y - k). Taking the strongest step
      // and drawing once keeps the soft edges soft; drawing every step by itself would add up
      // their alphas.
      for (int k = 0; k <= depth; ++k) {
        const int sx = x - k, sy = y - k;
        if (sx >= 0 && sy >= 0 && sx < mw && sy < mh) a = std::max(a, outline[static_cast<size_t>(sy) * mw + sx]);
      }
      canvas.Over(left + x, top + y, kOutline, a);
    }
  // The depth, farthest step first, darker the deeper.
  for (int k = depth; k >= 1; --k) {
    // The step next to the face gets the near colour unmixed; the farthest stops just short of the
    // far one, at 13/14 for a depth of 14.
    const Rgb colour = Mix(kDepthNear, kDepthFar, static_cast<float>(k - 1) / depth);
    for (int y = 0; y < mh; ++y)
      for (int x = 0; x < mw; ++x)
        canvas.Over(left + x + k, top + y + k, colour, mask->alpha[static_cast<size_t>(y) * mw + x] / 255.0f);
  }
  // The face: gold at the top of the ink to orange at its foot, lighter along its upper rim.
  int inkTop = mh, inkBottom = 0;
  // Only pixels more than half covered count as ink, so faint edges and empty rows do not stretch
  // the gradient.
  for (int y = 0; y < mh; ++y)
    for (int x = 0; x < mw; ++x)
      if (mask->alpha[static_cast<size_t>(y) * mw + x] > 128) inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
  // At least 1, so that ink one row high, or none found, causes no division by zero.
  const float span = std::max(1, inkBottom - inkTop);
  for (int y = 0; y < mh; ++y) {
    const Rgb colour = Mix(kGold, kOrange, std::clamp((y - inkTop) / span, 0.0f, 1.0f));
    for (int x = 0; x < mw; ++x) {
      const float a = mask->alpha[static_cast<size_t>(y) * mw + x] / 255.0f;
      // A pixel belongs to the rim when the one two rows above it (row 0 for y = 1) is less than
      // about a quarter covered.
      const bool rim = y > 0 && mask->alpha[static_cast<size_t>(y - std::min(y, 2)) * mw + x] < 64;
      canvas.Over(left + x, top + y, rim ? Mix(colour, {1, 1, 0.85f}, 0.5f) : colour, a);
    }
  }
  return canvas.Done();
}

}  // namespace dvapp
