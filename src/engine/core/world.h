#pragma once
// World: owns the loaded scenes and their objects, the clock, the frame loop, the scheduler of
// timed sequences and delayed calls (its Scheduler), and the engine services (physics, navigation,
// audio, input, UI) that other libraries attach. Tests make a World, build or load a scene, and
// step it.
//
// One frame, Step(dt):
//   1 time; services' FrameStart      2 pending Start calls
//   3 fixed steps owed by scaled time: FixedUpdate, services' FixedStep (physics + messages),
//     sequences waiting for a fixed step
//   4 services' Input; Update          5 sequences due, then delayed calls due
//   6 services' Animate (animators, navigation agents)
//   7 LateUpdate                       8 destructions, end-of-frame waits, services' EndOfFrame,
//                                        pending scene changes
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/reflect/type_info.h"

namespace engine {

class World;
class SceneManager;

// An engine subsystem attached to a World (physics, navigation, audio, input, UI...). It is
// created on first use by World::Service<T>() and called at its moments of the frame.
class WorldService {
 public:
  explicit WorldService(World& world) : world_(world) {}
  virtual ~WorldService() = default;
  // Services run in increasing order at each moment; ties by creation.
  virtual int order() const { return 0; }
  virtual void FrameStart() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void Input() {}
  virtual void Animate(float /*dt*/) {}
  virtual void EndOfFrame() {}
  // Before the scene's objects are destroyed by a scene change or the World's end.
  virtual void SceneUnloading(int /*scene*/) {}
  World& world() const { return world_; }

 private:
  World& world_;
};

// Listens to what happens in a World (the event log of a run, the viewer).
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  virtual void ObjectCreated(const GameObject&) {}
  virtual void ObjectDestroyed(const GameObject&) {}
  // A component added by code to an object already created (not while a file is being built).
  virtual void ComponentAdded(const Component&) {}
  virtual void SceneLoaded(const std::string& /*name*/) {}
};

struct WorldOptions {
  uint32_t seed = 0;
  bool simulatedClock = true;      // headless runs are reproducible
  std::string dataPath;            // empty: DefaultDataPath()
  std::string persistentDataPath;  // empty: DefaultPersistentDataPath()
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time time;
  Random random;
  Application app;
  const Clock& clock() const { return *clock_; }
  SimulatedClock* simulatedClock() { return sim_clock_; }
  SceneManager& scenes() { return *scenes_; }

  // Creates an active object at the root of the active scene (or under `parent`).
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // A deep copy of an object tree with its components; references inside the copied tree point
  // at the copy. Awake and OnEnable run inside the call when the copy is active.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool world_position_stays = false);
  GameObject* Instantiate(const GameObject& original, const Vector3& position,
                          const Quaternion& rotation, Transform* parent = nullptr);
  // Takes effect at the end of the frame in which it falls due (game time).
  void Destroy(Object* object, float delay = 0.0f);
  // At once: OnDisable and OnDestroy run inside the call.
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);

  // Active objects only.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // Active and inactive, in creation order.
  GameObject* FindAnyNamed(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const;
  // Every live object in creation order (templates excluded).
  std::vector<GameObject*> AllObjects() const;
  // Roots of a scene, in order; scene -1 is the objects kept across scene loads.
  std::vector<GameObject*> Roots(int scene) const;
  std::vector<GameObject*> RootsOfLoadedScenes() const;
  size_t objectCount() const { return objects_.size(); }

  // Advances one frame of `dt` real seconds (1/60 in headless runs).
  void Step(float dt);
  bool inFrame() const { return in_frame_; }

  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  void AddObserver(WorldObserver* o);
  void RemoveObserver(WorldObserver* o);

  // Every watched transform (Transform::AddWatcher) that changed, or lies below one that did,
  // since the last call, once each.
  void TakeChanged(const std::function<void(Transform&)>& visit);

  // Every fresh World puts the shared static fields registered with BOROUGH_STATIC back to their
  // initial values, then runs these callbacks for process-wide state that is not such a field
  // (a binding, a process-lifetime object), so tests stay independent.
  static void AddStaticReset(void (*reset)());

  // Inspection for tests: sequences still pending.
  size_t pendingRoutines() const { return scheduler_.pendingRoutines(); }

 private:
  friend class Transform;
  friend class GameObject;
  friend class Behaviour;
  friend class SceneManager;
  friend class SceneBuilder;
  friend Status detail::StartRoutineOn(void* holder, Routine r, const std::string& name);

  // The engine's own operations, for the friends above.
  GameObject* NewObject(std::string name, Transform* parent, bool built);
  void FinishBuild(GameObject& root);
  void SetTemplate(GameObject& root);
  void OnHierarchyActiveChanged(GameObject& go);
  void CallHook(Behaviour& b, const char* hook, void (Behaviour::*fn)());
  void RegisterBehaviour(Behaviour& b);
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  Scheduler& scheduler() { return scheduler_; }
  int activeScene() const { return active_scene_; }
  void set_activeScene(int s) { active_scene_ = s; }
  void DestroySceneObjects(int scene);
  void MoveToScene(GameObject& root, int scene);
  template <class F>
  void ForEachObserver(F f) {
    for (auto* o : observers_) f(*o);
  }

  using Due = Scheduler::Due;
  using DueQueue = Scheduler::DueQueue;

  void RunPendingStarts();
  void Dispatch(std::vector<Behaviour*>& list, uint32_t hook);
  void ProcessDestroys();
  void DestroyNow(Object* object);
  void DestroyTree(GameObject& go);
  void DestroyComponent(Component& c);
  void Compact();
  void ActivateTree(GameObject& go, bool parent_active);
  GameObject* CloneUnbuilt(const GameObject& original);

  std::unique_ptr<Clock> owned_clock_;
  const Clock* clock_ = nullptr;
  SimulatedClock* sim_clock_ = nullptr;
  std::unique_ptr<SceneManager> scenes_;
  std::map<ObjectId, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Transform*> changed_transforms_;  // null where one was destroyed since
  uint32_t walk_epoch_ = 0;
  int active_scene_ = 0;
  bool in_frame_ = false;
  // Frames left until freed heap pages go back to the system after a scene load: once the new
  // scene's objects have started and played a frame, the load's temporary memory is all freed.
  int release_in_frames_ = 0;
  bool in_fixed_ = false;
  double fixed_accumulator_ = 0.0;

  std::vector<Behaviour*> fixed_updaters_, updaters_, late_updaters_;
  bool lists_dirty_ = false;
  std::vector<Ref<Behaviour>> pending_start_;

  Scheduler scheduler_{time};

  std::vector<Ref<Object>> destroy_now_;
  DueQueue destroy_later_;
  std::map<uint64_t, Ref<Object>> destroy_later_items_;

  std::vector<std::unique_ptr<WorldService>> services_;
  std::map<std::type_index, WorldService*> service_index_;
  std::vector<WorldObserver*> observers_;
};

template <class T>
T& World::Service() {
  auto it = service_index_.find(typeid(T));
  if (it != service_index_.end()) return *static_cast<T*>(it->second);
  auto owned = std::make_unique<T>(*this);
  T* raw = owned.get();
  service_index_[typeid(T)] = raw;
  // Kept sorted by order(), ties by creation.
  auto at = std::upper_bound(services_.begin(), services_.end(), raw->order(),
                             [](int order, const auto& s) { return order < s->order(); });
  services_.insert(at, std::move(owned));
  return *raw;
}

template <class T>
T* World::FindService() const {
  auto it = service_index_.find(typeid(T));
  return it == service_index_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T* World::FindObjectOfType(bool include_inactive) const {
  for (const auto& [id, go] : objects_) {
    if (go->is_template_ || !go->built_) continue;
    if (!include_inactive && !go->activeInHierarchy()) continue;
    for (const auto& c : go->components())
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
          if (!include_inactive && !t->enabled()) continue;
        return t;
      }
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool include_inactive) const {
  std::vector<T*> out;
  for (const auto& [id, go] : objects_) {
    if (go->is_template_ || !go->built_) continue;
    if (!include_inactive && !go->activeInHierarchy()) continue;
    for (const auto& c : go->components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

}  // namespace engine
