// Calls of the current native activity's methods by name. Each call looks the activity up
// afresh; the result says whether the call was made, nothing more.
#pragma once
#include <string>
#include <vector>

#include "platform/outside/NativeActivity.h"

struct AndroidExtension {
  static bool CallMethod(const std::string& methodName);
  static bool CallMethod(const std::string& methodName, const std::string& value);
  static bool CallMethod(const std::string& methodName, int value);
  static bool CallMethod(const std::string& methodName, const std::vector<eng::NativeArg>& values);
  static bool HasActivity();
};
