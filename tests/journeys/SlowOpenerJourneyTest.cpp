// The privacy panel's links in the window, with a desktop opener that never returns (as one that
// shows the page in the foreground until it is closed): the app goes on drawing and quits. Each
// link opens once a grown-up has answered the gate.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/GateSum.h"
#include "platform/storage/Files.h"
#include "tests/journeys/JourneyHarness.h"

namespace {

// Script lines that answer the grown-up gate's sum (the session is seeded, so the sums are known).
std::string Answer(const GateSum& sum) {
  std::string lines;
  for (char c : std::to_string(sum.Answer())) lines += std::string("tap Canvas/GrownUpGate/Card/Digit") + c + "\n";
  return lines;
}

TEST(SlowOpenerJourney, TheLinksOpenWithoutStoppingTheApp) {
  if (!EGG_APP_HAS_WINDOW) GTEST_SKIP() << "only the window backend starts the desktop's opener";
  journey::Session s = journey::NewSession("slow-opener");
  const std::string bin = s.out + "/bin";
  std::filesystem::create_directories(bin);
  {
    std::ofstream opener(bin + "/xdg-open");
    opener << "#!/bin/sh\necho $$ >> \"" << s.out << "/openers\"\nexec sleep 600\n";
  }
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string path = oldPath ? oldPath : "";
  ::setenv("PATH", (bin + ":" + path).c_str(), 1);
  ::setenv("EGG_GATE_SEED", "7", 1);
  uint32_t gate = 7;
  const GateSum first = NextGateSum(gate), second = NextGateSum(gate);
  journey::Started started = journey::Start(
      "wait 1\n"
      "tap Canvas/MainMenu/ButtonPrivacy\n"
      "wait 1\n"
      "tap Canvas/PrivacyPolicy/Content/Link\n" + Answer(first) +
      "frames 30\n"
      "tap Canvas/PrivacyPolicy/Content/Email\n" + Answer(second) +
      "frames 30\n"
      "screenshot " + s.out + "/after.png\n"
      "quit\n",
      "slow", s, journey::Backend::Window);
  ::setenv("PATH", path.c_str(), 1);
  ::unsetenv("EGG_GATE_SEED");

  // An app that waited for its opener would never get to its quit.
  journey::Run run;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  bool ended = false;
  while (!(ended = journey::Ended(started, run)) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (!ended) {
    ::kill(started.pid, SIGKILL);
    run = journey::Finish(started);
  }
  const std::string openers = eng::Files::ReadText(s.out + "/openers").value_or("");
  for (size_t at = 0; at < openers.size();) {
    const size_t end = openers.find('\n', at);
    const int pid = std::atoi(openers.substr(at, end - at).c_str());
    if (pid > 0) ::kill(pid, SIGKILL);
    at = end == std::string::npos ? openers.size() : end + 1;
  }
  ASSERT_TRUE(ended) << "the app stopped while its opener ran:\n" << run.log;
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(std::count(openers.begin(), openers.end(), '\n'), 2) << "both links reached the opener";
  EXPECT_TRUE(journey::Shot(s, "after.png").has_value());
  if (!HasFailure()) journey::Remove(s);
}

}  // namespace
