// The native side of the app as the bridge reaches it: the activity's methods called by name with
// string and integer arguments (the Android way), and native functions called by name with one
// string (the iPhone way). Implementations are registered at start-up; with none registered the
// app runs without a native side.
#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using NativeArg = std::variant<std::string, int>;

class NativeActivity {
 public:
  virtual ~NativeActivity() = default;
  // Calls the activity's method; false when it has no such method (the implementation logs).
  virtual bool Call(const std::string& method, const std::vector<NativeArg>& args) = 0;

  static void Set(std::shared_ptr<NativeActivity> activity);
  static NativeActivity* Get();  // null when none is registered
};

class NativeFunctions {
 public:
  virtual ~NativeFunctions() = default;
  // Calls the native function; false when there is no function by that name.
  virtual bool Call(const std::string& function, const std::string& argument) = 0;

  static void Set(std::shared_ptr<NativeFunctions> functions);
  static NativeFunctions* Get();  // null when none is registered
};

}  // namespace eng
