/*
 * Collects the model paths for the gallery from the data tables and names the image files its
 * sheets go to. GalleryPaths walks the tables in a fixed order, putting the folder prefix before
 * each row's name; the actor table is walked twice, for play and for the lobby. Only natural and
 * item paths are checked for repeats.
 */
#include "app/core/Gallery.h"

#include <set>

#include "engine/resources/ModelFile.h"
#include "game/data/ActorDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/NaturalDatabase.h"
#include "game/data/PetHatDatabase.h"

namespace dvapp {

std::vector<std::string> GalleryPaths() {
  std::vector<std::string> paths;
  for (const auto& row : dv::CreatureDatabase::Rows()) paths.push_back("CreatureOBJ/" + std::string(row.name));
  for (const auto& row : dv::ActorDatabase::Rows()) paths.push_back("Actor/" + std::string(row.fileName));
  for (const auto& row : dv::ActorDatabase::Rows()) paths.push_back("Actor_Lobby/Lobby_" + std::string(row.fileName));
  for (const auto& row : dv::PetHatDatabase::PetRows()) paths.push_back("Pet/" + std::string(row.fileName));
  for (const auto& row : dv::PetHatDatabase::HatRows()) paths.push_back("Hat/" + std::string(row.fileName));
  // Natural rows that share a name share one model, and so do items (the saplings);
  // items only where they have a model of their own.
  std::set<std::string> shared;
  for (const auto& row : dv::NaturalDatabase::Rows()) {
    const std::string path = "NaturalOBJ/" + std::string(row.name);
    if (shared.insert(path).second) paths.push_back(path);
  }
  for (const auto& row : dv::ItemDatabase::Rows()) {
    const std::string path = "ItemOBJ/" + std::string(row.itemName);
    // Exists is asked first, so a path without a model file never enters the set.
    if (engine::ModelFiles::Exists(path) && shared.insert(path).second) paths.push_back(path);
  }
  return paths;
}

std::filesystem::path GallerySheetFile(const std::filesystem::path& file, int index, int count) {
  if (count <= 1) return file;
  std::filesystem::path stem = file;
  // With no argument this strips the extension, so "out/all.png" at index 1 of 3 becomes
  // "out/all-2.png".
  stem.replace_extension();
  return std::filesystem::path(stem.string() + "-" + std::to_string(index + 1) + ".png");
}

}  // namespace dvapp
