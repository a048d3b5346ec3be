// The privacy panel: one background read of its text resource, then a few frames of showing and
// hiding the content so the freshly filled texts lay out before the panel is first opened.
#include "ads/PrivacyPolicyLoader.h"

#include <pugixml.hpp>

#include "platform/backend/Application.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/xml/XmlLoad.h"

namespace {

// Every text and CDATA piece under node, in document order (what a DOM calls its text content).
void AppendTextContent(const pugi::xml_node& node, std::string& out) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    else if (child.type() == pugi::node_element) AppendTextContent(child, out);
  }
}

std::string TextContent(const pugi::xml_node& node) {
  std::string out;
  AppendTextContent(node, out);
  return out;
}

}  // namespace

bool PrivacyPolicyTexts::Read(const std::string& xml) {
  pugi::xml_document doc;
  std::string error;
  if (!eng::xml::Load(doc, xml, error, pugi::parse_default | pugi::parse_ws_pcdata_single)) {
    eng::Log::Error("privacy_policy_ios nije ispravan XML: " + error);
    return false;
  }
  for (const pugi::xml_node& element : doc.document_element().children("string")) {
    pugi::xml_attribute name = element.attribute("name");
    if (!name) continue;
    std::string_view key = name.value();
    if (key == "privacy_policy_link_text") {
      if (pugi::xml_node a = element.child("a")) link = TextContent(a);
    } else if (key == "name_of_account" || key == "privacy_policy_body_text") {
      text += TextContent(element);
    } else if (key == "email") {
      email += TextContent(element);
    }
  }
  return true;
}

PrivacyPolicyLoader::PrivacyPolicyLoader() {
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

void PrivacyPolicyLoader::RemapReferences(const eng::CloneMap& map) {
  privacyPanel = map.Map(privacyPanel);
  privacyPolicyTitleText = map.Map(privacyPolicyTitleText);
  privacyPolicyText = map.Map(privacyPolicyText);
  privacyPolicyLink = map.Map(privacyPolicyLink);
  privacyPolicyEmail = map.Map(privacyPolicyEmail);
  contentHolder = map.Map(contentHolder);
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

void PrivacyPolicyLoader::GoToSitePrivacyPolicy() { eng::Application::OpenURL(linkPrivacyPolicy); }
void PrivacyPolicyLoader::GoToEmail() { eng::Application::OpenURL("mailto:" + emailPrivacyPolicy); }
