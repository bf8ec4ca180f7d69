/*
 * Picks the data folder anew on each call; an empty variable counts as unset.
 */
#include "engine/resources/Assets.h"

#include <cstdlib>

namespace engine {
std::filesystem::path AssetsPath() {
  if (const char* dir = std::getenv("DELVESTEAD_ASSETS_DIR"); dir && *dir) return dir;
  return DV_ASSETS_DIR;
}
}  // namespace engine
