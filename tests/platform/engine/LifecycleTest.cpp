// Lifecycle order, scene loads, keep-alive objects and Ref liveness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {
// Pins down when the engine calls component hooks and what becomes of objects across scene loads,
// activation, copying and destruction. Recorder components append their hook names to this shared
// list, which tests compare with the exact order expected. The fixture registers scenes A and B,
// whose functions build their objects when the scene is loaded. Both contain a Singleton, so going
// from A to B also brings a second copy of an object that outlives its scene. The list and
// Singleton::instance outlive a test, so SetUp clears both.
std::vector<std::string> calls;

class Recorder : public ComponentBase<Recorder> {
 public:
  explicit Recorder(std::string id = "r") : id_(std::move(id)) {}
  void Awake() override { calls.push_back(id_ + ".Awake"); }
  void OnEnable() override { calls.push_back(id_ + ".OnEnable"); }
  void Start() override { calls.push_back(id_ + ".Start"); }
  // Only the first call is noted, so the expected lists do not grow with the number of frames run.
  void Update() override { if (updates_++ == 0) calls.push_back(id_ + ".Update"); }
  void LateUpdate() override { if (lates_++ == 0) calls.push_back(id_ + ".LateUpdate"); }
  void OnLevelWasLoaded(int i) override { calls.push_back(id_ + ".Loaded" + std::to_string(i)); }
  void OnDisable() override { calls.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(id_ + ".OnDestroy"); }
  std::string id_;
  int updates_ = 0, lates_ = 0;
};

// Keeps itself alive and destroys any later copy of itself, as the sound manager does.
class Singleton : public ComponentBase<Singleton> {
 public:
  // A Ref reads empty once its target is destroyed, so a dead instance does not stop a new one
  // from taking its place.
  static inline Ref<Singleton> instance;
  void Awake() override {
    // A second copy destroys its own object and returns before the assignment below, so instance
    // keeps pointing at the first.
    if (instance && instance.get() != this) {
      GameObject::Destroy(gameObject());
      return;
    }
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
  }
};

// Frame hooks of their own, one of each kind, and one inherited from the class it extends.
class Updates : public ComponentBase<Updates> {
 public:
  void Update() override { ++count; }
  int count = 0;
};
class LateOnly : public ComponentBase<LateOnly> {
 public:
  void LateUpdate() override { ++count; }
  int count = 0;
};
// Has no Update of its own. The second template argument names the class it extends, and the hook
// must be found through it.
class InheritsUpdate : public ComponentBase<InheritsUpdate, Updates> {};

class LifecycleTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    // The engine is set up first, since the scenes below are registered with its World.
    EngineTest::SetUp();
    calls.clear();
    Singleton::instance.reset();
    World::Get().RegisterScene("A", 0, [] {
      GameObject::Create("a")->AddComponent<Recorder>("a");
      GameObject::Create("keeper")->AddComponent<Singleton>();
    });
    World::Get().RegisterScene("B", 1, [] {
      auto* b = GameObject::Create("b");
      b->AddComponent<Recorder>("b1");
      b->AddComponent<Recorder>("b2");
      GameObject::Create("keeper")->AddComponent<Singleton>();
    });
  }
};

TEST_F(LifecycleTest, OrderOverASceneLoad) {
  World::Get().LoadScene("A");
  Frames(1);
  // No Loaded entry appears for this first scene, and Awake, OnEnable, Start and both frame hooks
  // have run by the end of one frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  calls.clear();
  SceneManager::LoadScene(1);
  EXPECT_TRUE(GameObject::Find("a")) << "the load waits for the next frame";
  Frames(1);
  // The old scene is disabled and destroyed before the new one wakes. Awake and OnEnable run as a
  // pair for each component, while Loaded, Start, Update and LateUpdate each go through both
  // components before the next hook begins.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b1.Awake", "b1.OnEnable", "b2.Awake",
                                             "b2.OnEnable", "b1.Loaded1", "b2.Loaded1", "b1.Start", "b2.Start",
                                             "b1.Update", "b2.Update", "b1.LateUpdate", "b2.LateUpdate"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
}

TEST_F(LifecycleTest, KeepAliveSurvivesAndLaterCopyDestroysItself) {
  World::Get().LoadScene("A");
  Frames(1);
  Ref<Singleton> first = Singleton::instance;
  ASSERT_TRUE(first);
  World::Get().LoadScene("B");
  Frames(2);
  EXPECT_EQ(Singleton::instance.get(), first.get());
  // One is left: A's keeper was carried over the load, and the one built by B destroyed itself.
  EXPECT_EQ(GameObject::FindObjectsOfType<Singleton>().size(), 1u);
}

TEST_F(LifecycleTest, RefToDestroyedComponentReadsEmpty) {
  World::Get().LoadScene("A");
  Frames(1);
  // Held as a Ref because it is read after the object is gone, when a plain pointer would dangle.
  Ref<Recorder> r = GameObject::FindObjectOfType<Recorder>();
  ASSERT_TRUE(r);
  GameObject::Destroy(r->gameObject());
  EXPECT_TRUE(r) << "destroy is deferred to the end of the frame";
  Frames(1);
  EXPECT_FALSE(r);
  EXPECT_TRUE(r.WasDestroyed());
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenShown) {
  World::Get().RegisterScene("C", 2, [] {
    auto* p = GameObject::Create("p");
    // Switched off before the child is added, so the Recorder is created under an inactive parent
    // and gets no Awake yet.
    p->SetActive(false);
    GameObject::Create("c", p)->AddComponent<Recorder>("c");
  });
  World::Get().LoadScene(2);
  Frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(GameObject::Find("p/c"), nullptr) << "Find sees active objects only";
  GameObject* p = nullptr;
  // Find skips inactive objects, so p is reached by walking the roots.
  World::Get().ForEachRoot([&](GameObject* g) { if (g->name == "p") p = g; });
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->FindChild("c"), nullptr) << "a child path sees inactive ones";
  p->SetActive(true);
  // Both hooks run inside SetActive, before another frame. Start is not in the list, as it waits
  // for a frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  EXPECT_EQ(GameObject::Find("p/c"), p->FindChild("c"));
}

TEST_F(LifecycleTest, InstantiateCopiesSubtreeAndComponents) {
  World::Get().LoadScene("A");
  Frames(1);
  auto* tmpl = GameObject::Create("Item");
  GameObject::Create("Label", tmpl)->AddComponent<Recorder>("label");
  // Drops the hooks of scene A and of the template, leaving only what Instantiate causes.
  calls.clear();
  GameObject* copy = GameObject::Instantiate(tmpl, GameObject::Find("a"));
  ASSERT_NE(copy, nullptr);
  // Only the root of the copy gets the suffix; the child is still found as Label below.
  EXPECT_EQ(copy->name, "Item(Clone)");
  EXPECT_EQ(copy->parent(), GameObject::Find("a"));
  ASSERT_NE(copy->FindChild("Label"), nullptr);
  EXPECT_NE(copy->FindChild("Label")->GetComponent<Recorder>(), tmpl->FindChild("Label")->GetComponent<Recorder>());
  // The copy wakes inside Instantiate, without a frame, and its Recorder carries the template's
  // id.
  EXPECT_EQ(calls, (std::vector<std::string>{"label.Awake", "label.OnEnable"}));
}


// The frame loop stops visiting a component for a hook it does not have, never one it has (of
// its own or inherited), however the component is switched off and on.
TEST_F(LifecycleTest, EveryFrameHookRunsEveryFrameWhateverElseTheObjectHolds) {
  GameObject* go = GameObject::Create("hooks");
  go->AddComponent<Singleton>();  // neither hook
  auto* updates = go->AddComponent<Updates>();
  auto* late = go->AddComponent<LateOnly>();
  auto* inherited = go->AddComponent<InheritsUpdate>();
  Frames(3);
  // Two separate switches: this component by itself, then the whole object. Both must be undone
  // before updates runs again.
  updates->SetEnabled(false);
  go->SetActive(false);
  Frames(2);
  go->SetActive(true);
  updates->SetEnabled(true);
  Frames(3);
  // Three frames before the switch and three after it; the two frames while the object was
  // inactive add nothing.
  EXPECT_EQ(updates->count, 6);
  EXPECT_EQ(late->count, 6);
  EXPECT_EQ(inherited->count, 6);
}

}  // namespace
