// The privacy panel: one background read of its text resource, then a few frames of showing and
// hiding the content so the freshly filled texts lay out before the panel is first opened.
#include "ads/PrivacyPolicyLoader.h"

#include "platform/backend/Application.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/xml/Xml.h"

bool PrivacyPolicyTexts::Read(const std::string& xml) {
  eng::xml::Document doc;
  if (!doc.Parse(xml, {.keepLoneSpace = true})) {
    eng::Log::Error("privacy_policy_ios nije ispravan XML: " + doc.Error());
    return false;
  }
  for (const eng::xml::Element& element : doc.Root().Children("string")) {
    if (!element.HasAttribute("name")) continue;
    const std::string key = element.Attribute("name");
    if (key == "privacy_policy_link_text") {
      if (eng::xml::Element a = element.Child("a")) link = a.TextContent();
    } else if (key == "name_of_account" || key == "privacy_policy_body_text") {
      text += element.TextContent();
    } else if (key == "email") {
      email += element.TextContent();
    }
  }
  return true;
}

PrivacyPolicyLoader::PrivacyPolicyLoader() {
  RegisterReferences(&PrivacyPolicyLoader::privacyPanel, &PrivacyPolicyLoader::privacyPolicyTitleText,
                     &PrivacyPolicyLoader::privacyPolicyText, &PrivacyPolicyLoader::privacyPolicyLink,
                     &PrivacyPolicyLoader::privacyPolicyEmail, &PrivacyPolicyLoader::contentHolder);
  Expose("EnablePanel", &PrivacyPolicyLoader::EnablePanel);
  Expose("DisablePanel", &PrivacyPolicyLoader::DisablePanel);
  Expose("GoToSitePrivacyPolicy", &PrivacyPolicyLoader::GoToSitePrivacyPolicy);
  Expose("GoToEmail", &PrivacyPolicyLoader::GoToEmail);
}

// A second panel goes away at the end of the frame; the live one stays the instance, so the
// instance never names a panel that is about to vanish.
void PrivacyPolicyLoader::Awake() {
  if (instance && instance.get() != this) {
    duplicate_ = true;
    eng::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
}

void PrivacyPolicyLoader::Start() {
  if (duplicate_) return;
  DisablePanel();
  if (privacyPolicyTitleText) privacyPolicyTitleText->text = "Privacy Policy";
  StartCoroutine(LoadPolicy());
}

eng::Routine PrivacyPolicyLoader::LoadPolicy() {
  std::shared_ptr<eng::TextRequest> request = eng::Resources::LoadTextAsync(kResource);
  while (!request->isDone) co_await eng::NextFrame{};
  if (!request->text) co_return;  // missing: the panel keeps its title and empty texts

  PrivacyPolicyTexts texts{textPrivacyPolicy, linkPrivacyPolicy, emailPrivacyPolicy};
  if (!texts.Read(*request->text)) co_return;
  textPrivacyPolicy = texts.text;
  linkPrivacyPolicy = texts.link;
  emailPrivacyPolicy = texts.email;
  if (privacyPolicyLink) privacyPolicyLink->text = linkPrivacyPolicy;
  if (privacyPolicyText) {
    privacyPolicyText->supportRichText = true;
    privacyPolicyText->text = textPrivacyPolicy;
  }
  if (privacyPolicyEmail) privacyPolicyEmail->text = emailPrivacyPolicy;
  loaded_ = true;

  if (!contentHolder) co_return;
  contentHolder->SetActive(false);
  co_await eng::NextFrame{};
  if (contentHolder) contentHolder->SetActive(true);
  co_await eng::NextFrame{};
  if (contentHolder) contentHolder->SetActive(false);
  co_await eng::NextFrame{};
  if (contentHolder) contentHolder->SetActive(true);
}

void PrivacyPolicyLoader::SetGroup(float alpha, bool on) {
  if (!privacyPanel) {
    eng::Log::Error("PrivacyPolicyLoader: privacyPanel nije postavljen");
    return;
  }
  privacyPanel->alpha = alpha;
  privacyPanel->blocksRaycasts = on;
  privacyPanel->interactable = on;
}

void PrivacyPolicyLoader::EnablePanel() { SetGroup(1, true); }
void PrivacyPolicyLoader::DisablePanel() { SetGroup(0, false); }

void PrivacyPolicyLoader::GoToSitePrivacyPolicy() { eng::Application::OpenOutside(linkPrivacyPolicy); }
void PrivacyPolicyLoader::GoToEmail() { eng::Application::OpenOutside("mailto:" + emailPrivacyPolicy); }
