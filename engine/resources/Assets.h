#pragma once
// Where the game's data files are: $DELVESTEAD_ASSETS_DIR, else the assets folder
// of the source tree the program was built from.
#include <filesystem>

namespace engine {
std::filesystem::path AssetsPath();
}
