#pragma once
// A fresh data folder for one benchmark, with the log kept quiet; everything the
// run made goes with it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/time/FrameLoop.h"

namespace dvbench {

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dvbench-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path() / "dvbench";
    setenv("DELVESTEAD_DATA_DIR", path.c_str(), 1);
    engine::SetPersistentDataPath(path);
    engine::PlayerPrefs::Close();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  }
  ~Folder() {
    engine::FrameLoop::ResetAll();
    engine::PlayerPrefs::Close();
    engine::Log::SetSink(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace dvbench
