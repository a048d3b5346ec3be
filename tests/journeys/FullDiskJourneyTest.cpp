// A data folder on a real, small file system that fills up: a save there fails with a logged
// error and the "not saved" alert, the interface comes back, a deletion that cannot write the index
// keeps the design, every design saved earlier stays byte for byte as it was, and once there is
// room again saving works and no half-written file is left.
//
// The file system is a tmpfs mounted on the session's data folder in a private mount namespace
// of a child process (as root, or in a user namespace otherwise), so nothing outside the test
// sees it and it goes when the child ends. Where neither is allowed the test is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/storage/Files.h"
#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;
constexpr int kNoPrivateMount = 77;

bool WriteProc(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// A mount namespace of this process's own, where a small tmpfs is mounted on dir.
bool MountSmallDisk(const std::string& dir, const char* size) {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteProc("/proc/self/setgroups", "deny");
    if (!WriteProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, (std::string("size=") + size).c_str()) == 0;
}

// Writes a filler file until the file system has no room left at all.
bool Fill(const std::string& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
  return true;
}

std::map<std::string, std::vector<uint8_t>> Contents(const std::string& data) {
  std::map<std::string, std::vector<uint8_t>> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(data))
    if (e.is_regular_file() && e.path().filename() != "filler")
      out[e.path().string()] = eng::Files::ReadBytes(e.path().string()).value_or(std::vector<uint8_t>{});
  return out;
}

// Pixels that differ by more than a little between two pictures of one size (-1: not comparable).
double DifferingShare(const std::optional<eng::DecodedImage>& a, const std::optional<eng::DecodedImage>& b) {
  const int n = journey::Differing(a, b, 24);
  if (n < 0 || a->pixels.empty()) return -1;
  return static_cast<double>(n) / a->pixels.size();
}

// Everything runs in the child that owns the mount; its failures are reported through its exit
// code and its output.
void FullDiskSession(const journey::Session& s, Backend backend) {
  if (!MountSmallDisk(s.data, "4m")) _exit(kNoPrivateMount);

  // A first start and one saved design: design 2. (Only the run on the full disk needs the
  // backend under test.)
  journey::Run first = journey::Finish(journey::Start(std::string("wait 1\ntap Canvas/MainMenu/ButtonPlay\nwait 2.5\n") +
                                                          journey::kToSaveShare +
                                                          journey::kSaveAndClose + "quit\n",
                                                      "first", s, Backend::Headless));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  ASSERT_TRUE(eng::Files::Exists(s.data + "/MainTex2.png"));

  const auto saved = Contents(s.data);
  ASSERT_TRUE(Fill(s.data + "/filler"));

  // On the full disk: open design 2, paint, save (fails), go home, delete design 2 (cannot).
  journey::Run full = journey::Finish(journey::Start(
      std::string("wait 1\ntap Canvas/MainMenu/ButtonLoad\nwait 1\n"
                  "tap Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty(Clone)/Load\nwait 2.5\n") +
          journey::kToSaveShare + "screenshot " + s.out + "/before_save.png\n" +
          "tap Canvas/SaveShareMenu/Tools/ButtonSave\nwait 2.5\n"
          "screenshot " + s.out + "/not_saved.png\n"
          "tap Canvas/PopUpInfo/ButtonClose\nwait 2\n"
          "screenshot " + s.out + "/after_save.png\n"
          // The egg is not saved: Home asks before leaving it.
          "tap Canvas/SaveShareMenu/TopBar/ButtonHome\nwait 0.5\ntap Canvas/PopUpLeave/Card/BtnYes\nwait 2.5\n"
          "tap Canvas/MainMenu/ButtonLoad\nwait 1\n"
          "tap Canvas/Load/ScrollHolder/Mask/Scroll/ButtonEmpty(Clone)/Delete\nwait 0.8\n"
          "tap Canvas/PopUpYesNo/Card/BtnYes\nwait 1\nquit\n",
      "full", s, backend));
  EXPECT_EQ(full.exitCode, 0) << full.log;
  std::string missing;
  EXPECT_TRUE(full.LogHasInOrder({"LoadDesign : 2", "No space left on device", "SaveDesign: the design ",
                                  " could not be written; nothing saved", "ShowMenu: MainMenu", "Deleting design 2",
                                  "the index could not be written; design 2 is kept"},
                                 &missing))
      << missing << "\n"
      << full.log;
  // The user is told: the alert opens once (with the "not saved" text, as the save tests check).
  EXPECT_EQ(full.LogCount("PlayOpenAnimation: PopUpInfo, otvoren: none"), 1) << full.log;
  if (journey::InWindow(backend)) {
    EXPECT_GT(DifferingShare(journey::Shot(s, "before_save.png"), journey::Shot(s, "not_saved.png")), 0.005);
    // Once it is closed the interface is drawn again as it was before the save.
    const double changed = DifferingShare(journey::Shot(s, "before_save.png"), journey::Shot(s, "after_save.png"));
    EXPECT_GE(changed, 0);
    EXPECT_LT(changed, 0.02);
  }
  EXPECT_EQ(Contents(s.data), saved) << "a file saved before the disk filled changed";

  // Room again: the next save works and takes a new number.
  std::filesystem::remove(s.data + "/filler");
  journey::Run again = journey::Finish(journey::Start(
      std::string("wait 1\ntap Canvas/MainMenu/ButtonPlay\nwait 2.5\n") + journey::kToSaveShare +
          journey::kSaveAndClose + "quit\n",
      "again", s, Backend::Headless));
  EXPECT_EQ(again.exitCode, 0) << again.log;
  EXPECT_EQ(again.LogCount("PlayOpenAnimation: PopUpInfo, otvoren: none"), 1) << again.log;
  const journey::Listing index = journey::ReadIndex(s.data);
  ASSERT_TRUE(index.reads);
  ASSERT_FALSE(index.numbers.empty());
  EXPECT_GT(index.numbers.front(), 2) << "the newest design has a new number";
  EXPECT_NE(std::find(index.numbers.begin(), index.numbers.end(), 2), index.numbers.end());
  // Design 2 itself is still the one saved first.
  for (const auto& [path, bytes] : saved) {
    if (path.find("2.png") != std::string::npos || path.find("EggSave2") != std::string::npos) {
      EXPECT_EQ(eng::Files::ReadBytes(path).value_or(std::vector<uint8_t>{}), bytes) << path;
    }
  }
  for (const auto& e : std::filesystem::recursive_directory_iterator(s.data))
    EXPECT_FALSE(e.path().string().ends_with(eng::Files::kTempSuffix)) << e.path();
}

class FullDiskJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(FullDiskJourney, ASaveOnAFullDiskFailsAndLosesNothing) {
  journey::Session s = journey::NewSession("fulldisk");
  const Backend backend = GetParam();
  // The child's exit code alone says how it went; its output says why.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    FullDiskSession(s, backend);
    std::fflush(stdout);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoPrivateMount) {
    journey::Remove(s);
    GTEST_SKIP() << "this machine allows no private mount, neither as root nor in a user namespace";
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the full-disk session failed (its output is above); kept: " << s.out;
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, FullDiskJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
