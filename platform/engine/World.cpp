// The frame loop and the bookkeeping behind objects, components, routines and delayed calls.
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace eng {

namespace {
// Follows the child links to the routine at the end of the chain, the one to resume next. A
// routine that awaits no child is its own innermost.
Routine::Handle Innermost(Routine::Handle h) {
  while (auto* w = std::get_if<Routine::WaitChild>(&h.promise().wait)) h = w->child;
  return h;
}
// Links only lead from parent to child, so the search starts at the root. The result is empty when
// h is the root itself.
Routine::Handle ParentOf(Routine::Handle root, Routine::Handle h) {
  for (Routine::Handle p = root;;) {
    auto* w = std::get_if<Routine::WaitChild>(&p.promise().wait);
    if (!w) return {};
    if (w->child == h) return p;
    p = w->child;
  }
}
void DestroyChain(Routine::Handle root) {
  while (root) {
    // The link to the child lives in the promise, inside the frame about to be destroyed, so it is
    // read first.
    Routine::Handle next{};
    if (auto* w = std::get_if<Routine::WaitChild>(&root.promise().wait)) next = w->child;
    root.destroy();
    root = next;
  }
}
}  // namespace

// One started routine with the chain of routines it awaits. While running is set, a frame of the
// chain is executing and must not be destroyed: a stop then only sets stopped, and the chain is
// destroyed after StepRoutine returns.
struct World::RoutineState {
  int id;
  Component* owner;
  std::shared_ptr<LifeToken> ownerToken;
  Routine::Handle root;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  // The state owns what is left of its chain: the frame of a routine being awaited belongs to
  // the chain, not to any Routine object.
  ~RoutineState() { DestroyChain(root); }
};

// A delayed call, due on the time_ clock. A finished or cancelled one is only marked done, so
// indices hold while RunInvokes walks the list; RemoveDestroyed erases it later.
struct World::Invocation {
  Component* owner;
  std::shared_ptr<LifeToken> ownerToken;
  std::string method;
  double due;
  bool done = false;
};

World& World::Get() {
  static World w;
  return w;
}

void World::Reset() {
  // Tear down every object as a scene unload would, keep-alive ones included.
  std::vector<GameObject*> roots = roots_;
  // DestroyNow takes each root out of roots_, hence the walk over a copy.
  for (GameObject* r : roots) DestroyNow(r);
  for (auto& s : routines_) { s->stopped = true; }
  RemoveDestroyed();
  routines_.clear();
  invokes_.clear();
  systems_.clear();
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.clear();
  }
  objects_.clear();
  roots_.clear();
  components_.clear();
  unstarted_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  unawoken_.clear();
  pendingDestroyObjects_.clear();
  pendingDestroyComponents_.clear();
  deltaTime_ = 0;
  fixedFrameTime_ = 0;
  time_ = 0;
  frameCount_ = 0;
  buildDepth_ = 0;
  pendingScene_ = -1;
  // Makes the next load count as the first again, which sends no OnLevelWasLoaded. Registered
  // scenes stay in place.
  scenesLoaded_ = 0;
  active_ = {};
  // Counts on instead of starting over, so objects made after the reset carry a new scene handle.
  ++sceneHandle_;
}

// ---------------------------------------------------------------- frame

void World::Frame(float dt) {
  if (fixedFrameTime_ > 0) dt = fixedFrameTime_;
  deltaTime_ = dt;
  time_ += dt;
  // Counted before any phase runs, so a wait stamped in the previous frame can end in this one.
  ++frameCount_;

  // Loads before the other phases, so the new scene's active components get Start and Update in
  // this same frame.
  DoPendingSceneLoad();
  RunSystems(FramePhase::Input);
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    // Only the swap holds the lock. A posted function may therefore call Post itself without a
    // deadlock; what it posts runs next frame.
    posted.swap(posted_);
  }
  for (auto& fn : posted) fn();
  RunStartAndUpdate();
  ResumeRoutines(false);
  RunInvokes();
  RunSystems(FramePhase::Animate);
  RunHook(lateUpdaters_, &Component::LateUpdate, &Component::visitLateUpdate_);
  RunSystems(FramePhase::Layout);
  RunSystems(FramePhase::Render);
  // Tells a WaitForEndOfFrame awaited from here on to wait for the next frame's end, not this
  // one's.
  inEndOfFrame_ = true;
  RunSystems(FramePhase::EndOfFrame);
  ResumeRoutines(true);
  inEndOfFrame_ = false;
  RunSystems(FramePhase::Present);
  // Objects scheduled for destruction stay alive through all the phases above and go only here.
  RemoveDestroyed();
}

void World::RunSystems(FramePhase phase) {
  // Copy: a system may add or remove systems.
  std::vector<SystemEntry> now;
  for (auto& s : systems_) if (s.phase == phase) now.push_back(s);
  for (auto& s : now) {
    // A system removed by an earlier one of the same phase must not run any more; one added
    // meanwhile is not in the copy and waits for the phase's next run.
    bool still = std::any_of(systems_.begin(), systems_.end(), [&](const SystemEntry& e) { return e.id == s.id; });
    if (still) s.fn();
  }
}

void World::RunStartAndUpdate() {
  // Components added on the way are in the lists' tails, past the counts: they start next frame.
  const size_t n = unstarted_.size();
  bool startedAny = false;
  // Goes by index because Start may add components and so reallocate the list. An inactive or
  // disabled component stays in it and is tried again next frame.
  for (size_t i = 0; i < n; ++i) {
    Component* c = unstarted_[i];
    if (!c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      startedAny = true;
      c->Start();
    }
  }
  // Erased after the loop, since erasing inside it would shift the indices. Components started
  // above already get their Update below.
  if (startedAny) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
  RunHook(updaters_, &Component::Update, &Component::visitUpdate_);
}

// Components added on the way are past the count: their hook runs from the next frame. One whose
// hook turned out to be the base's empty one has cleared its flag and leaves the list.
void World::RunHook(std::vector<Component*>& list, void (Component::*hook)(), bool Component::*visits) {
  const size_t n = list.size();
  bool baseHook = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && c->isActiveAndEnabled()) {
      (c->*hook)();
      // Read after the call, because it is the base hook's run that clears the flag.
      baseHook |= !(c->*visits);
    }
  }
  if (baseHook) std::erase_if(list, [visits](const Component* c) { return !(c->*visits); });
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, int buildIndex, SceneBuilder build) {
  scenes_[buildIndex] = {name, std::move(build)};
}

void World::ClearScenes() { scenes_.clear(); }

std::string World::SceneNameOf(int buildIndex) const {
  auto it = scenes_.find(buildIndex);
  return it == scenes_.end() ? std::string() : it->second.first;
}

// Only records the request. A later request in the same frame replaces it, while an unknown name
// leaves an earlier request standing.
void World::LoadScene(std::string_view name) {
  for (auto& [idx, s] : scenes_)
    if (s.first == name) { pendingScene_ = idx; return; }
  Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build settings");
}

void World::LoadScene(int buildIndex) {
  if (!scenes_.count(buildIndex)) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been added to the build settings");
    return;
  }
  pendingScene_ = buildIndex;
}

void World::DoPendingSceneLoad() {
  if (pendingScene_ < 0) return;
  int idx = pendingScene_;
  // Cleared before the load, so that a load requested by the builder is kept for the next frame.
  pendingScene_ = -1;
  LoadSceneNow(idx);
}

void World::LoadSceneNow(int buildIndex) {
  auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) {
    Log::Error("No scene with build index " + std::to_string(buildIndex));
    return;
  }
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    if (!r->keepAlive_) DestroyNow(r);
  // Frees the old scene before the new one is built, and also carries out destroys still
  // scheduled, those of keep-alive objects included.
  RemoveDestroyed();

  active_ = {it->second.first, buildIndex};
  // Raised before the build, because Adopt stamps this handle on each object the builder creates.
  // Keep-alive objects keep their old one.
  ++sceneHandle_;
  SceneBuilder build = it->second.second;  // the builder may register scenes
  // Holds back Awake until the whole scene is built, so that one component's Awake can find the
  // others.
  BeginBuild();
  build();
  EndBuild();

  // The engine tells loaded objects about every load but the very first.
  if (scenesLoaded_++ > 0) {
    // Components added by an OnLevelWasLoaded call lie past this count and are not told of this
    // load.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && c->isActiveAndEnabled()) c->OnLevelWasLoaded(buildIndex);
    }
  }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  // Builds nest: after two BeginBuild calls the first EndBuild takes the depth from 2 to 1 and
  // returns, the second reaches 0 and wakes the components. An EndBuild without a build does
  // nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Component*> pending;
  // The depth is 0 by now, so components added by an Awake are woken in Register and do not join
  // this list. Those on inactive objects are skipped here; Awaken reaches them on activation.
  pending.swap(unawoken_);
  for (Component* c : pending)
    if (!c->destroyed_ && !c->awoken_ && c->gameObject_->activeInHierarchy()) AwakeComponent(c);
}

// ---------------------------------------------------------------- objects and components

void World::ForEachComponent(const std::function<void(Component*)>& fn) const {
  // Components that fn adds are past this count and not visited.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && !c->destroyed_ && !c->destroyPending_) fn(c);
}

void World::ForEachRoot(const std::function<void(GameObject*)>& fn) const {
  std::vector<GameObject*> roots = roots_;
  // A root destroyed by an earlier fn call is still in the copy, so it is checked before use.
  for (GameObject* r : roots) if (r->IsAlive()) fn(r);
}

// Takes ownership and stamps the current scene. The object enters as a root.
GameObject* World::Adopt(std::unique_ptr<GameObject> go) {
  GameObject* raw = go.get();
  raw->scene_ = sceneHandle_;
  objects_.push_back(std::move(go));
  roots_.push_back(raw);
  return raw;
}

void World::DetachRoot(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }
void World::AttachRoot(GameObject* go) { roots_.push_back(go); }

// Puts the component on both hook lists whether or not it has such a hook; RunHook drops it after
// the first call shows it has none. On an inactive object outside a build, Awake waits for Awaken.
void World::Register(Component* c) {
  c->order_ = nextOrder_++;
  components_.push_back(c);
  unstarted_.push_back(c);
  updaters_.push_back(c);
  lateUpdaters_.push_back(c);
  if (building()) unawoken_.push_back(c);
  else if (c->gameObject_->activeInHierarchy()) AwakeComponent(c);
}

void World::AwakeComponent(Component* c) {
  if (!c->awoken_) {
    // Set before the call, so that an Awake which leads back here does not run twice.
    c->awoken_ = true;
    c->Awake();
  }
  // Checked only after Awake, which may have disabled or destroyed the component or deactivated
  // its object. The enableCalled_ flag pairs each OnEnable with one OnDisable.
  if (!c->destroyed_ && c->enabled_ && !c->enableCalled_ && c->gameObject_->activeInHierarchy()) {
    c->enableCalled_ = true;
    c->OnEnable();
  }
}

void World::Awaken(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  // Reads the size on each turn, so components added by an Awake are covered too.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (!c->destroyed_) AwakeComponent(c);
  }
  // A copy, because the hooks may change the children. An inactive child returns at once and its
  // subtree stays asleep.
  std::vector<GameObject*> kids = go->children_;
  for (GameObject* k : kids) Awaken(k);
}

void World::ActivationChanged(GameObject* go, bool nowActive) {
  if (building()) {
    // The build's end wakes whatever is active; only components already awake need telling.
    if (nowActive) {
      // Adds only components not yet listed: a component registered during this build is in
      // unawoken_ already, while one that slept on an inactive object from before is not.
      for (auto& c : go->components_)
        if (!c->awoken_ && std::find(unawoken_.begin(), unawoken_.end(), c.get()) == unawoken_.end())
          unawoken_.push_back(c.get());
    }
  }
  if (nowActive) {
    if (!building()) Awaken(go);
    return;
  }
  DisableTree(go);
}

// OnDisable for every enabled component of the subtree, and their routines end (inactive
// descendants have neither).
void World::DisableTree(GameObject* go) {
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->enableCalled_) {
        // Cleared before the call, so that an OnDisable which leads back here is not called a
        // second time.
        c->enableCalled_ = false;
        c->OnDisable();
      }
      StopRoutines(c);
    }
    for (GameObject* k : g->children_) stack.push_back(k);
  }
}

void World::EnabledChanged(Component* c) {
  // An unawoken component, or one on an inactive object, gets its OnEnable later through
  // AwakeComponent, which reads enabled_ then.
  if (c->destroyed_ || !c->awoken_ || building() || !c->gameObject_->activeInHierarchy()) return;
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    c->OnEnable();
  } else if (!c->enabled_ && c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
}

void World::ScheduleDestroy(GameObject* go) {
  // The pending flag keeps an object from being listed twice. Until the frame's end it still
  // counts as alive.
  if (!go || !go->IsAlive() || go->destroyPending_) return;
  go->destroyPending_ = true;
  pendingDestroyObjects_.push_back(go);
}

void World::ScheduleDestroy(Component* c) {
  if (!c || !c->IsAlive() || c->destroyPending_) return;
  // From now on ForEachComponent passes over the component, though it lives on until
  // RemoveDestroyed.
  c->destroyPending_ = true;
  pendingDestroyComponents_.push_back(c);
}

// Ends a component's life but leaves its memory to FreeDeadComponents, so pointers held by loops
// in progress stay valid. The hooks run while it still reads as alive, and OnDestroy is called
// only if Awake was.
void World::Teardown(Component* c) {
  if (c->destroyed_) return;
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  StopRoutines(c);
  // Comes after the hooks, so it also cancels delayed calls that OnDisable or OnDestroy added.
  CancelInvokes(c, {}, true);
  c->destroyed_ = true;
  c->MarkDestroyed();
  anyDead_ = true;
}

void World::DestroyNow(Component* c) {
  if (!c || c->destroyed_) return;
  Teardown(c);
}

// Goes depth first: the children's components get OnDestroy before this object's own.
void World::DestroyTree(GameObject* go) {
  std::vector<GameObject*> kids = go->children_;
  for (GameObject* k : kids) DestroyTree(k);
  for (size_t i = 0; i < go->components_.size(); ++i) Teardown(go->components_[i].get());
  go->MarkDestroyed();
  anyDead_ = true;
}

void World::DestroyNow(GameObject* go) {
  if (!go || !go->IsAlive()) return;
  // Makes a ScheduleDestroy of this object from one of the hooks below do nothing.
  go->destroyPending_ = true;
  // OnDisable for the whole subtree first, then OnDestroy, as an unload does.
  DisableTree(go);
  DestroyTree(go);
  // Only the top of the subtree is unlinked from what lives on; its descendants are dead as well
  // and are freed with it.
  if (go->parent_) {
    auto& v = go->parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), go), v.end());
    go->parent_ = nullptr;
  } else {
    DetachRoot(go);
  }
}

void World::RemoveDestroyed() {
  std::vector<GameObject*> objs;
  // Swapped out because the hooks run by DestroyNow may schedule more destroys while the loop
  // runs.
  objs.swap(pendingDestroyObjects_);
  for (GameObject* g : objs) DestroyNow(g);
  std::vector<Component*> comps;
  comps.swap(pendingDestroyComponents_);
  // A component that went with its object above is still in memory, as freeing comes last, and
  // DestroyNow returns at once for it.
  for (Component* c : comps) DestroyNow(c);

  // Free finished and stopped routines.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::unique_ptr<RoutineState>& s) {
                                   // A routine that is executing is kept even when stopped, since
                                   // StepRoutine still uses its state.
                                   return !s->running && (s->stopped || s->finished);
                                 }),
                  routines_.end());
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const Invocation& i) { return i.done; }), invokes_.end());
  FreeDeadComponents();
}

void World::FreeDeadComponents() {
  // Most frames destroy nothing; the sweep walks every component and object.
  if (!anyDead_) return;
  anyDead_ = false;
  // Out of the frame's lists before the dead are freed below.
  for (auto* list : {&unstarted_, &updaters_, &lateUpdaters_}) std::erase_if(*list, [](const Component* c) { return c->destroyed_; });
  // These lists hold raw pointers and read destroyed_ through them, so they are swept before the
  // owning lists below free the components.
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [](Component* c) { return !c || c->destroyed_; }),
                    components_.end());
  unawoken_.erase(std::remove_if(unawoken_.begin(), unawoken_.end(), [](Component* c) { return c->destroyed_; }), unawoken_.end());
  // Components removed from living objects.
  for (auto& o : objects_) {
    // A dead object takes its components with it when it is erased below.
    if (!o->IsAlive()) continue;
    auto& v = o->components_;
    v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Component>& c) { return c->destroyed_; }), v.end());
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); }),
                 objects_.end());
}

// ---------------------------------------------------------------- systems and posts

int World::AddSystem(FramePhase phase, System s) { return AddSystem(phase, 0, std::move(s)); }

int World::AddSystem(FramePhase phase, int order, System s) {
  int id = nextSystemId_++;
  // Inserts before the first higher order, so equal orders run as added: with 0, 0 and 10 present,
  // a new 0 goes third.
  auto at = std::find_if(systems_.begin(), systems_.end(), [&](const SystemEntry& e) { return e.order > order; });
  systems_.insert(at, {id, phase, std::move(s), order});
  return id;
}

void World::RemoveSystem(int id) {
  systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](const SystemEntry& e) { return e.id == id; }), systems_.end());
}

bool World::HasSystem(int id) const {
  return std::any_of(systems_.begin(), systems_.end(), [&](const SystemEntry& e) { return e.id == id; });
}

// Queues fn for the frame loop, which runs it after the Input systems. The lock allows calls from
// other threads.
void World::Post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(fn));
}

// ---------------------------------------------------------------- routines

// Runs the innermost routine of a chain until it waits; returns true when the whole chain ended.
bool World::StepRoutine(RoutineState& s) {
  s.running = true;
  for (;;) {
    Routine::Handle h = Innermost(s.root);
    // Cleared so that a child found in the wait after resume is one awaited just now.
    h.promise().wait = std::monostate{};
    h.resume();
    // Stopped from inside its own code. The chain was left intact because it was running, and the
    // caller destroys it.
    if (s.stopped) break;
    if (!h.done()) {
      if (std::holds_alternative<Routine::WaitChild>(h.promise().wait)) continue;  // run the child now
      break;
    }
    // The root's frame is kept at its final suspend for the caller to destroy.
    if (h == s.root) {
      s.running = false;
      s.finished = true;
      return true;
    }
    Routine::Handle parent = ParentOf(s.root, h);
    h.destroy();
    // Without this, Innermost would follow the link into the frame just destroyed. If A awaits B
    // and B awaits C, the end of C resumes B within the same step.
    parent.promise().wait = std::monostate{};
    // Resume the parent at once: Innermost(root) is the parent now; resuming it clears its wait.
  }
  s.running = false;
  return false;
}

Coroutine World::StartRoutine(Component* owner, Routine r) {
  if (!r.valid()) return {};
  if (!owner || !owner->isActiveAndEnabled()) {
    Log::Error("Coroutine couldn't be started because the game object '" +
               std::string(owner && owner->gameObject() ? owner->gameObject()->name : "") + "' is inactive!");
    // The refused routine is still owned by r, whose destructor frees it.
    return {};
  }
  auto s = std::make_unique<RoutineState>();
  s->id = nextRoutineId_++;
  s->owner = owner;
  s->ownerToken = owner->lifeToken();
  s->root = r.Release();
  RoutineState* raw = s.get();
  routines_.push_back(std::move(s));
  // Runs the routine up to its first wait before returning. That may start other routines and grow
  // routines_, but the state itself does not move, so raw stays valid.
  StepRoutine(*raw);
  if ((raw->stopped || raw->finished) && !raw->running) {
    int id = raw->id;
    // Emptied after the destroy, or ~RoutineState would destroy the chain again.
    if (raw->root) { DestroyChain(raw->root); raw->root = {}; }
    raw->finished = true;
    return {id};
  }
  return {raw->id};
}

void World::StopRoutine(Component* owner, int id) {
  for (auto& s : routines_)
    if (s->owner == owner && s->id == id && !s->finished) {
      s->stopped = true;
      // A running chain cannot be destroyed under its own feet; the stopped flag makes StepRoutine
      // leave it to its caller.
      if (!s->running && s->root) { DestroyChain(s->root); s->root = {}; }
    }
}

void World::StopRoutines(Component* owner) {
  for (auto& s : routines_)
    if (s->owner == owner && !s->finished && !s->stopped) {
      s->stopped = true;
      if (!s->running && s->root) { DestroyChain(s->root); s->root = {}; }
    }
}

void World::ResumeRoutines(bool endOfFrame) {
  // Routines started during this pass have already run to their first wait and are not looked at
  // until a later pass.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = routines_[i].get();
    if (s->stopped || s->finished || s->running || !s->ownerToken->alive || !s->root) continue;
    Routine::Handle h = Innermost(s->root);
    auto& w = h.promise().wait;
    bool ready = false;
    if (endOfFrame) {
      // This pass ends only end-of-frame waits, the other pass only the remaining kinds.
      if (auto* e = std::get_if<Routine::WaitEndOfFrame>(&w)) ready = frameCount_ >= e->atOrAfterFrame;
    } else if (auto* nf = std::get_if<Routine::WaitNextFrame>(&w)) {
      ready = frameCount_ > nf->afterFrame;
    } else if (auto* t = std::get_if<Routine::WaitTime>(&w)) {
      // The margin absorbs rounding in the summed time: for a wait until 2.5, a clock at
      // 2.4999999995 is enough. The frame stamp makes a wait of 0 seconds last until the next
      // frame.
      ready = frameCount_ > t->afterFrame && time_ >= t->until - 1e-9;
    } else if (auto* p = std::get_if<Routine::WaitPredicate>(&w)) {
      // The predicate is asked at most once a frame, and not in the frame the wait began. An empty
      // one counts as true.
      ready = frameCount_ > p->afterFrame && (!p->predicate || p->predicate());
    }
    if (!ready) continue;
    StepRoutine(*s);
    if (s->stopped && s->root) { DestroyChain(s->root); s->root = {}; }
    // StepRoutine has destroyed the children as they ended, so only the root's frame is left.
    if (s->finished && s->root) { s->root.destroy(); s->root = {}; }
  }
}

// ---------------------------------------------------------------- delayed calls

void World::AddInvoke(Component* owner, std::string method, float delay) {
  invokes_.push_back({owner, owner->lifeToken(), std::move(method), time_ + delay});
}

void World::CancelInvokes(Component* owner, std::string_view method, bool all) {
  for (auto& i : invokes_)
    if (i.owner == owner && (all || i.method == method)) i.done = true;
}

bool World::IsInvoking(const Component* owner, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invocation& i) { return !i.done && i.owner == owner && i.method == method; });
}

void World::RunInvokes() {
  // Calls added during this pass wait for the next frame, even with no delay.
  size_t n = invokes_.size();
  for (size_t k = 0; k < n; ++k) {
    Invocation& i = invokes_[k];
    if (i.done || time_ < i.due - 1e-9) continue;
    // Marked before the call, so the method can invoke itself again and IsInvoking no longer
    // counts this one.
    i.done = true;
    if (!i.ownerToken->alive) continue;
    Component* owner = i.owner;
    std::string method = i.method;  // invokes_ may grow during the call
    if (!owner->CallByName(method))
      Log::Error("Trying to Invoke method: " + owner->gameObject()->name + "." + method + " couldn't be called.");
  }
}

}  // namespace eng
