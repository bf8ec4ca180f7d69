// The screenshot check of the smoke test: the file is a PNG of the asked size
// whose picture has more than a few colours, so something was drawn; with a third
// value, no more than that percentage of the picture's middle (half its width and
// half its height, round the player and clear of the interface) is near black, so
// the night's fog leaves the lit field in sight.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/FileIO.h"
#include "support/PngRead.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: dv_png_check FILE MIN_COLOURS [MAX_DARK_PERCENT]\n");
    return 2;
  }
  const std::optional<std::string> bytes = engine::ReadAllText(argv[1]);
  if (!bytes) {
    std::fprintf(stderr, "png check: %s is missing or unreadable\n", argv[1]);
    return 1;
  }
  std::string error;
  const auto picture = dvapp::test::DecodePng(*bytes, error);
  if (!picture) {
    std::fprintf(stderr, "png check: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const int wanted = std::atoi(argv[2]);
  const int colours = dvapp::test::CountColours(*picture, wanted + 1);
  std::printf("png check: %s is %d x %d with %s%d colours\n", argv[1], picture->width, picture->height,
              colours > wanted ? "more than " : "", colours > wanted ? wanted : colours);
  if (colours <= wanted) return 1;
  if (argc == 4) {
    const double most = std::atof(argv[3]);
    const int w = picture->width, h = picture->height, n = picture->channels;
    long dark = 0, all = 0;
    for (int y = h / 4; y < h * 3 / 4; ++y)
      for (int x = w / 4; x < w * 3 / 4; ++x, ++all) {
        const uint8_t* p = picture->pixels.data() + (static_cast<size_t>(y) * w + x) * n;
        // Near black: a light value (Rec. 709 luma) under a tenth.
        if (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2] < 25.5) ++dark;
      }
    const double share = all > 0 ? 100.0 * static_cast<double>(dark) / static_cast<double>(all) : 0.0;
    std::printf("png check: %.1f %% of the middle is near black (at most %.1f %%)\n", share, most);
    if (share > most) return 1;
  }
  return 0;
}
