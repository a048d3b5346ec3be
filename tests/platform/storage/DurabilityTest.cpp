// Commit numbering and what a flusher's reports settle: writes and deletions are commits, a
// report covers every commit up to its number, and a later good copy also covers a lost one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/storage/Durability.h"
#include "platform/storage/Files.h"
#include "tests/support/EngineFixture.h"

namespace {

class DurabilityTest : public eggtest::EngineTest {
 protected:
  void TearDown() override {
    eng::Durability::SetFlusher({});
    eggtest::EngineTest::TearDown();
  }
};

TEST_F(DurabilityTest, WithoutAFlusherEveryCommitIsStoredAtOnce) {
  const std::string file = eng::DataFolder::Get() + "/a.txt";
  ASSERT_TRUE(eng::Files::WriteText(file, "x"));
  const uint64_t mark = eng::Durability::LastCommit();
  EXPECT_TRUE(eng::Durability::Settled(mark));
  EXPECT_TRUE(eng::Durability::Stored(mark));
}

TEST_F(DurabilityTest, WritesAndDeletionsAreCommitsAndReportsSettleThem) {
  std::vector<uint64_t> asked;
  eng::Durability::SetFlusher([&asked](uint64_t commit) { asked.push_back(commit); });
  const std::string file = eng::DataFolder::Get() + "/b.txt";
  ASSERT_TRUE(eng::Files::WriteText(file, "one"));
  ASSERT_TRUE(eng::Files::Delete(file));
  ASSERT_TRUE(eng::Files::Delete(file));  // nothing left to delete: no commit
  ASSERT_FALSE(eng::Files::WriteText(eng::DataFolder::Get() + "/no/such/folder/c.txt", "x"));  // failed: none
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], asked[0] + 1);

  struct Step {
    uint64_t upTo;
    bool ok;
    bool firstSettled, firstStored, lastSettled, lastStored;
  };
  const Step steps[] = {
      {asked[0], false, true, false, false, false},  // the first copy failed
      {asked[1], true, true, true, true, true},      // the next copies everything still in memory
      {asked[0], false, true, true, true, true},     // a late report of an old failure takes nothing back
  };
  for (const Step& s : steps) {
    eng::Durability::Settle(s.upTo, s.ok);
    EXPECT_EQ(eng::Durability::Settled(asked[0]), s.firstSettled) << s.upTo;
    EXPECT_EQ(eng::Durability::Stored(asked[0]), s.firstStored) << s.upTo;
    EXPECT_EQ(eng::Durability::Settled(asked[1]), s.lastSettled) << s.upTo;
    EXPECT_EQ(eng::Durability::Stored(asked[1]), s.lastStored) << s.upTo;
  }
  // A report past the last commit settles no commit that has not happened yet.
  eng::Durability::Settle(asked[1] + 5, true);
  ASSERT_TRUE(eng::Files::WriteText(file, "two"));
  EXPECT_FALSE(eng::Durability::Settled(eng::Durability::LastCommit()));
}

}  // namespace
