// A test fixture with a fresh world, a fresh data folder and helpers to run frames.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"

namespace eggtest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs n frames of dt seconds each. Like a journey's, each frame begins once the file writer has
  // written what was handed to it before, so a test's frames do not depend on the disk's pace.
  void Frames(int n, float dt = 1.0f / 60.0f);
  void Frame(float dt = 1.0f / 60.0f);
  // Runs frames of dt until at least seconds have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f);

  std::string dataDir;  // a new, empty folder for this test
};

// A new empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix);

}  // namespace eggtest
