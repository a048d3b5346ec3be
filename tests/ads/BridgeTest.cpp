// The native message protocol, the ad pacing and the desktop stand-ins, through the frame loop.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdsManager.h"
#include "ads/DravikCMS.h"
#include "ads/NativeAds.h"
#include "ads/OrvelAds.h"
#include "ads/desktop/BridgeMessages.h"
#include "ads/desktop/DesktopNativeActivity.h"
#include "ads/desktop/LocalAdNetwork.h"
#include "input/Input.h"
#include "platform/backend/Application.h"
#include "platform/storage/Files.h"
#include "platform/ui/Graphic.h"
#include "tests/ads/ScriptedNative.h"
#include "tests/support/EngineFixture.h"

using eng::GameObject;
using eng::LogCapture;
using eng::LogLevel;

namespace {

// Drives the native message bridge through whole frames. A test sends a message or calls the ad
// manager, runs a frame where the effect needs one, then checks the bridge's status text, its
// static readiness flags, the log and the calls the scripted native side recorded. SetUp installs
// that native side and a local ad network in their global slots before scene A is loaded, and the
// scene's builder puts the ad manager, OrvelAds and the bridge on one object. Flags and slots
// outlive a test, so SetUp sets them anew and TearDown empties the slots.
class BridgeTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // These flags are static. A true left by an earlier test would break the first row of
    // MessageTable, which expects the banner and native flags to be false.
    DravikCMS::cmsReady = DravikCMS::bannerReady = DravikCMS::nativeReady = false;
    native = std::make_shared<ScriptedNative>();
    eng::NativeActivity::Set(native);
    network = std::make_shared<LocalAdNetwork>();
    // A test ad plays for half a second, so a test that runs for 1.0 second sees it begin and end.
    network->placeholderSeconds = 0.5f;
    eng::VideoAdNetwork::Set(network);
    eng::World::Get().RegisterScene("A", 0, [] { MakeBridge(); });
    // Scene B builds a second bridge and is loaded by the duplicate test alone.
    eng::World::Get().RegisterScene("B", 1, [] { MakeBridge(); });
    eng::World::Get().LoadScene(0);
    Frames(1);
    bridge = DravikCMS::Instance();
    // A fatal failure in SetUp keeps the test body from running, so the tests use bridge and ads
    // without checking them again.
    ASSERT_NE(bridge, nullptr);
    ads = bridge->adsManager.get();
  }
  void TearDown() override {
    // The slots are emptied before the base class tears down; the fixture's own shared pointers
    // still hold the objects until it is destroyed.
    eng::NativeActivity::Set(nullptr);
    eng::VideoAdNetwork::Set(nullptr);
    EngineTest::TearDown();
  }
  // Run by the world when a scene loads, which is why it is static and uses no fixture state.
  static void MakeBridge() {
    GameObject* go = GameObject::Create("Native");
    auto* m = go->AddComponent<AdsManager>();
    go->AddComponent<OrvelAds>();
    // The manager is wired to the bridge by hand; SetUp reads this same field back to fill ads.
    go->AddComponent<DravikCMS>()->adsManager = m;
  }
  // The frame belongs to the send: the checks that follow rely on the message having taken effect
  // when Send returns.
  void Send(const std::string& method, const std::string& arg) {
    SendToBridge(method, arg);
    Frames(1);
  }

  std::shared_ptr<ScriptedNative> native;
  std::shared_ptr<LocalAdNetwork> network;
  // Borrowed pointers into the scene; the world owns both components.
  DravikCMS* bridge = nullptr;
  AdsManager* ads = nullptr;
};

// Compares the status text and all three flags after each message, so a message that disturbs a
// flag it has no business with is caught too. The onCMSReady "maybe" row, for instance, must leave
// the ready state of the row before it.
TEST_F(BridgeTest, MessageTable) {
  struct Row {
    const char* method;
    const char* arg;
    const char* status;  // the status line afterwards (logged)
    bool cms, banner, nativeAd;
  };
  // Rows run in order: each starts from the state the previous one left.
  const Row rows[] = {
      {"onCMSReady", "true", "CMS je inicijalizovan :)", true, false, false},
      {"onCMSReady", "maybe", "CMS je inicijalizovan :)", true, false, false},
      {"onCMSReady", "false", "Doslo je do greske, CMS jos uvek nije inicijalizovan!", false, false, false},
      {"BannerAlert", "Ready", "Banner ready!", false, true, false},
      {"BannerAlert", "Unavailable", "Banner unavailable!", false, true, false},
      {"onTirnNativeReady", "false", "NativeAd unavailable!", false, true, false},
      {"onTirnNativeReady", "true", "NativeAd ready!", false, true, true},
      {"RewardFinished", "", "Reward finnished ", false, true, true},
      {"RewardFinished", "100", "Reward finnished Nagrade : 100", false, true, true},
      {"isActionLoadedResult", "Ready#Reward", "Action sa imenom: Reward je dostupan", false, true, true},
      {"isActionLoadedResult", "NotReady#Save", "Action sa imenom: Save nije dostupan", false, true, true},
      {"isActionLoadedResult", "Ready", "Action sa imenom: Save nije dostupan", false, true, true},
  };
  for (const Row& r : rows) {
    // A new capture per row keeps the count to that row's lines. The first two rows log the same
    // text, so a shared capture would count 2 at the second.
    LogCapture log;
    Send(r.method, r.arg);
    SCOPED_TRACE(std::string(r.method) + " " + r.arg);
    EXPECT_EQ(bridge->statusText, r.status);
    EXPECT_EQ(DravikCMS::cmsReady, r.cms);
    EXPECT_EQ(DravikCMS::bannerReady, r.banner);
    EXPECT_EQ(DravikCMS::nativeReady, r.nativeAd);
    // An isActionLoadedResult of "Ready" has no '#' and no action name, so the status stays that
    // of the Save row and no new log line is asked for. The BannerAlert row with the same argument
    // skips the log check as well.
    if (std::string(r.arg) != "Ready") {
      EXPECT_EQ(log.Count(r.status), 1);
    }
  }
  // This covers "Ready#Reward" with a capital R too: it changes the status text but starts
  // nothing.
  EXPECT_TRUE(native->calls.empty());
}

// The answer names the action "reward", while the call that goes out names it "Reward". With
// "NotReady" the same name starts nothing.
TEST_F(BridgeTest, ReadyRewardStartsTheRewardOnlyInLowerCase) {
  Send("isActionLoadedResult", "Ready#reward");
  EXPECT_EQ(native->calls, (std::vector<ScriptedNative::Record>{{"startAction", "Reward"}}));
  native->calls.clear();
  Send("isActionLoadedResult", "NotReady#reward");
  EXPECT_TRUE(native->calls.empty());
}

// The recorded calls are compared as one list, so their order counts and the missing entry for
// "Native" is checked as well. hideBanner carries no argument, which ScriptedNative records as an
// empty string.
TEST_F(BridgeTest, CallsOutToTheNativeActivity) {
  DravikCMS::ShowAd("Next");
  DravikCMS::ShowAd("Native");  // no startAction for native ads
  bridge->ShowBanner("Main");
  bridge->HideBanner();
  Send("StartAppInterstitial", "");
  EXPECT_EQ(native->calls, (std::vector<ScriptedNative::Record>{
                               {"startAction", "Next"}, {"showBanner", "Main"}, {"hideBanner", ""}, {"isActionLoaded", "app_start"}}));
  // StartAppInterstitial came after HideBanner and must leave the status text alone.
  EXPECT_EQ(bridge->statusText, "Kliknut je HideBanner");
}

// The interaction switch is the static Input::overRideNeeded, true while user input is turned off.
// The later messages are checked through their log lines, and from all six just one native call
// may result.
TEST_F(BridgeTest, InteractionSwitchAndOtherMessages) {
  LogCapture log;
  Send("TurnOffUserInteraction", "");
  EXPECT_TRUE(Input::overRideNeeded);
  Send("TurnOnUserInteraction", "");
  EXPECT_FALSE(Input::overRideNeeded);
  Send("NativeAdsRecived", "title");
  Send("ImageSaved", "x.png");
  Send("MemoryWorning", "");
  Send("SaveToAllShared", "/tmp/p.png");
  for (const char* line : {"TurnOffUserInteraction", "TurnOnUserInteraction", "NativeAdsRecived: title",
                           "Dobio sam poruku : x.png", "Orvel recive memory worning!!!", "SaveToAllShared : /tmp/p.png"})
    EXPECT_EQ(log.Count(line), 1) << line;
  EXPECT_EQ(native->calls, (std::vector<ScriptedNative::Record>{{"startAction", "Share"}}));
}

TEST_F(BridgeTest, ASecondBridgeInALaterSceneDestroysItself) {
  eng::World::Get().LoadScene(1);
  // Gives the duplicate time to wake, find the first bridge and be destroyed.
  Frames(2);
  EXPECT_EQ(DravikCMS::Instance(), bridge);
  EXPECT_EQ(GameObject::FindObjectsOfType<DravikCMS>(true).size(), 1u);
  // MakeBridge creates the object as "Native", so it has been renamed since.
  EXPECT_EQ(bridge->gameObject()->name, "DravikCMS");
}

TEST_F(BridgeTest, PacingPerAction) {
  LogCapture log;
  Send("LoadAds", "");
  ASSERT_TRUE(network->initialized());
  // With a rate of 3, calls one and two log "1 / 3" and "2 / 3" without an ad, and the third shows
  // one, so shows() is 1.
  for (int i = 0; i < 3; ++i) ads->StartCMSAction("Next");
  EXPECT_EQ(log.Count("FireRate : Next : 1 / 3"), 1);
  EXPECT_EQ(log.Count("FireRate : Next : 2 / 3"), 1);
  EXPECT_EQ(network->shows(), 1);
  EXPECT_EQ(network->lastPlacement(), "video");
  EXPECT_EQ(log.Count("Show Orvel interstital for placment video."), 1);
  ads->StartCMSAction("Next");
  EXPECT_EQ(log.Count("FireRate : Next : 1 / 3"), 2) << "the counter starts again after an ad";
  // One show for each of the three actions takes the count from 1 to 4.
  for (const char* a : {"Save", "Share", "Video"}) ads->StartCMSAction(a);
  EXPECT_EQ(network->shows(), 4) << "rate 1 and videos show every time";
  // Neither may add a show: Exit is answered with a log line, and Click is an unknown action
  // logged as an error.
  ads->StartCMSAction("Exit");
  ads->StartCMSAction("Click");
  EXPECT_EQ(network->shows(), 4);
  EXPECT_TRUE(log.Contains("Ads onExit je samo za Android"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "StartCMSAction dont have implementaion for action: Click"));
}

// No frame runs between IsActionLoaded and the checks here, so the answer has to reach the bridge
// within the call itself.
TEST_F(BridgeTest, ReadinessAndRewardsReachTheBridge) {
  LogCapture log;
  ads->IsActionLoaded("Reward");  // before initialisation nothing is ready
  EXPECT_EQ(bridge->statusText, "Action sa imenom: Reward nije dostupan");
  Send("LoadAds", "");
  ads->IsActionLoaded("Reward");
  EXPECT_EQ(bridge->statusText, "Action sa imenom: Reward je dostupan");
  // An unknown name is answered as not available even though the network is up.
  ads->IsActionLoaded("Nothing");
  EXPECT_EQ(bridge->statusText, "Action sa imenom: Nothing nije dostupan");

  ads->StartCMSAction("Reward");
  EXPECT_TRUE(log.Contains("Show Orvel rewardedVideo for placment rewardedVideo."));
  // Longer than the half-second ad, so its result has arrived and the reward of 100 has been
  // reported.
  RunFor(1.0f);
  EXPECT_TRUE(log.Contains("Video completed!!!"));
  EXPECT_EQ(bridge->statusText, "Reward finnished Nagrade : 100");

  for (auto [result, line] : {std::pair{eng::ShowResult::Skipped, "Video was skipped!!!"},
                              std::pair{eng::ShowResult::Failed, "Video field to show!!!"}}) {
    // A marker text: if it is still there after the ad has ended, no reward message reached the
    // bridge.
    bridge->statusText = "unchanged";
    network->nextResult = result;
    ads->StartCMSAction("Reward");
    RunFor(1.0f);
    EXPECT_TRUE(log.Contains(line));
    EXPECT_EQ(bridge->statusText, "unchanged") << "no reward is reported";
  }
  network->ready = false;
  ads->StartCMSAction("Video");
  EXPECT_TRUE(log.Contains("NOT READY : Orvel video for placment video."));
}

// The answer arrives before the network is initialised, so it has to be kept on the component and
// handed over when LoadAds runs.
TEST_F(BridgeTest, TestModeAnswerBeforeInitialisation) {
  Send("ResultOrvelAdsTest", "0");
  EXPECT_FALSE(ads->orvelAds->testMode);
  Send("LoadAds", "");
  EXPECT_FALSE(network->testMode());
}

TEST_F(BridgeTest, DesktopNativeSideSpeaksTheProtocol) {
  auto desktop = std::make_shared<DesktopNativeActivity>();
  // Takes the scripted side's place. This one answers calls with messages to the bridge, so the
  // checks below follow a round trip: call out, message back, one frame.
  eng::NativeActivity::Set(desktop);
  LogCapture log;
  DesktopNativeActivity::AnnounceStart();
  Frames(1);
  EXPECT_TRUE(DravikCMS::cmsReady);
  EXPECT_TRUE(network->initialized());
  // Save shows an ad at every call, so one call is enough to see the action arrive.
  DravikCMS::ShowAd("Save");
  Frames(1);
  EXPECT_EQ(network->shows(), 1) << "startAction reached the ad manager";
  bridge->IsActionLoaded("Video");
  Frames(1);
  EXPECT_EQ(bridge->statusText, "Action sa imenom: Video je dostupan");
  bridge->ShowBanner("b");
  Frames(1);
  EXPECT_EQ(bridge->statusText, "Banner unavailable!");

  // Sharing copies the picture into the Pictures folder and answers with its path.
  std::string home = dataDir + "/home";
  eng::Files::CreateDirectories(home);
  // Sends the copies into the test's data folder instead of the user's own Pictures folder; the 1
  // replaces a value that is already set.
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  std::string pic = dataDir + "/ShareScreenShoot.png";
  ASSERT_TRUE(eng::Files::WriteText(pic, "png bytes"));
  std::vector<std::string> opened;
  std::vector<std::string> openedBytes;  // what each copy held when the opener took it
  eng::Application::SetFileOpener([&](const std::string& p) {
    opened.push_back(p);
    // Read at the moment of opening, because the second share below removes its copy afterwards.
    openedBytes.push_back(eng::Files::ReadText(p).value_or("(unreadable)"));
    return true;
  });
  ASSERT_TRUE(desktop->Call("ShareToAll", {pic, std::string("https://example.org/app")}));
  Frames(1);
  ASSERT_EQ(opened.size(), 1u);
  // rfind with position 0 is a starts-with test; the rest of the file name is left open.
  EXPECT_EQ(opened[0].rfind(home + "/Pictures/EggStudio-", 0), 0u) << opened[0];
  EXPECT_EQ(eng::Files::ReadText(opened[0]).value_or(""), "png bytes");
  EXPECT_TRUE(log.Contains("SaveToAllShared : " + opened[0]));
  // ... and says where it went.
  GameObject* notice = GameObject::Find("DesktopSharedNotice");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(log.Contains("native: notice The picture is in your Pictures folder."));
  EXPECT_FALSE(desktop->Call("ShareToAll", {dataDir + "/missing.png", std::string("x")}));

  // Where the copy is no folder of the user's (the page), the share goes on without that notice,
  // and the copy is gone once the opener has taken it; the picture shared stays.
  GameObject::Destroy(notice);
  Frames(1);
  // The first capture already holds a "native: notice" line, so the absence of one needs a fresh
  // capture.
  LogCapture quiet;
  DesktopNativeActivity::SetPicturesNotice(false);
  DesktopNativeActivity::SetKeepSharedCopies(false);
  ASSERT_TRUE(desktop->Call("ShareToAll", {pic, std::string("https://example.org/app")}));
  Frames(1);
  // Both switches are static and go back to their defaults before the next ASSERT could end the
  // test early.
  DesktopNativeActivity::SetPicturesNotice(true);
  DesktopNativeActivity::SetKeepSharedCopies(true);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(openedBytes.back(), "png bytes");
  EXPECT_FALSE(eng::Files::NameExists(opened.back())) << opened.back();
  EXPECT_TRUE(eng::Files::Exists(opened.front())) << "the desktop keeps its copy";
  EXPECT_EQ(eng::Files::ReadText(pic).value_or(""), "png bytes");
  EXPECT_TRUE(quiet.Contains("SaveToAllShared : " + opened.back()));
  EXPECT_EQ(GameObject::Find("DesktopSharedNotice"), nullptr);
  EXPECT_FALSE(quiet.Contains("native: notice"));
  // The opener refers to local vectors by reference, so it must be removed before they go out of
  // scope.
  eng::Application::SetFileOpener({});
}

}  // namespace

namespace {
TEST(NativeAdsTest, TextsGoToTheirElements) {
  // This test has no fixture, so it empties the world itself, here and at the end.
  eng::World::Get().Reset();
  GameObject* panel = GameObject::Create("NativeAds");
  auto* ads = panel->AddComponent<NativeAds>();
  eng::Text* t[3];
  for (int i = 0; i < 3; ++i) t[i] = GameObject::Create("T" + std::to_string(i), panel)->AddComponent<eng::Text>();
  ads->textTitle = t[0];
  ads->textInfo = t[1];
  ads->textInstall = t[2];
  NativeAdsData d;
  d.SetData("Title", "Body", "Social", "Install now");
  ads->SetNativeAds(d);
  EXPECT_EQ(t[0]->text, "Title");
  EXPECT_EQ(t[1]->text, "Social");
  EXPECT_EQ(t[2]->text, "Body");
  eng::World::Get().Reset();
}

TEST_F(BridgeTest, TestAdCoversTheScreenWhileItPlays) {
  Send("LoadAds", "");
  ads->StartCMSAction("Video");
  Frames(1);
  GameObject* shown = GameObject::Find("TestAd");
  ASSERT_NE(shown, nullptr);
  // FindChild takes a path below the ad's object. The label needs to contain "TEST AD" but may say
  // more.
  EXPECT_NE(shown->FindChild("Badge/Label")->GetComponent<eng::Text>()->text.find("TEST AD"), std::string::npos);
  RunFor(1.0f);
  EXPECT_EQ(GameObject::Find("TestAd"), nullptr);
}
}  // namespace
