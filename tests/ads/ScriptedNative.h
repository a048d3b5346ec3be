// A native side for tests: records every activity call and lets the test inject messages.
#pragma once
#include <string>
#include <vector>

#include "platform/outside/NativeActivity.h"

struct ScriptedNative : eng::NativeActivity {
  struct Record {
    std::string method;
    std::string arg;
    bool operator==(const Record&) const = default;
  };
  std::vector<Record> calls;
  bool Call(const std::string& method, const std::vector<eng::NativeArg>& args) override {
    std::string a;
    for (auto& v : args) {
      if (!a.empty()) a += ",";
      if (auto* s = std::get_if<std::string>(&v)) a += *s;
      else if (auto* i = std::get_if<int>(&v)) a += std::to_string(*i);
    }
    calls.push_back({method, a});
    return true;
  }
};
