// The privacy panel through the frame loop: its texts from the resource (the shipped one and
// small fixtures), the fade group, the duplicate rule, and which links reach the opener.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/PrivacyPolicyLoader.h"
#include "platform/backend/Application.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "tests/support/EngineFixture.h"

namespace eggtest {
namespace {

// Builds a privacy panel in code, lets its loader read a policy resource over some frames, and
// checks the texts, the fade group and the addresses that reach the URL opener. Panel::Build wires
// the objects, while the fixture replaces the global opener with a recording one and restores the
// resource roots afterwards. A test with its own policy calls UseResource before Build, so that
// the loader finds that file. The reading rules are also tested without a panel, by giving XML
// text straight to PrivacyPolicyTexts.
struct Panel {
  PrivacyPolicyLoader* loader = nullptr;
  eng::CanvasGroup* group = nullptr;
  eng::Text *title = nullptr, *body = nullptr, *link = nullptr, *email = nullptr;
  eng::GameObject* content = nullptr;

  static Panel Build(const std::string& name = "PrivacyPanel") {
    // The loader's fields are filled after it is added, so all the wiring stays between BeginBuild
    // and EndBuild; a reference set later could come too late for the loader's start.
    eng::World::Get().BeginBuild();
    Panel p;
    eng::GameObject* root = eng::GameObject::Create(name);
    p.group = root->AddComponent<eng::CanvasGroup>();
    p.content = eng::GameObject::Create("Content", root);
    p.title = eng::GameObject::Create("Title", p.content)->AddComponent<eng::Text>();
    p.body = eng::GameObject::Create("Body", p.content)->AddComponent<eng::Text>();
    // Starts as false so that the shipped-policy test can tell that the loader turned it on.
    p.body->supportRichText = false;
    p.link = eng::GameObject::Create("Link", p.content)->AddComponent<eng::Text>();
    p.email = eng::GameObject::Create("Email", p.content)->AddComponent<eng::Text>();
    p.loader = root->AddComponent<PrivacyPolicyLoader>();
    p.loader->privacyPanel = p.group;
    p.loader->privacyPolicyTitleText = p.title;
    p.loader->privacyPolicyText = p.body;
    p.loader->privacyPolicyLink = p.link;
    p.loader->privacyPolicyEmail = p.email;
    p.loader->contentHolder = p.content;
    eng::World::Get().EndBuild();
    return p;
  }
};

class PrivacyPanelTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The roots are global and some tests replace them, so the original list is kept for TearDown.
    savedRoots = eng::Resources::Roots();
    // Records the address and reports success instead of starting a browser. The lambda holds
    // this, so TearDown has to remove it before the fixture is gone.
    eng::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    eng::Application::SetUrlOpener({});
    eng::Resources::SetRoots(savedRoots);
    EngineTest::TearDown();
  }
  // Serves the policy resource from a folder of this test only.
  void UseResource(const std::string& xml) {
    std::string root = dataDir + "/res";
    std::filesystem::create_directories(root);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the roots point to it.
    std::ofstream(root + "/privacy_policy_ios.xml") << xml;
    // Replaces the whole list, so the shipped policy cannot be found in place of the test's.
    eng::Resources::SetRoots({root});
  }
  static std::string Doc(const std::string& strings) { return "<resources>" + strings + "</resources>"; }

  std::vector<std::string> savedRoots;
  std::vector<std::string> opened;
};

TEST_F(PrivacyPanelTest, ShippedPolicyFillsThePanelWhichStaysHiddenUntilEnabled) {
  Panel p = Panel::Build();
  Frames(1);
  EXPECT_EQ(p.title->text, "Privacy Policy");
  // Besides being transparent, the hidden panel must not take touches meant for what lies under
  // it.
  EXPECT_EQ(p.group->alpha, 0);
  EXPECT_FALSE(p.group->blocksRaycasts);
  EXPECT_FALSE(p.group->interactable);
  // The title is there after the first frame, but the policy's own texts need some more.
  Frames(6);
  ASSERT_TRUE(p.loader->loaded());
  // Account name and body joined without a separator; the body's escaped tags arrive as markup.
  EXPECT_EQ(p.body->text.rfind("Egg Studio respects your privacy", 0), 0u) << p.body->text;
  EXPECT_NE(p.body->text.find("<b>Sharing.</b>"), std::string::npos);
  EXPECT_TRUE(p.body->supportRichText);
  EXPECT_EQ(p.link->text, "https://eggstudio.example.org/privacy");
  EXPECT_EQ(p.email->text, "privacy@eggstudio.example.org");
  EXPECT_TRUE(p.content->activeSelf());

  p.loader->EnablePanel();
  EXPECT_EQ(p.group->alpha, 1);
  EXPECT_TRUE(p.group->blocksRaycasts);
  EXPECT_TRUE(p.group->interactable);

  p.loader->GoToSitePrivacyPolicy();
  p.loader->GoToEmail();
  // The site's link is opened as it stands, while the mail address gets "mailto:" put in front.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://eggstudio.example.org/privacy", "mailto:privacy@eggstudio.example.org"}));
}

TEST_F(PrivacyPanelTest, StringElementsApplyInDocumentOrder) {
  struct Case {
    const char* what;
    std::string xml;
    std::string text, link, email;
  } cases[] = {
      {"two bodies join without a separator",
       Doc(R"(<string name="privacy_policy_body_text">One.</string><string name="name_of_account">Acme</string>)"
           R"(<string name="privacy_policy_body_text">Two.</string>)"),
       "One.AcmeTwo.", "", ""},
      {"the later link wins",
       Doc(R"(<string name="privacy_policy_link_text"><a>https://a.example</a></string>)"
           R"(<string name="privacy_policy_link_text"><a>https://b.example</a></string>)"),
       "", "https://b.example", ""},
      {"a link without its a child and a string without a name change nothing",
       Doc(R"(<string name="privacy_policy_link_text">https://a.example</string><string>Body</string>)"
           R"(<string name="other">x</string>)"),
       "", "", ""},
      {"only direct children of the root count",
       Doc(R"(<group><string name="email">deep@example.org</string></group><string name="email">a@</string>)"
           R"(<string name="email">example.org</string>)"),
       "", "", "a@example.org"},
      {"any root name, CDATA and nested markup are text",
       R"(<strings><string name="privacy_policy_body_text">A<![CDATA[<i>B</i>]]><u>C</u></string></strings>)",
       "A<i>B</i>C", "", ""},
  };
  for (const Case& c : cases) {
    // A new object per case, since Read adds to the texts already there.
    PrivacyPolicyTexts texts;
    EXPECT_TRUE(texts.Read(c.xml)) << c.what;
    EXPECT_EQ(texts.text, c.text) << c.what;
    EXPECT_EQ(texts.link, c.link) << c.what;
    EXPECT_EQ(texts.email, c.email) << c.what;
  }
}

// A failed load must still show the panel's content with its title. The unclosed document holds a
// complete email element, and even that must not be used.
TEST_F(PrivacyPanelTest, MissingOrBrokenResourceLeavesTheTitleAndEmptyTexts) {
  for (const char* xml : {"", "<resources><string name=\"email\">a@b</string>", "not xml at all"}) {
    // Removes the panel of the round before; with it still there, the duplicate rule would take
    // away the new one.
    eng::World::Get().Reset();
    if (*xml) UseResource(xml);
    else eng::Resources::SetRoots({dataDir + "/nothing-here"});
    Panel p = Panel::Build();
    // Enough frames for the load to have been tried and given up.
    Frames(8);
    EXPECT_EQ(p.title->text, "Privacy Policy") << xml;
    EXPECT_EQ(p.body->text, "") << xml;
    EXPECT_EQ(p.email->text, "") << xml;
    EXPECT_EQ(p.loader->emailPrivacyPolicy, "") << xml;
    EXPECT_TRUE(p.content->activeSelf()) << xml;
  }
}

TEST_F(PrivacyPanelTest, OnlyWebAndMailLinksOpen) {
  UseResource(Doc(R"(<string name="privacy_policy_link_text"><a>file:///etc/passwd</a></string>)"));
  Panel p = Panel::Build();
  // Opened before the first refusal, because the count of 2 below covers both: the empty link and
  // the file address.
  eng::LogCapture log;
  // Before the resource has loaded the link is empty, which is refused as well.
  p.loader->GoToSitePrivacyPolicy();
  Frames(6);
  // The loader keeps the address as read; the refusal comes when it is to be opened.
  ASSERT_EQ(p.loader->linkPrivacyPolicy, "file:///etc/passwd");
  p.loader->GoToSitePrivacyPolicy();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 2);
  // No address at all still opens the mail program, with nobody filled in.
  p.loader->GoToEmail();
  EXPECT_EQ(opened, std::vector<std::string>{"mailto:"});
}

TEST_F(PrivacyPanelTest, ASecondPanelGoesAwayAndTheFirstStaysTheInstance) {
  Panel first = Panel::Build("First");
  Panel second = Panel::Build("Second");
  // A Ref reads as false once its object is destroyed, where a plain pointer would dangle.
  eng::Ref<eng::GameObject> secondObject(second.loader->gameObject());
  Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(PrivacyPolicyLoader::Instance(), first.loader);
  // The surviving panel must still finish loading after the other has gone.
  Frames(6);
  EXPECT_TRUE(first.loader->loaded());
}

}  // namespace
}  // namespace eggtest
