#pragma once
// The model gallery (delvestead --gallery FILE): every model path the game loads,
// as its tables name them, each in a cell of a contact sheet.
#include <filesystem>
#include <string>
#include <vector>

namespace dvapp {

// The creatures', characters' (in play and in the lobby), pets', hats' and items'
// paths, in the tables' order.
std::vector<std::string> GalleryPaths();

inline constexpr int kGalleryColumns = 6, kGalleryRows = 5;

// The file of sheet `index` (from 0) of `count`: FILE itself for one sheet, else
// FILE-1.png, FILE-2.png and so on.
std::filesystem::path GallerySheetFile(const std::filesystem::path& file, int index, int count);

}  // namespace dvapp
