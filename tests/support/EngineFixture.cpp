// Fresh world and data folder for each test.
#include "tests/support/EngineFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/backend/Application.h"
#include "platform/input/Input.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace eggtest {

// Gives each test an engine without leftovers: SetUp lets pending file jobs finish, resets the
// shared engine state and only then points storage at a new folder, which TearDown deletes again.
std::string MakeTempDir(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  char* made = mkdtemp(tmpl.data());
  return made ? std::string(made) : std::string();
}

void EngineTest::SetUp() {
  eng::FileWriter::WaitIdle();
  eng::World::Get().Reset();
  eng::World::Get().ClearScenes();
  eng::Input::Reset();
  eng::Application::ClearQuit();
  dataDir = MakeTempDir("eggtest-");
  eng::DataFolder::Set(dataDir);
  // Reloading must follow the folder change, so that the preferences come from the new folder.
  eng::PlayerPrefs::Reload();
  eng::Files::SetWriteFault({});
}

void EngineTest::TearDown() {
  eng::World::Get().Reset();
  eng::World::Get().ClearScenes();
  // Waiting before the folder is removed keeps a late write from meeting the deletion.
  eng::FileWriter::WaitIdle();
  eng::Files::SetWriteFault({});
  std::error_code ec;
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}

void EngineTest::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void EngineTest::RunFor(float seconds, float dt) {
  // The small slack keeps rounding in the summed time from adding a frame.
  double end = eng::World::Get().time() + seconds;
  while (eng::World::Get().time() < end - 1e-9) Frame(dt);
}

void EngineTest::Frame(float dt) {
  eng::FileWriter::WaitIdle();
  eng::World::Get().Frame(dt);
}

}  // namespace eggtest
