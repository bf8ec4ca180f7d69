// The headless runner. The window, picture and sound come later; for now the
// program starts the engine and reports that no scene is built yet.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: delvestead [--help]\n");
      return 0;
    }
  }
  std::printf("Delvestead: no scene is built yet.\n");
  return 0;
}
