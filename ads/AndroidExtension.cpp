// Native activity calls; failures are reported only through the result.
#include "ads/AndroidExtension.h"

// Forwards every overload to the vector version, which returns false when there is no current
// activity and otherwise returns the activity's own result.
bool AndroidExtension::CallMethod(const std::string& methodName, const std::vector<eng::NativeArg>& values) {
  eng::NativeActivity* activity = eng::NativeActivity::Get();
  if (!activity) return false;
  return activity->Call(methodName, values);
}

bool AndroidExtension::CallMethod(const std::string& methodName) { return CallMethod(methodName, std::vector<eng::NativeArg>{}); }
bool AndroidExtension::CallMethod(const std::string& methodName, const std::string& value) {
  return CallMethod(methodName, std::vector<eng::NativeArg>{value});
}
bool AndroidExtension::CallMethod(const std::string& methodName, int value) {
  // The braces build a list holding one argument: 3 gives the single argument 3, not three
  // elements.
  return CallMethod(methodName, std::vector<eng::NativeArg>{value});
}
bool AndroidExtension::HasActivity() { return eng::NativeActivity::Get() != nullptr; }
