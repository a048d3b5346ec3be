// Native function calls, only when running on iOS.
#include "ads/NativeBindings.h"

#include "platform/log/Log.h"
#include "platform/outside/NativeActivity.h"
#include "platform/backend/Application.h"

namespace {
// The platform test comes first, so other systems return silently. On iOS, a missing function
// table and a failed call end in the same error line.
void Send(const char* function, const std::string& s) {
  if (eng::Application::platform() != eng::RuntimePlatform::IPhonePlayer) return;
  eng::NativeFunctions* native = eng::NativeFunctions::Get();
  if (!native || !native->Call(function, s)) eng::Log::Error(std::string("Native function not found: ") + function);
}
}  // namespace

void DravikCMSBinding::sendMessage(const std::string& s) { Send("_sendMessage", s); }
void DravikFlurryBinding::sendMessage(const std::string& s) { Send("_sendMessageFlurry", s); }
// The three bindings differ only in the native function named; DravikCMS::GetOrvelAdsTest uses
// this one.
void DravikOtherMessagesBinding::sendMessage(const std::string& s) { Send("_sendMessageOther", s); }
