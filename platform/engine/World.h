// The world: every live object and component, the clock, routines, delayed calls, scenes and the
// frame loop. One per process (tests reset it between cases).
//
// One frame, in order:
//   1. a scene load requested last frame happens (old objects destroyed, keep-alive ones stay,
//      the new scene built, Awake/OnEnable, then OnLevelWasLoaded)
//   2. input systems, then posted messages (the native side's)
//   3. Start for components not started, then Update in creation order
//   4. routines waiting for the next frame, for seconds or for a condition; due delayed calls
//   5. animation systems
//   6. LateUpdate
//   7. layout, then render systems (they call OnPostRender on the cameras' components)
//   8. routines waiting for the end of the frame
//   9. present systems; destroyed objects are removed
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace eng {

class Component;
class GameObject;

enum class FramePhase { Input, Animate, Layout, Render, EndOfFrame, Present };

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class World {
 public:
  static World& Get();
  // Destroys everything and starts again at time 0 (scene registrations are kept).
  void Reset();

  // ---- clock ----
  float deltaTime() const { return deltaTime_; }
  double time() const { return time_; }
  int frameCount() const { return frameCount_; }
  // Runs one frame with the given frame time (seconds), or the fixed one when set.
  void Frame(float dt);
  // A frame time (seconds) that replaces the one Frame is given, so that a replayed journey
  // advances frame for frame the same on any machine, in the window and in the page; 0 (the
  // default, and after Reset) takes what Frame is given.
  void SetFixedFrameTime(float seconds) { fixedFrameTime_ = seconds; }

  // ---- scenes ----
  using SceneBuilder = std::function<void()>;
  void RegisterScene(const std::string& name, int buildIndex, SceneBuilder build);
  void ClearScenes();
  void LoadScene(std::string_view name);   // happens at the start of the next frame
  void LoadScene(int buildIndex);
  bool IsSceneLoadPending() const { return pendingScene_ >= 0; }
  const SceneInfo& activeScene() const { return active_; }
  int SceneCountInBuild() const { return static_cast<int>(scenes_.size()); }
  std::string SceneNameOf(int buildIndex) const;
  // Builds a scene at once, without a frame: for tests and the first scene.
  void LoadSceneNow(int buildIndex);

  // While building, new components wait for EndBuild before Awake/OnEnable (as a loaded scene
  // does: every object exists before the first Awake runs).
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // ---- systems: engine services that run at a phase of every frame (animation, layout, drawing) ----
  using System = std::function<void()>;
  int AddSystem(FramePhase phase, System s);
  // Systems of one phase run by ascending order, then in the order added (AddSystem: order 0).
  // The app's input facade uses a later order so that it reads the backend's fresh input.
  int AddSystem(FramePhase phase, int order, System s);
  void RemoveSystem(int id);
  bool HasSystem(int id) const;

  // Runs fn on the frame thread at step 2 of the next frame, in the order posted. Safe to call
  // from any thread (the only thing here that is).
  void Post(std::function<void()> fn);

  // ---- used by GameObject and Component ----
  void ForEachComponent(const std::function<void(Component*)>& fn) const;
  void ForEachRoot(const std::function<void(GameObject*)>& fn) const;
  GameObject* Adopt(std::unique_ptr<GameObject> go);
  void Register(Component* c);
  void ActivationChanged(GameObject* go, bool nowActive);
  void EnabledChanged(Component* c);
  void ScheduleDestroy(GameObject* go);
  void ScheduleDestroy(Component* c);
  void DestroyNow(GameObject* go);
  void DestroyNow(Component* c);
  void DetachRoot(GameObject* go);
  void AttachRoot(GameObject* go);
  int currentSceneHandle() const { return sceneHandle_; }

  Coroutine StartRoutine(Component* owner, Routine r);
  void StopRoutine(Component* owner, int id);
  void StopRoutines(Component* owner);
  void AddInvoke(Component* owner, std::string method, float delay);
  void CancelInvokes(Component* owner, std::string_view method, bool all);
  bool IsInvoking(const Component* owner, std::string_view method) const;

  bool inEndOfFrame() const { return inEndOfFrame_; }

 private:
  World() = default;
  struct RoutineState;
  struct Invocation;

  void Awaken(GameObject* go);
  void AwakeComponent(Component* c);
  void RunSystems(FramePhase phase);
  void DoPendingSceneLoad();
  void RunStartAndUpdate();
  static void RunHook(std::vector<Component*>& list, void (Component::*hook)(), bool Component::*visits);
  void ResumeRoutines(bool endOfFrame);
  void RunInvokes();
  void RemoveDestroyed();
  bool StepRoutine(RoutineState& s);
  void DestroyTree(GameObject* go);
  void DisableTree(GameObject* go);
  void Teardown(Component* c);
  void FreeDeadComponents();

  float deltaTime_ = 0;
  float fixedFrameTime_ = 0;
  double time_ = 0;
  int frameCount_ = 0;
  bool inEndOfFrame_ = false;
  bool anyDead_ = false;  // a component or object was destroyed since the last sweep

  std::vector<std::unique_ptr<GameObject>> objects_;   // creation order
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;                 // creation order; null once removed
  // What each pass of the frame visits, in creation order: the components not started yet, and
  // those whose Update / LateUpdate is not known to be the base's (which does nothing). Kept in
  // step by registration, the passes themselves and the sweep of the dead.
  std::vector<Component*> unstarted_, updaters_, lateUpdaters_;
  std::vector<GameObject*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
  std::vector<Component*> unawoken_;
  int buildDepth_ = 0;
  int nextOrder_ = 0;

  std::vector<std::unique_ptr<RoutineState>> routines_;
  int nextRoutineId_ = 1;
  std::vector<Invocation> invokes_;

  struct SystemEntry { int id; FramePhase phase; System fn; int order = 0; };
  std::vector<SystemEntry> systems_;
  int nextSystemId_ = 1;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;

  std::map<int, std::pair<std::string, SceneBuilder>> scenes_;
  SceneInfo active_;
  int pendingScene_ = -1;
  int scenesLoaded_ = 0;
  int sceneHandle_ = 1;
};

}  // namespace eng
