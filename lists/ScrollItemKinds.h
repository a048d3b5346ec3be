// Item kinds by name: the list's AddList names the item behaviour to attach to each new item.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}
class ScrollItemBase;

struct ScrollItemKinds {
  using Factory = std::function<ScrollItemBase*(eng::GameObject&)>;
  // Registers (or replaces) a kind.
  static void Register(const std::string& name, Factory factory);
  // Attaches the behaviour of that kind to go; null (and an error) for an unknown name.
  static ScrollItemBase* Attach(std::string_view name, eng::GameObject& go);
  static bool Has(std::string_view name);
};
