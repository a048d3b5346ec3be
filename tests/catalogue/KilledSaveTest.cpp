// A save killed at each of its writes, in a child process that really dies there (leaving a
// half-written temporary file behind): the next start reads the index, every listed design
// opens, and no design number is handed out twice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/catalogue/SaveScenes.h"

namespace savetest {
namespace {

class KilledSaveTest : public SaveSceneTest {};

// Needs a child process that really dies: not where there is no fork (the web build under node).
#if GTEST_HAS_DEATH_TEST

TEST_F(KilledSaveTest, ASaveKilledAtAnyWriteLeavesAnIndexWhoseEntriesOpen) {
  GTEST_FLAG_SET(death_test_style, "fast");
  // The writes of one save, in order: the number, the design file, two textures, the index,
  // the thumbnail.
  const std::vector<std::string> writes = {"preferences", "EggSave", "MainTex", "Maskazasljokice", "SavedItems",
                                           "thumbScreenShoot"};
  LoadMainMenu();
  LoadDecorating();
  for (size_t k = 0; k < writes.size(); ++k) {
    const int before = eng::PlayerPrefs::GetInt("SaveIndex");
    const std::string victim = writes[k];
    // The child gets no writer thread of its own: what this process's writer still holds it
    // writes first, or its writes and the child's would meet in the same files.
    eng::FileWriter::WaitIdle();
    EXPECT_EXIT(
        {
          eng::Files::SetWriteFault([victim](const std::string& path, size_t size) {
            if (path.find(victim) != std::string::npos) {
              std::ofstream(path + std::string(eng::Files::kTempSuffix), std::ios::binary) << std::string(size / 2, 'x');
              _exit(3);
            }
            return true;
          });
          Saves()->SaveDesignFunc();
          RunSave();
          _exit(0);
        },
        testing::ExitedWithCode(3), "")
        << victim;

    // The next start of the app.
    eng::PlayerPrefs::Reload();
    log.Clear();
    LoadMainMenu();
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0) << victim;
    const int n = before;  // the number the killed save had taken
    bool listed = false;
    for (const SaveItemPtr& item : Parser::listSaveItem) {
      listed |= item->indexName == n;
      if (SavePaths::IsBundled(item->indexName)) continue;
      for (const std::string& path : {SavePaths::DesignFile(item->indexName), SavePaths::MainTexFile(item->indexName),
                                      SavePaths::MaskFile(item->indexName)})
        EXPECT_TRUE(eng::Files::Exists(path)) << victim << ": " << path;
    }
    EXPECT_EQ(listed, victim == "thumbScreenShoot") << victim;
    // Killed once the number was stored: that number is never handed out again.
    const int next = eng::PlayerPrefs::GetInt("SaveIndex");
    EXPECT_EQ(next, victim == "preferences" ? before : before + 1) << victim;
    LoadDecorating();
  }
  // A design saved after all that gets a fresh number and opens.
  Saves()->SaveDesignFunc();
  const int fresh = Parser::saveIndex;
  RunSave();
  EXPECT_EQ(fresh, eng::PlayerPrefs::GetInt("SaveIndex") - 1);
  for (const std::string& path : DesignFiles(fresh)) EXPECT_TRUE(eng::Files::Exists(path)) << path;
}
#endif

}  // namespace
}  // namespace savetest
