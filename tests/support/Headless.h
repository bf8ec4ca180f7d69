#pragma once
// The headless fixture: a fresh engine, a fresh data folder and a fixed seed for
// every test, and helpers to step frames and seconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace dvtest {

class Headless : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames of 1/60 s unless given.
  static void Frames(int n, float dt = 1.0f / 60.0f) { engine::FrameLoop::StepFrames(n, dt); }
  static void Seconds(float s, float dt = 1.0f / 60.0f) { engine::FrameLoop::StepSeconds(s, dt); }

  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Everything logged since the test began, one entry per line.
  std::vector<std::string> logged;
  bool LoggedContaining(const std::string& part) const;

 private:
  std::filesystem::path dataDir_;
};

}  // namespace dvtest
