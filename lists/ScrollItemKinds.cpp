// The registry of item kinds. The app registers its own kinds before it fills a list with them.
#include "lists/ScrollItemKinds.h"

#include <map>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace {

using KindMap = std::map<std::string, ScrollItemKinds::Factory, std::less<>>;

KindMap& Kinds() {
  static KindMap kinds;
  return kinds;
}

}  // namespace

void ScrollItemKinds::Register(const std::string& name, Factory factory) { Kinds()[name] = std::move(factory); }

bool ScrollItemKinds::Has(std::string_view name) { return Kinds().find(name) != Kinds().end(); }

ScrollItemBase* ScrollItemKinds::Attach(std::string_view name, eng::GameObject& go) {
  auto it = Kinds().find(name);
  if (it == Kinds().end()) {
    eng::Log::Error("Ne postoji vrsta stavke liste: " + std::string(name));
    return nullptr;
  }
  return it->second(go);
}
