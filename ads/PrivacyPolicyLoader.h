// The privacy-policy panel: fills its texts from the read-only resource "privacy_policy_ios" (an
// Android string-resource document), fades the panel in and out, and opens its link and address.
#pragma once
#include <string>

#include "platform/engine/Engine.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

// The texts the panel shows, as read from the resource.
struct PrivacyPolicyTexts {
  std::string text;   // "name_of_account" and "privacy_policy_body_text" joined in document order
  std::string link;   // the "a" child of the last "privacy_policy_link_text"
  std::string email;  // every "email" joined in document order

  // Applies the direct "string" children of the document's root, in order, onto what is already
  // there. Not a well-formed document: false (logged), nothing changed.
  bool Read(const std::string& xml);
};

class PrivacyPolicyLoader : public eng::ComponentBase<PrivacyPolicyLoader> {
 public:
  static constexpr const char* kResource = "privacy_policy_ios";

  PrivacyPolicyLoader();

  // The live panel: the first one created; a later copy destroys itself.
  static PrivacyPolicyLoader* Instance() { return instance.get(); }

  // ---- set in the scene ----
  eng::Ref<eng::CanvasGroup> privacyPanel;
  eng::Ref<eng::Text> privacyPolicyTitleText;
  eng::Ref<eng::Text> privacyPolicyText;
  eng::Ref<eng::Text> privacyPolicyLink;
  eng::Ref<eng::Text> privacyPolicyEmail;
  eng::Ref<eng::GameObject> contentHolder;

  std::string textPrivacyPolicy;
  std::string linkPrivacyPolicy;
  std::string emailPrivacyPolicy;

  void Awake() override;
  void Start() override;

  // ---- the panel's buttons ----
  void EnablePanel();
  void DisablePanel();
  // Only http, https and mailto addresses are opened (others are logged and refused).
  void GoToSitePrivacyPolicy();
  void GoToEmail();

  bool loaded() const { return loaded_; }

 private:
  eng::Routine LoadPolicy();
  void SetGroup(float alpha, bool on);

  bool duplicate_ = false;
  bool loaded_ = false;
  static inline eng::Ref<PrivacyPolicyLoader> instance;
};
