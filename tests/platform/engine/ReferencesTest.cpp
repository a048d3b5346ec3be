// Copies of object trees: every kind of registered reference field points into the copy when its
// target was copied with it, and stays otherwise; per-instance fields start afresh in a copy.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

class Marker : public ComponentBase<Marker> {};

class Wired : public ComponentBase<Wired> {
 public:
  Wired() {
    RegisterReferences(&Wired::object, &Wired::component, &Wired::objects, &Wired::components, &Wired::maybe,
                       &Wired::outside, &Wired::gone);
  }
  Ref<GameObject> object;
  Ref<Marker> component;
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Marker>> components;
  std::optional<std::vector<Ref<GameObject>>> maybe;
  Ref<GameObject> outside;  // not under the copied root
  Ref<GameObject> gone;     // destroyed before the copy
  Ref<GameObject> unregistered;
  NotCopied<bool> listening;
};

// A root "Tree" with children "A" (carrying a Marker) and "B", and Wired on the root.
struct Tree {
  GameObject* root;
  GameObject* a;
  GameObject* b;
  Marker* marker;
  Wired* wired;
};

Tree MakeTree() {
  Tree t;
  t.root = GameObject::Create("Tree");
  t.a = GameObject::Create("A", t.root);
  t.b = GameObject::Create("B", t.root);
  t.marker = t.a->AddComponent<Marker>();
  t.wired = t.root->AddComponent<Wired>();
  return t;
}

class References : public eggtest::EngineTest {};

TEST_F(References, EveryKindOfFieldPointsIntoTheCopy) {
  Tree t = MakeTree();
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  GameObject* doomed = GameObject::Create("Doomed");
  Wired& w = *t.wired;
  w.object = t.b;
  w.component = t.marker;
  w.objects = {t.a, elsewhere, nullptr, t.b};
  w.components = {t.marker};
  w.maybe.emplace(std::vector<Ref<GameObject>>{t.root});
  w.outside = elsewhere;
  w.gone = doomed;
  w.unregistered = t.a;
  w.listening = true;
  GameObject::DestroyImmediate(doomed);

  GameObject* copy = GameObject::Instantiate(t.root);
  ASSERT_NE(copy, nullptr);
  GameObject* copyA = copy->FindChild("A");
  GameObject* copyB = copy->FindChild("B");
  auto* c = copy->GetComponent<Wired>();
  ASSERT_TRUE(copyA && copyB && c);

  EXPECT_EQ(c->object.get(), copyB);
  EXPECT_EQ(c->component.get(), copyA->GetComponent<Marker>());
  ASSERT_EQ(c->objects.size(), 4u);
  EXPECT_EQ(c->objects[0].get(), copyA);
  EXPECT_EQ(c->objects[1].get(), elsewhere) << "a target outside the copied tree stays";
  EXPECT_EQ(c->objects[2].get(), nullptr);
  EXPECT_EQ(c->objects[3].get(), copyB);
  ASSERT_EQ(c->components.size(), 1u);
  EXPECT_EQ(c->components[0].get(), copyA->GetComponent<Marker>());
  ASSERT_TRUE(c->maybe && c->maybe->size() == 1);
  EXPECT_EQ((*c->maybe)[0].get(), copy);
  EXPECT_EQ(c->outside.get(), elsewhere);
  EXPECT_TRUE(c->gone.WasDestroyed()) << "a destroyed target still reads as destroyed";
  // What registration prevents: a field left out keeps pointing into the original tree.
  EXPECT_EQ(c->unregistered.get(), t.a);
  EXPECT_FALSE(c->listening) << "per-instance state starts afresh in a copy";
  EXPECT_TRUE(w.listening);

  // The original is untouched by its copy.
  EXPECT_EQ(w.object.get(), t.b);
  EXPECT_EQ(w.component.get(), t.marker);
  EXPECT_EQ(w.objects[0].get(), t.a);
}

TEST_F(References, CopiedSubtreeRedirectsOnlyWhatItContains) {
  // Copying the child A alone: Wired on the root is not copied; a Wired inside A refers both to
  // A's own marker (copied) and to B (not copied).
  Tree t = MakeTree();
  auto* inner = t.a->AddComponent<Wired>();
  inner->component = t.marker;
  inner->object = t.b;
  inner->objects = {t.a, t.root};
  GameObject* copy = GameObject::Instantiate(t.a, t.root);
  auto* c = copy->GetComponent<Wired>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->component.get(), copy->GetComponent<Marker>());
  EXPECT_EQ(c->object.get(), t.b);
  ASSERT_EQ(c->objects.size(), 2u);
  EXPECT_EQ(c->objects[0].get(), copy);
  EXPECT_EQ(c->objects[1].get(), t.root);
}

TEST_F(References, ForEachReferenceVisitsAndReplacesInRegistrationOrder) {
  Tree t = MakeTree();
  Wired& w = *t.wired;
  w.object = t.b;
  w.component = t.marker;
  w.objects = {t.a};
  w.unregistered = t.root;
  std::vector<Object*> seen;
  w.ForEachReference([&](Object* o) {
    seen.push_back(o);
    return o;
  });
  EXPECT_EQ(seen, (std::vector<Object*>{t.b, t.marker, t.a}));  // empty ones are not visited

  w.ForEachReference([&](Object* o) -> Object* { return o == t.b ? t.a : o; });
  EXPECT_EQ(w.object.get(), t.a);
  EXPECT_EQ(w.component.get(), t.marker);
}

}  // namespace
