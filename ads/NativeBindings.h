// The three iOS bindings: each passes one string to a native function of the host app. On any
// other system they do nothing.
#pragma once
#include <string>

struct DravikCMSBinding {
  static void sendMessage(const std::string& appSignature);
};
struct DravikFlurryBinding {
  static void sendMessage(const std::string& appSignature);
};
struct DravikOtherMessagesBinding {
  static void sendMessage(const std::string& appSignature);
};
