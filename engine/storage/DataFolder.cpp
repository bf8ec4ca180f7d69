#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"

namespace engine {
namespace {
std::mutex overrideMutex;
std::filesystem::path overridePath;
std::mutex tidiedMutex;
std::set<std::filesystem::path> tidiedFolders;  // folders already cleared of stale temporaries

// Empty variables count as unset, as the XDG base directory rules ask.
const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

std::filesystem::path HomeFolder() {
  if (const char* home = Env("HOME")) return home;
  // A service started without HOME still has a passwd entry.
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return std::filesystem::current_path();
}

std::filesystem::path ChosenPath() {
  {
    std::lock_guard lock(overrideMutex);
    if (!overridePath.empty()) return overridePath;
  }
  if (const char* dir = Env("DELVESTEAD_DATA_DIR")) return dir;
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = Env("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "delvestead";
  }
  return HomeFolder() / ".local" / "share" / "delvestead";
}
}  // namespace

std::filesystem::path PersistentDataPath() {
  std::filesystem::path path = ChosenPath();
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    std::filesystem::create_directories(path, error);
    if (error) Log::Warning("cannot create the data folder " + path.string() + ": " + error.message());
  }
  // Saves cut short by a kill leave their temporary files behind; the first use of
  // a folder clears them, so they do not pile up from run to run.
  bool first = false;
  {
    std::lock_guard lock(tidiedMutex);
    first = tidiedFolders.insert(path).second;
  }
  if (first) RemoveStaleTemporaries(path);
  return path;
}

void SetPersistentDataPath(const std::filesystem::path& path) {
  std::lock_guard lock(overrideMutex);
  overridePath = path;
}

}  // namespace engine
