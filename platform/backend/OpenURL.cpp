// Opening addresses in the system's browser or mail program. The address comes from scene data
// and the catalogue, so only the three harmless schemes are let through, and the opener gets it
// as a single argument: it can never be read as an option or a shell command.
#include <algorithm>
#include <cctype>

#include "platform/backend/Application.h"
#include "platform/log/Log.h"

namespace eng {
namespace {
Application::UrlOpener& Opener() {
  static Application::UrlOpener opener;
  return opener;
}

Application::OutwardGate& Gate() {
  static Application::OutwardGate gate;
  return gate;
}

bool HasAllowedScheme(const std::string& url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

bool HasControlCharacters(const std::string& url) {
  return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}
}  // namespace

bool Application::OpenURL(const std::string& url) {
  if (!HasAllowedScheme(url) || HasControlCharacters(url)) {
    Log::Error("OpenURL: refusing address \"" + url + "\"");
    return false;
  }
  if (!Opener()) {
    Log::Info("OpenURL: " + url);
    return true;
  }
  return Opener()(url);
}

void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace eng

namespace eng {

void Application::SetOutwardGate(OutwardGate gate) { Gate() = std::move(gate); }

bool Application::HasOutwardGate() { return static_cast<bool>(Gate()); }

void Application::OpenOutside(const std::string& url) {
  if (!Gate()) {
    OpenURL(url);
    return;
  }
  Gate()(url, [url] {
    Log::Info("OpenOutside: let through " + url);
    OpenURL(url);
  });
}

}  // namespace eng
