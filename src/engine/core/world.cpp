/*
 * Owns the game objects, the services, the clock and the scenes, and moves them forward one frame
 * per Step. An object is created, marked built and then activated, which calls Awake and OnEnable
 * and queues Start; destroying a tree runs OnDisable and OnDestroy before memory is freed. Hooks
 * may create or destroy objects at nearly every point, so loops go by index or over copies, and
 * dead list entries are set to null until Compact. Destroy just queues its object, and
 * ProcessDestroys does the work at two fixed places in the frame. The objects_ map owns the
 * objects, while the other lists hold bare pointers that DestroyTree has to clear.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <set>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/memory.h"
#include "engine/reflect/statics.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {
std::vector<void (*)()>& StaticResets() {
  // Being local to the function, the list exists as soon as it is first used, so registering
  // during static initialisation works in any order.
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void World::AddStaticReset(void (*reset)()) {
  StaticResets().push_back(reset);
}

World::World(WorldOptions options) : random(options.seed) {
  if (options.simulatedClock) {
    auto c = std::make_unique<SimulatedClock>();
    // A second, unowned pointer to the same clock. It stays null with the system clock, which is
    // how Step knows whether to advance time itself.
    sim_clock_ = c.get();
    owned_clock_ = std::move(c);
  } else {
    owned_clock_ = std::make_unique<SystemClock>();
  }
  clock_ = owned_clock_.get();
  app.dataPath = options.dataPath.empty() ? DefaultDataPath() : options.dataPath;
  app.persistentDataPath =
      options.persistentDataPath.empty() ? DefaultPersistentDataPath() : options.persistentDataPath;
  // Statics outlive a World, so they are reset here to keep one World's state from leaking into
  // the next in the same process.
  Statics::ResetAll();
  for (auto reset : StaticResets()) reset();
  scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
  // Scene objects go first, while the services they talk to still exist.
  for (auto& s : services_) s->SceneUnloading(-3);
  // DestroyTree erases from roots_, so the loop needs its own copy.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots) DestroyTree(*r);
  // Templates are not in roots_ and have to be found among all objects. Only the topmost are
  // collected, because DestroyTree takes the children with them.
  std::vector<GameObject*> templates;
  for (auto& [id, go] : objects_)
    if (go->is_template_ && !go->transform().parent()) templates.push_back(go.get());
  for (GameObject* t : templates) DestroyTree(*t);
  for (Transform* t : changed_transforms_)
    if (t) t->queue_slot_ = -1;
  changed_transforms_.clear();
  objects_.clear();
  scheduler_.Clear();
  scenes_.reset();
  // Goes from the back of the list, so a service that uses an earlier one is gone before it.
  for (auto it = services_.rbegin(); it != services_.rend(); ++it) it->reset();
  services_.clear();
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, Transform* parent, bool built) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->world_ = this;
  raw->name_ = std::move(name);
  raw->built_ = built;
  raw->scene_ = active_scene_;
  auto t = std::unique_ptr<Transform>(new Transform());
  raw->transform_ = t.get();
  t->game_object_ = raw;
  raw->components_.push_back(std::move(t));
  // From here the map owns the object, and raw stays valid until DestroyTree erases its id.
  objects_[raw->id()] = std::move(go);
  if (parent) {
    // Linked by hand instead of through SetParent: there is no world pose to keep, and activation
    // follows below once the object is complete.
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
    raw->scene_ = parent->gameObject().scene_;
  } else {
    roots_.push_back(raw);
  }
  if (built) {
    ActivateTree(*raw, parent ? parent->gameObject().activeInHierarchy() : true);
    for (auto* o : observers_) o->ObjectCreated(*raw);
  }
  return raw;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

void World::FinishBuild(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  std::vector<GameObject*> created;
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // The whole tree is marked before anything is activated, because ActivateTree treats an object
    // that is not built as inactive and would stop there.
    go->built_ = true;
    created.push_back(go);
    for (Transform* c : go->transform().children()) stack.push_back(&c->gameObject());
  }
  // The stack visits siblings in reverse; sorting by id gives observers a fixed order.
  std::sort(created.begin(), created.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
  for (GameObject* go : created)
    for (auto* o : observers_) o->ObjectCreated(*go);
  Transform* p = root.transform().parent();
  // Hooks start here, when every object of the tree exists and has been announced.
  ActivateTree(root, p ? p->gameObject().activeInHierarchy() : true);
}

void World::SetTemplate(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->built_ = true;
    go->is_template_ = true;
    go->active_in_hierarchy_ = false;
    // With scene -2 and no entry in roots_, a template is left out of root listings and of scene
    // unloading. ActivateTree also refuses it, so none of its hooks run.
    go->scene_ = -2;
    for (Transform* c : go->transform().children()) stack.push_back(&c->gameObject());
  }
  std::erase(roots_, &root);
}

void World::MoveToScene(GameObject& root, int scene) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // The scene number is stored on every object, so the whole subtree is rewritten.
    go->scene_ = scene;
    for (Transform* c : go->transform().children()) stack.push_back(&c->gameObject());
  }
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject& root = object->transform().root().gameObject();
  // Scene membership goes by root, so the entire tree is moved. At -1 it no longer matches the
  // scene it came from when that one's objects are destroyed.
  MoveToScene(root, -1);
}

namespace {

class CloneMap final : public CopyContext {
 public:
  std::map<const Object*, Object*> map;
  Object* Remap(Object* original) const override {
    // A reference inside the copied tree is redirected to the copy, and one leading outside stays
    // as it is. A copied turret points at its own barrel but still at the same player.
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

void CopyFields(const TypeDesc* desc, const Component& src, Component& dst,
                const CopyContext& ctx) {
  // Goes from the component's own type up through its bases. Transient fields are skipped and keep
  // the value the new component was constructed with.
  for (; desc; desc = desc->base())
    for (const FieldInfo& f : desc->fields())
      if (!(f.flags & Transient)) f.copy(&src, &dst, ctx);
}

}  // namespace

GameObject* World::CloneUnbuilt(const GameObject& original) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // Objects first (not yet built: nothing runs), then fields with references remapped.
  std::function<GameObject*(const GameObject&, Transform*)> clone = [&](const GameObject& src,
                                                                        Transform* p) {
    // Passing false for built keeps Awake and OnEnable from running on a half-copied tree;
    // FinishBuild starts them later.
    GameObject* go = NewObject(src.name_, p, false);
    go->tag_ = src.tag_;
    go->layer_ = src.layer_;
    go->active_self_ = src.active_self_;
    // Written straight to the fields: the pose comes from a transform that already holds valid
    // values.
    go->transform_->local_position_ = src.transform_->local_position_;
    go->transform_->local_rotation_ = src.transform_->local_rotation_;
    go->transform_->local_scale_ = src.transform_->local_scale_;
    map.map[&src] = go;
    map.map[src.transform_] = go->transform_;
    for (const auto& c : src.components_) {
      // NewObject has already made the Transform, so it is mapped above and not attached again.
      if (c.get() == src.transform_) continue;
      const TypeInfoBase& type = c->type();
      if (!type.creatable()) continue;
      Component* copy = go->Attach(type.Create(), type);
      if (!copy) continue;
      map.map[c.get()] = copy;
      pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : src.transform_->children_) clone(child->gameObject(), go->transform_);
    return go;
  };
  GameObject* root = clone(original, nullptr);
  if (!original.is_template_) {
    root->name_ += "(Clone)";
    // NewObject put the copy in the active scene. A copied root belongs in its original's scene,
    // which may be another one.
    if (!original.transform_->parent_) root->scene_ = original.scene_;
  }
  // A second pass, because a field may refer to an object cloned after its own; by now the map is
  // complete.
  for (auto& [src, dst] : pairs) CopyFields(&src->type(), *src, *dst, map);
  return root;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent,
                               bool world_position_stays) {
  GameObject* root = CloneUnbuilt(original);
  if (parent) {
    // The copy is not built yet, so SetParent changes links and pose without activating anything.
    root->transform_->SetParent(parent, world_position_stays);
  } else if (original.transform_->parent_) {
    // A copy of a child placed at the root keeps the copied object's world pose.
    root->transform_->local_position_ = original.transform_->position();
    root->transform_->local_rotation_ = original.transform_->rotation();
    root->transform_->local_scale_ = original.transform_->lossyScale();
  }
  FinishBuild(*root);
  return root;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
  GameObject* root = CloneUnbuilt(original);
  // The world pose is set just below, so there is no point in keeping the old one; the local scale
  // is left as copied.
  if (parent) root->transform_->SetParent(parent, false);
  // Posed before the build, so Awake and OnEnable see the final pose.
  root->transform_->set_position(position);
  root->transform_->set_rotation(rotation);
  FinishBuild(*root);
  return root;
}

void World::Destroy(Object* object, float delay) {
  if (!object) return;
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead");
    (void)t;
    return;
  }
  if (delay <= 0.0f) {
    // The object is flagged at once but stays in memory until ProcessDestroys, so pointers to it
    // hold for the rest of the current hook.
    object->destroying_ = true;
    destroy_now_.emplace_back(object);
  } else {
    uint64_t seq = scheduler_.NextSeq();
    // One number serves as both the tie-breaker and the key into destroy_later_items_. The object
    // is not flagged as destroying until the delay has run out.
    destroy_later_.push({time.time + delay, seq, seq});
    destroy_later_items_[seq] = Ref<Object>(object);
  }
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  object->destroying_ = true;
  // Frees the object before returning, so the caller must not use the pointer afterwards.
  DestroyNow(object);
}

void World::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyTree(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    // A Transform lives exactly as long as its GameObject and is never removed alone.
    if (dynamic_cast<Transform*>(c)) return;
    DestroyComponent(*c);
  }
}

namespace {
void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
  // Parents are listed before their children. DestroyTree depends on this when it frees the list
  // from the back.
  out.push_back(&go);
  for (Transform* c : go.transform().children()) CollectTree(c->gameObject(), out);
}
}  // namespace

void World::DestroyTree(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  // Flagged before any hook runs, so a hook that tries to reactivate part of the tree is refused
  // by ActivateTree.
  for (GameObject* go : tree) go->destroying_ = true;
  for (auto* o : observers_)
    for (GameObject* go : tree)
      if (go->built_ && !go->is_template_) o->ObjectDestroyed(*go);
  // OnDisable for what is live, then OnDestroy for what woke up.
  for (GameObject* go : tree) {
    // Goes by index with the size read each time, because OnDisable may add components and so move
    // the vector's storage.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
      if (!b) continue;
      // Stopped before the hooks, so the destructors of suspended routines run while the whole
      // tree is still in memory.
      scheduler_.StopRoutines(*b);
      scheduler_.CancelInvokes(*b);
      if (b->live_) DisableBehaviour(*b);
    }
    go->active_in_hierarchy_ = false;
  }
  for (GameObject* go : tree)
    for (size_t i = 0; i < go->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
      if (b && b->awoken_) {
        // Cleared before the call, so OnDestroy cannot run twice for one behaviour.
        b->awoken_ = false;
        CallHook(*b, "OnDestroy", &Behaviour::OnDestroy);
        // Done again because OnDestroy may itself have scheduled something that would outlive its
        // owner.
        scheduler_.StopRoutines(*b);
        scheduler_.CancelInvokes(*b);
      }
    }
  // Out of the dispatch lists before the memory goes.
  std::set<const Behaviour*> dying;
  for (GameObject* go : tree)
    for (auto& c : go->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) dying.insert(b);
  if (!dying.empty()) {
    // Entries are blanked, not erased: Dispatch may be walking one of these lists by index, and
    // erasing would make it skip a behaviour. Compact removes the blanks at the end of the frame.
    for (auto* list : {&fixed_updaters_, &updaters_, &late_updaters_})
      for (auto& p : *list)
        if (p && dying.count(p)) p = nullptr;
    lists_dirty_ = true;
  }
  Transform& rt = root.transform();
  if (rt.parent_) {
    std::erase(rt.parent_->children_, &rt);
    rt.parent_->Touch();
    rt.parent_ = nullptr;
  } else {
    std::erase(roots_, &root);
  }
  // Children before parents, so no transform points at freed memory while it goes.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    Transform* t = (*it)->transform_;
    t->children_.clear();
    // Blanked in place, since the other queued transforms keep their own index into this list.
    if (t->queue_slot_ >= 0) changed_transforms_[static_cast<size_t>(t->queue_slot_)] = nullptr;
    objects_.erase((*it)->id());
  }
}

void World::DestroyComponent(Component& c) {
  GameObject& go = c.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    scheduler_.StopRoutines(*b);
    scheduler_.CancelInvokes(*b);
    if (b->live_) DisableBehaviour(*b);
    if (b->awoken_) {
      b->awoken_ = false;
      CallHook(*b, "OnDestroy", &Behaviour::OnDestroy);
    }
    // Repeated after the hooks for the same reason as in DestroyTree: they may have scheduled more
    // work for this owner.
    scheduler_.StopRoutines(*b);
    scheduler_.CancelInvokes(*b);
    for (auto* list : {&fixed_updaters_, &updaters_, &late_updaters_})
      for (auto& p : *list)
        if (p == b) p = nullptr;
    lists_dirty_ = true;
  }
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](const auto& p) { return p.get() == &c; });
  // Erasing the owning pointer frees the component, so c must not be touched after this line.
  if (it != go.components_.end()) go.components_.erase(it);
}

void World::DestroySceneObjects(int scene) {
  // Services hear of the unloading while the scene's objects are still whole, so they can let go
  // of them.
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->SceneUnloading(scene);
  // Collected first because DestroyTree changes roots_.
  std::vector<GameObject*> roots;
  for (GameObject* r : roots_)
    if (r->scene_ == scene) roots.push_back(r);
  for (GameObject* r : roots) DestroyTree(*r);
}

void World::ProcessDestroys() {
  while (!destroy_later_.empty() && destroy_later_.top().at <= time.time + kTimeEpsilon) {
    Due d = destroy_later_.top();
    destroy_later_.pop();
    auto it = destroy_later_items_.find(d.id);
    if (it == destroy_later_items_.end()) continue;
    // The reference yields null if the object was destroyed before its delay ran out, and the
    // entry is then just dropped.
    if (Object* o = it->second.get()) {
      o->destroying_ = true;
      destroy_now_.emplace_back(o);
    }
    destroy_later_items_.erase(it);
  }
  // Indexed because OnDestroy may call Destroy again; what it appends is handled in this same
  // pass. An object queued twice is gone by its second entry, whose reference gives null.
  for (size_t i = 0; i < destroy_now_.size(); ++i)
    if (Object* o = destroy_now_[i].get()) DestroyNow(o);
  destroy_now_.clear();
}

// ---------------------------------------------------------------- finding

GameObject* World::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    std::string_view path = name;
    // A leading slash changes nothing: "/A/B" and "A/B" both start at a root named A.
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
      if (r->name_ != first || !r->activeInHierarchy()) continue;
      if (slash == std::string_view::npos) return r;
      Transform* t = r->transform().Find(path.substr(slash + 1));
      // If the rest of the path fails under this root, the loop goes on to the next root of the
      // same name.
      if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
  }
  // Without a slash the name may match at any depth, not just among the roots.
  for (const auto& [id, go] : objects_)
    if (go->activeInHierarchy() && go->name_ == name) return go.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& [id, go] : objects_)
    if (go->activeInHierarchy() && go->tag_ == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& [id, go] : objects_)
    if (go->activeInHierarchy() && go->tag_ == tag) out.push_back(go.get());
  return out;
}

GameObject* World::FindAnyNamed(std::string_view name) const {
  // Unlike Find this accepts inactive objects, but still leaves out templates and copies that are
  // not finished.
  for (const auto& [id, go] : objects_)
    if (!go->is_template_ && go->built_ && go->name_ == name) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& [id, go] : objects_)
    if (!go->is_template_ && go->built_) out.push_back(go.get());
  return out;
}

std::vector<GameObject*> World::Roots(int scene) const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_)
    if (r->scene_ == scene && r->built_) out.push_back(r);
  return out;
}

std::vector<GameObject*> World::RootsOfLoadedScenes() const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_)
    if (r->built_) out.push_back(r);
  return out;
}

// ---------------------------------------------------------------- lifecycle

void World::CallHook(Behaviour& b, const char* hook, void (Behaviour::*fn)()) {
  try {
    (b.*fn)();
  } catch (const std::exception& e) {
    // An error in one hook is logged and goes no further, so the remaining behaviours still get
    // their turn in the frame.
    Log::Errorf("{} in {}.{} on {}", e.what(), b.type().name(), hook, b.gameObject().path());
  }
}

void World::RegisterBehaviour(Behaviour& b) {
  // A behaviour stays listed while it is disabled; Dispatch checks its state on every pass. The
  // order of registration is the order of the calls.
  if (b.hooks_ & HookFixedUpdate) fixed_updaters_.push_back(&b);
  if (b.hooks_ & HookUpdate) updaters_.push_back(&b);
  if (b.hooks_ & HookLateUpdate) late_updaters_.push_back(&b);
}

void World::EnableBehaviour(Behaviour& b) {
  // Set before the hook, so OnEnable already sees itself as live. The hook may disable the
  // behaviour again, hence the second look at live_ below.
  b.live_ = true;
  CallHook(b, "OnEnable", &Behaviour::OnEnable);
  if (!b.started_ && !b.start_queued_ && b.live_) {
    // Keeps a behaviour that is switched off and on before its first Start from being queued
    // twice.
    b.start_queued_ = true;
    pending_start_.emplace_back(&b);
  }
}

void World::DisableBehaviour(Behaviour& b) {
  b.live_ = false;
  CallHook(b, "OnDisable", &Behaviour::OnDisable);
}

void World::OnHierarchyActiveChanged(GameObject& go) {
  Transform* p = go.transform().parent();
  ActivateTree(go, p ? p->gameObject().activeInHierarchy() : true);
}

void World::ActivateTree(GameObject& go, bool parent_active) {
  // An object is active when it is finished, is neither a template nor being destroyed, and both
  // its parent and its own switch are on.
  bool now = go.built_ && !go.is_template_ && !go.destroying_ && parent_active && go.active_self_;
  // An unchanged result ends the walk, since the children depend on this object just through that
  // one value.
  if (now == go.active_in_hierarchy_) return;
  go.active_in_hierarchy_ = now;
  if (now) {
    for (size_t i = 0; i < go.components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
      if (!b) continue;
      if (!b->awoken_) {
        b->awoken_ = true;
        CallHook(*b, "Awake", &Behaviour::Awake);
      }
      // The flag is read again because Awake may have deactivated the object, and OnEnable must
      // not follow then.
      if (b->enabled_ && !b->live_ && go.active_in_hierarchy_) EnableBehaviour(*b);
    }
  } else {
    for (size_t i = 0; i < go.components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
      if (!b) continue;
      if (b->live_) DisableBehaviour(*b);
      // Deactivating an object ends its routines for good, while its delayed calls by name are
      // kept.
      scheduler_.StopRoutines(*b);
    }
  }
  // Copied because hooks may reparent children. The current flag is passed on rather than now, in
  // case a hook has changed it.
  std::vector<Transform*> children = go.transform().children();
  for (Transform* c : children) ActivateTree(c->gameObject(), go.active_in_hierarchy_);
}

void World::RunPendingStarts() {
  // Start may enable further behaviours; they are appended and started in this same pass.
  for (size_t i = 0; i < pending_start_.size(); ++i) {
    Behaviour* b = pending_start_[i].get();
    if (!b) continue;
    b->start_queued_ = false;
    // One disabled before its Start is passed over. As start_queued_ is cleared already, the next
    // enable queues it again.
    if (!b->live_ || b->started_) continue;
    b->started_ = true;
    CallHook(*b, "Start", &Behaviour::Start);
  }
  pending_start_.clear();
}

void World::Dispatch(std::vector<Behaviour*>& list, uint32_t hook) {
  // The length is fixed up front, so behaviours registered during the pass wait for the next one.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    // Null marks a behaviour destroyed since the last Compact. One that has not had its Start is
    // skipped as well, so Start comes before the first update.
    if (!b || !b->live_ || !b->started_) continue;
    switch (hook) {
      case HookFixedUpdate:
        CallHook(*b, "FixedUpdate", &Behaviour::FixedUpdate);
        break;
      case HookUpdate:
        CallHook(*b, "Update", &Behaviour::Update);
        break;
      default:
        CallHook(*b, "LateUpdate", &Behaviour::LateUpdate);
        break;
    }
  }
}

void World::Compact() {
  if (!lists_dirty_) return;
  for (auto* list : {&fixed_updaters_, &updaters_, &late_updaters_}) std::erase(*list, nullptr);
  lists_dirty_ = false;
}

// ---------------------------------------------------------------- the frame

// Services are walked by index: one may create another during its moment.
void World::Step(float dt) {
  in_frame_ = true;
  if (sim_clock_) sim_clock_->Advance(dt);
  time.unscaledDeltaTime = dt;
  time.unscaledTime += dt;
  time.realtimeSinceStartup = clock_->Seconds();
  // A hitch is capped before scaling: with dt 0.5, a maximum of 1/3 and scale 1, game time moves
  // 0.333 while unscaledTime moves the full 0.5.
  float scaled = std::min(dt, time.maximumDeltaTime) * std::max(0.0f, time.timeScale);
  time.deltaTime = scaled;
  // Kept aside because the fixed steps below overwrite time.time with their own clock.
  double frame_time = time.time + scaled;
  time.time = frame_time;
  // Has to rise before the scheduler runs: routines and calls parked in the last frame become
  // eligible by this number.
  ++time.frameCount;
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->FrameStart();

  RunPendingStarts();

  // Fixed steps owed by the scaled time, at most maximumDeltaTime of game time per frame.
  if (time.timeScale > 0.0f && time.fixedDeltaTime > 0.0f) {
    // The remainder carries over: with a step of 0.02, a frame of 0.05 runs two steps and leaves
    // 0.01 for the next.
    fixed_accumulator_ += scaled;
    double budget = time.maximumDeltaTime;
    while (fixed_accumulator_ + kTimeEpsilon >= time.fixedDeltaTime && budget > 0.0) {
      fixed_accumulator_ -= time.fixedDeltaTime;
      budget -= time.fixedDeltaTime;
      time.fixedTime += time.fixedDeltaTime;
      // Code inside a fixed step reads the fixed clock, so delays scheduled there count from
      // fixedTime.
      time.time = time.fixedTime;
      time.deltaTime = time.fixedDeltaTime;
      time.inFixedTimeStep = true;
      in_fixed_ = true;
      // Objects created in the previous step get their Start before their first FixedUpdate.
      RunPendingStarts();
      Dispatch(fixed_updaters_, HookFixedUpdate);
      for (size_t i = 0; i < services_.size(); ++i) services_[i]->FixedStep(time.fixedDeltaTime);
      scheduler_.RunFixedWaiters();
      in_fixed_ = false;
      time.inFixedTimeStep = false;
    }
    // When the budget runs out, the time still owed is dropped, so slow frames do not pile up ever
    // more steps. A small negative remainder, left by the epsilon in the loop test, is kept.
    if (budget <= 0.0) fixed_accumulator_ = std::min(fixed_accumulator_, 0.0);
  }
  // Back to the frame's own clock, which Update, the routines and the delayed calls below go by.
  time.time = frame_time;
  time.deltaTime = scaled;

  for (size_t i = 0; i < services_.size(); ++i) services_[i]->Input();
  // Catches behaviours enabled by the fixed steps or by input, so that they can take part in this
  // frame's Update.
  RunPendingStarts();
  Dispatch(updaters_, HookUpdate);

  scheduler_.RunDueRoutines();
  scheduler_.RunDueInvokes();

  for (size_t i = 0; i < services_.size(); ++i) services_[i]->Animate(scaled);

  Dispatch(late_updaters_, HookLateUpdate);

  // What was destroyed during the updates is gone before the end-of-frame routines resume.
  ProcessDestroys();
  scheduler_.RunEndOfFrame();
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndOfFrame();
  scenes_->EndOfFrame();
  // Takes what those routines, the services or the scene manager have just queued, so it does not
  // linger into the next frame.
  ProcessDestroys();
  // No Dispatch is running at this point, so the blank entries can be erased without shifting a
  // list under a loop.
  Compact();
  // The next line already counts once in this frame, so 2 means the memory is released at the end
  // of the following frame.
  if (scenes_->TakeLoaded()) release_in_frames_ = 2;
  if (release_in_frames_ > 0 && --release_in_frames_ == 0) ReleaseFreedMemory();
  in_frame_ = false;
}

void World::TakeChanged(const std::function<void(Transform&)>& visit) {
  std::vector<Transform*> changed;
  // Swapped out so that changes made by visit go into a fresh list and are reported by the next
  // call.
  changed.swap(changed_transforms_);
  for (Transform* t : changed)
    if (t) t->queue_slot_ = -1;
  // A subtree walked once this call is not walked again from a parent or a child listed later.
  const uint32_t epoch = ++walk_epoch_;
  std::vector<Transform*> stack;
  for (Transform* top : changed) {
    // Null stands for a transform destroyed while queued, and the mark for one already reached
    // through a parent listed earlier.
    if (!top || top->walk_mark_ == epoch) continue;
    stack.push_back(top);
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      if (t->walk_mark_ == epoch) continue;
      t->walk_mark_ = epoch;
      // Unwatched transforms are still walked, because a watched one may lie below them.
      if (t->watchers_ > 0) visit(*t);
      for (Transform* c : t->children_) stack.push_back(c);
    }
  }
  // Reuses the list's memory while it is not refilled meanwhile.
  if (changed_transforms_.empty()) {
    changed.clear();
    changed_transforms_.swap(changed);
  }
}

void World::AddObserver(WorldObserver* o) {
  // Just the pointer is kept, so an observer has to be removed before it is destroyed.
  observers_.push_back(o);
}
void World::RemoveObserver(WorldObserver* o) {
  std::erase(observers_, o);
}

}  // namespace engine
