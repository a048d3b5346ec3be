// The privacy text "privacy_policy_ios". Outcome: text that is not XML is logged and changes
// nothing; otherwise the body and address are appended to what was there and the link is
// replaced or kept, exactly as a read onto empty texts gives them.
#include "ads/PrivacyPolicyLoader.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Data();
  const std::string text = fuzz::Text(data, size);
  PrivacyPolicyTexts fresh;
  eng::LogCapture log;
  const bool ok = fresh.Read(text);
  PrivacyPolicyTexts held{"body:", "link", "mail:"};
  const bool again = held.Read(text);
  fuzz::Check(ok == again, "a read does not depend on what was there");
  if (!ok) {
    fuzz::Check(fuzz::LoggedError(log), "a refused text is logged");
    fuzz::Check(fresh.text.empty() && fresh.link.empty() && fresh.email.empty(), "a refused text changes nothing");
    fuzz::Check(held.text == "body:" && held.link == "link" && held.email == "mail:", "a refused text changes nothing");
    return 0;
  }
  fuzz::Check(held.text == "body:" + fresh.text, "the body is appended");
  fuzz::Check(held.email == "mail:" + fresh.email, "the address is appended");
  fuzz::Check(held.link == (fresh.link.empty() ? "link" : fresh.link) || (held.link.empty() && fresh.link.empty()),
              "the link is replaced or kept");
  return 0;
}
