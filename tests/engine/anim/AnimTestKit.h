#pragma once
// Animation tests: a private assets folder for the files a test writes, and a
// behaviour that hears the clip events the way the game's relays do.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Component.h"
#include "engine/time/Time.h"
#include "support/Headless.h"

namespace dvtest {

// The events one object heard, in order.
class EventEar : public engine::Behaviour {
 public:
  struct Heard {
    std::string name;
    std::string argument;  // "" none, else the int, float or text as written
    float time = 0;        // game time of the frame it came in
  };
  std::vector<Heard> heard;
  // Called after each event is noted: a test's stand-in for what the game's handler does.
  std::function<void(const std::string&)> then;

  void Listen(const std::vector<std::string>& names) {
    for (const auto& name : names)
      OnMessage(name, [this, name](const std::any& argument) {
        heard.push_back({name, Text(argument), engine::Time::time});
        if (then) then(name);
      });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& h : heard) names.push_back(h.name);
    return names;
  }

 private:
  static std::string Text(const std::any& a) {
    if (const int* i = std::any_cast<int>(&a)) return "int " + std::to_string(*i);
    if (const float* f = std::any_cast<float>(&a)) return "float " + std::to_string(*f);
    if (const std::string* s = std::any_cast<std::string>(&a)) return "text " + *s;
    return "";
  }
};

class AnimFixture : public Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "dvanim-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assets_ = pattern;
    setenv("DELVESTEAD_ASSETS_DIR", pattern.c_str(), 1);
    engine::AnimationAssets::ClearCache();
  }
  void TearDown() override {
    Headless::TearDown();
    unsetenv("DELVESTEAD_ASSETS_DIR");
    engine::AnimationAssets::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(assets_, ec);
  }

  // Writes assets/anim/<name>.json.
  std::filesystem::path WriteAnim(const std::string& name, const std::string& text) {
    std::filesystem::path path = assets_ / "anim" / (name + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
  }

 private:
  std::filesystem::path assets_;
};

}  // namespace dvtest
