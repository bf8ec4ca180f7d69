/*
 * Gives a fuzzing process one temporary data folder and the helpers that put the engine back to a
 * known state between inputs. Init has to run first, because DataDir and OwnAssets hand out paths
 * built on the folder it makes. A target then writes its input with WriteFile, builds the store or
 * language holder it needs, and resets the engine before the next input. A failed check ends in
 * Broken, which aborts the process.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/localisation/Language.h"

namespace dvfuzz {
namespace {
std::filesystem::path dataDir;

// Only the folder: the engine's own statics may already be gone at exit.
void RemoveDataDir() {
  // The error_code overload keeps a failed removal from throwing inside the exit handler.
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}
}  // namespace

void Init() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dvfuzz-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the same string holds the folder's real
  // path afterwards.
  if (!mkdtemp(pattern.data())) Broken("cannot make a data folder");
  dataDir = pattern;
  setenv("DELVESTEAD_DATA_DIR", pattern.c_str(), 1);
  engine::SetPersistentDataPath(dataDir);
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  std::atexit(RemoveDataDir);
}

const std::filesystem::path& DataDir() { return dataDir; }

void FreshMachine() {
  engine::FrameLoop::ResetAll();
  engine::PlayerPrefs::DeleteAll();
}

dv::SaveDataMngr& FreshSaveStore() {
  // Resetting destroys the store of an earlier call, so a reference from that call must not be
  // used again. Preferences and slot files stay.
  engine::FrameLoop::ResetAll();
  return *engine::GameObject::Create("SaveDataMngr")->AddComponent<dv::SaveDataMngr>();
}

void HoldLanguage(std::shared_ptr<const dv::GlobalLanguage> table) {
  // Loaded at the first call, even when that call passes its own table.
  static const std::shared_ptr<const dv::GlobalLanguage> shipped = dv::Language::Load(dv::Language::AssetFile());
  // Set before its Awake, so the holder does not read the file itself.
  engine::ConstructionBatch batch;
  engine::GameObject::Create("Language")->AddComponent<dv::Language>()->GL = table ? std::move(table) : shipped;
}

void Broken(std::string_view what) {
  // A string_view need not end in a null, so its length is passed as the precision.
  std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

std::filesystem::path OwnAssets(std::string_view kind) {
  const std::filesystem::path assets = DataDir() / "assets";
  std::filesystem::create_directories(assets / kind / "fuzz");
  setenv("DELVESTEAD_ASSETS_DIR", assets.c_str(), 1);
  return assets;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Broken("cannot write " + path.string());
}

}  // namespace dvfuzz
