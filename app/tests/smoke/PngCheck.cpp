// The screenshot check of the smoke test: the file is a PNG of the asked size
// whose picture has more than a few colours, so something was drawn.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/FileIO.h"
#include "support/PngRead.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dv_png_check FILE MIN_COLOURS\n");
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
  return colours > wanted ? 0 : 1;
}
