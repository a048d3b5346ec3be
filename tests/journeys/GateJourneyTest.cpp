// The grown-up gate before anything leaves the app: Rate and the privacy panel's link and e-mail
// open nothing until the sum is answered with the number buttons; a wrong digit or the back key
// closes the gate and opens nothing. The session is seeded, so the test knows the sums it asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/GateSum.h"
#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;

constexpr uint32_t kSeed = 2024;
constexpr const char* kGate = "Canvas/GrownUpGate/Card/";

// Script lines that tap the digits of n.
std::string Answer(int n) {
  std::string lines;
  for (char c : std::to_string(n)) lines += std::string("tap ") + kGate + "Digit" + c + "\nwait 0.2\n";
  return lines;
}

class GateJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(GateJourney, NothingLeavesTheAppUntilAGrownUpAnswers) {
  uint32_t state = kSeed;
  GateSum sums[5];
  for (GateSum& sum : sums) sum = NextGateSum(state);
  const int firstDigit = std::to_string(sums[0].Answer())[0] - '0';
  journey::Session s = journey::NewSession("gate");
  const std::string script =
      "wait 1\n"
      "tap Canvas/MainMenu/ButtonOptions\nwait 1\n"
      // A wrong first digit closes the gate.
      "tap Canvas/Options/Card/ButtonRate\nwait 0.5\nscreenshot " + s.out + "/shot_gate.png\n"
      "tap " + std::string(kGate) + "Digit" + std::to_string((firstDigit + 5) % 10) + "\nwait 0.3\n"
      // The back key closes it too.
      "tap Canvas/Options/Card/ButtonRate\nwait 0.3\nkey back\nwait 0.3\n"
      // The right answer lets Rate through.
      "tap Canvas/Options/Card/ButtonRate\nwait 0.3\n" + Answer(sums[2].Answer()) +
      "tap Canvas/Options/Card/ButtonExit\nwait 1\n"
      "tap Canvas/MainMenu/ButtonPrivacy\nwait 1.5\n"
      "tap Canvas/PrivacyPolicy/Content/Link\nwait 0.3\n" + Answer(sums[3].Answer()) +
      "tap Canvas/PrivacyPolicy/Content/Email\nwait 0.3\n" + Answer(sums[4].Answer()) + "quit\n";

  setenv("EGG_GATE_SEED", std::to_string(kSeed).c_str(), 1);
  journey::Run run = journey::Finish(journey::Start(script, "gate", s, GetParam()));
  unsetenv("EGG_GATE_SEED");
  ASSERT_EQ(run.exitCode, 0) << run.log;

  EXPECT_EQ(run.LogCount("GrownUpGate: asking"), 5);
  EXPECT_EQ(run.LogCount("GrownUpGate: wrong answer"), 1);
  EXPECT_EQ(run.LogCount("GrownUpGate: passed"), 3);
  std::string missing;
  EXPECT_TRUE(run.LogHasInOrder({"GrownUpGate: wrong answer", "GrownUpGate: passed",
                                 "OpenOutside: let through https://play.example.org/", "GrownUpGate: passed",
                                 "OpenOutside: let through http", "GrownUpGate: passed", "OpenOutside: let through mailto:"},
                                &missing))
      << missing << "\n" << run.log;
  EXPECT_EQ(run.LogCount("OpenOutside: let through"), 3) << "nothing else left the app";

  if (journey::InWindow(GetParam())) {
    // The gate's card, with its sum, lies over the options panel (a tall card in portrait, a
    // wide one in landscape).
    const eng::Vector2 at = GetParam() == Backend::WindowWide ? eng::Vector2{600, 840} : eng::Vector2{540, 420};
    auto shot = journey::Shot(s, "shot_gate.png");
    ASSERT_TRUE(shot);
    const eng::Color32 card = journey::PixelAt(*shot, at.x, at.y, journey::ReferenceOf(GetParam()));
    EXPECT_GT(card.r, 200);
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, GateJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
