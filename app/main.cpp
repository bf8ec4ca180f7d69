// delvestead: the game in a window, or headless with --headless.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/core/Options.h"
#include "app/core/Runner.h"
#include "app/platform/DesktopApp.h"

// Drops the program's name from the arguments; with an argc of 0 the list is simply empty. The
// checks run in order of precedence: a parse error goes to stderr, help to stdout, and the gallery
// wins over headless.
int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const dvapp::ParsedOptions parsed = dvapp::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "delvestead: %s\n\n%s", parsed.error.c_str(), dvapp::Usage().c_str());
    return dvapp::kExitUsage;
  }
  const dvapp::Options& options = *parsed.options;
  if (options.help) {
    std::printf("%s", dvapp::Usage().c_str());
    return dvapp::kExitOk;
  }
  if (options.gallery) return dvapp::RunGallery(options);
  return options.headless ? dvapp::RunHeadless(options) : dvapp::RunDesktop(options);
}
