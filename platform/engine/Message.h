// Calls by name: the argument a by-name call may carry (none, text, number, flag or object).
// Buttons wired in scene data, Invoke, SendMessage and the native side's messages all use this.
#pragma once
#include <string>
#include <variant>

namespace eng {

class GameObject;

using MessageArg = std::variant<std::monostate, std::string, int, float, bool, GameObject*>;

}  // namespace eng
