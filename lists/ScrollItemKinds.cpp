// The registry of item kinds, with the catalogue kinds built in.
#include "lists/ScrollItemKinds.h"

#include <map>

#include "lists/CatalogueItems.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace {

using KindMap = std::map<std::string, ScrollItemKinds::Factory, std::less<>>;

template <class T> ScrollItemBase* AddKind(eng::GameObject& go) { return go.AddComponent<T>(); }

KindMap& Kinds() {
  static KindMap kinds{
      {"ScrolItemBrushColor", &AddKind<ScrolItemBrushColor>},
      {"ScrolItemColorAll", &AddKind<ScrolItemColorAll>},
      {"ScrolItemPatern", &AddKind<ScrolItemPatern>},
      {"ScrolItemSticker", &AddKind<ScrolItemSticker>},
      {"ScrolItemEmoticon", &AddKind<ScrolItemEmoticon>},
  };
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
