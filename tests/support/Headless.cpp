#include "support/Headless.h"

#include <cstdlib>

#include "engine/platform/LocalRewardedVideo.h"
#include "engine/random/Random.h"
#include "engine/resources/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"

namespace dvtest {

void Headless::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "dvtest-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  ASSERT_NE(made, nullptr);
  dataDir_ = made;
  setenv("DELVESTEAD_DATA_DIR", made, 1);
  engine::SetPersistentDataPath(dataDir_);
  engine::PlayerPrefs::Close();
  engine::FrameLoop::ResetAll();
  engine::Random::InitState(12345);
  // A value one test overrides (the network, the sign-in) is not the next test's.
  engine::Settings::Reset();
  // The desktop plays an advertisement for some seconds; a test hears its end at once.
  engine::Settings::Override(engine::LocalRewardedVideo::kShowSecondsSetting, 0);
  engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
}

void Headless::TearDown() {
  engine::FrameLoop::ResetAll();
  engine::PlayerPrefs::Close();
  engine::Log::SetSink(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

bool Headless::LoggedContaining(const std::string& part) const {
  for (auto& line : logged)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace dvtest
