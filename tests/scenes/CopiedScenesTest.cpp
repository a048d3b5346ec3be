// Copies every root of both scenes as wired, and checks that no component of a copy still refers
// into the tree it was copied from: neither through its registered references nor through any
// reference-sized field of the component itself (a field left out of the registration).
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/GlobalVariables.h"
#include "scenes/Scenes.h"
#include "tests/support/EngineFixture.h"

namespace {

std::string KindOf(const eng::Component& c) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 ? name.get() : typeid(c).name();
}

void CollectTree(eng::GameObject* go, std::vector<eng::GameObject*>& out) {
  out.push_back(go);
  for (eng::GameObject* child : go->children()) CollectTree(child, out);
}

// Every address by which something in the tree can be referred to: each object and component,
// as an Object and as its whole object.
std::set<std::uintptr_t> AddressesIn(eng::GameObject* root) {
  std::vector<eng::GameObject*> objects;
  CollectTree(root, objects);
  std::set<std::uintptr_t> out;
  for (eng::GameObject* go : objects) {
    out.insert(reinterpret_cast<std::uintptr_t>(static_cast<eng::Object*>(go)));
    out.insert(reinterpret_cast<std::uintptr_t>(dynamic_cast<void*>(go)));
    for (auto& c : go->components()) {
      out.insert(reinterpret_cast<std::uintptr_t>(static_cast<eng::Object*>(c.get())));
      out.insert(reinterpret_cast<std::uintptr_t>(dynamic_cast<void*>(c.get())));
    }
  }
  return out;
}

size_t AllocationSize(const eng::Component& c) {
  return malloc_usable_size(const_cast<void*>(dynamic_cast<const void*>(&c)));
}

// "Kind: registered" or "Kind @offset" for each reference of a copied component into the
// original tree. The raw comparison looks at every pointer-sized word of the component (each is
// allocated on its own, so its allocation starts with the whole object) that holds the same
// address of the original tree in the original and in the copy: a copied, unredirected reference.
std::set<std::string> ReferencesBack(eng::GameObject* original, eng::GameObject* copy) {
  const std::set<std::uintptr_t> originalAddresses = AddressesIn(original);
  std::vector<eng::GameObject*> originals, copies;
  CollectTree(original, originals);
  CollectTree(copy, copies);
  std::set<std::string> out;
  if (originals.size() != copies.size()) return {"the copy has another shape"};
  for (size_t i = 0; i < copies.size(); ++i) {
    const auto& from = originals[i]->components();
    const auto& to = copies[i]->components();
    if (from.size() != to.size()) return {"the copy of " + originals[i]->Path() + " has other components"};
    for (size_t k = 0; k < to.size(); ++k) {
      eng::Component& c = *to[k];
      c.ForEachReference([&](eng::Object* target) {
        if (originalAddresses.count(reinterpret_cast<std::uintptr_t>(target))) out.insert(KindOf(c) + ": registered");
        return target;
      });
      // The byte scan trusts that a plain number never equals an object's address, which holds for
      // 64-bit addresses only: on a 32-bit heap (the page's build) counts and packed fields can.
      if constexpr (sizeof(void*) < 8) continue;
      const auto* a = static_cast<const unsigned char*>(dynamic_cast<const void*>(from[k].get()));
      const auto* b = static_cast<const unsigned char*>(dynamic_cast<const void*>(&c));
      const size_t size = std::min(AllocationSize(*from[k]), AllocationSize(c));
      for (size_t at = 0; at + sizeof(std::uintptr_t) <= size; at += alignof(void*)) {
        std::uintptr_t was, is;
        std::memcpy(&was, a + at, sizeof was);
        std::memcpy(&is, b + at, sizeof is);
        if (was == is && originalAddresses.count(is)) out.insert(KindOf(c) + " @" + std::to_string(at));
      }
    }
  }
  return out;
}

class CopiedScenes : public eggtest::EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterScenes();
  }
};

TEST_P(CopiedScenes, NoCopyRefersIntoItsOriginal) {
  GlobalVariables::isFirstSceneLoaded = true;
  eng::World::Get().LoadSceneNow(GetParam());
  std::vector<eng::GameObject*> roots;
  eng::World::Get().ForEachRoot([&](eng::GameObject* r) { roots.push_back(r); });
  ASSERT_FALSE(roots.empty());
  // Under a switched-off holder the copies are not woken: what they hold is what the copy made.
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  holder->SetActive(false);
  for (eng::GameObject* root : roots) {
    eng::GameObject* copy = eng::GameObject::Instantiate(root, holder);
    ASSERT_NE(copy, nullptr) << root->name;
    EXPECT_EQ(ReferencesBack(root, copy), std::set<std::string>{}) << "copy of " << root->name;
  }
}

INSTANTIATE_TEST_SUITE_P(BothScenes, CopiedScenes, ::testing::Values(0, 1));

}  // namespace
