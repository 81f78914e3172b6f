/*
 * Turns scene and prefab documents into live objects and decides when one scene takes over from
 * another. File loads meet in LoadNamed, which reads and parses, and LoadDocument, which also
 * serves LoadFromJson, builds the new tree beside the old one and swaps only after success.
 * Requests made inside a frame, and asynchronous ones, are parked in pending_load_ and async_
 * until EndOfFrame carries them out. Prefab templates are built with the same SceneBuilder steps
 * and cached by name; ResolveAsset reaches them and the asset kinds registered by other libraries.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/file_name.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/reflect/json_text.h"
#include "engine/scene/scene_builder.h"

namespace engine {

namespace {

// A function-local static, so a resolver registered while another source file's globals are being
// initialised finds the map already constructed.
std::map<std::string, SceneManager::AssetResolver, std::less<>>& AssetKinds() {
  static std::map<std::string, SceneManager::AssetResolver, std::less<>> kinds;
  return kinds;
}

// Binary mode keeps the bytes as they are on disk. An empty file counts as read and gives an empty
// string; `out` is left alone when the file cannot be opened.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// A fixed step shorter than this would make one frame run millions of physics steps.
constexpr float kMinFixedDeltaTime = 1e-4f;
constexpr float kMaxFixedDeltaTime = 1.0f;

// Runs before anything is built, so a bad setting costs no cleanup and LoadDocument can later read
// the value without reporting errors.
Status CheckSettings(const Value& doc, const std::string& label) {
  if (!doc.contains("settings")) return {};
  const Value& st = doc["settings"];
  if (!st.is_object()) return Status::Error(label + ": \"settings\" must be an object");
  if (st.contains("fixedDeltaTime")) {
    const Value& v = st["fixedDeltaTime"];
    if (!v.is_number())
      return Status::Error(label + ": settings.fixedDeltaTime: expected a number, got " +
                           detail::JsonKind(v));
    const double dt = v.get<double>();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(dt >= kMinFixedDeltaTime && dt <= kMaxFixedDeltaTime))
      return Status::Error(fmt::format("{}: settings.fixedDeltaTime: {} s is outside {} to {} s",
                                       label, dt, kMinFixedDeltaTime, kMaxFixedDeltaTime));
  }
  return {};
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
  std::string text;
  std::string path = world_.app.dataPath + "/scenes/build.json";
  if (ReadFile(path, text)) {
    // Parsing with exceptions off turns malformed text into a value that is not an object, which
    // ends in the log message below. A missing file is no error: the build list just stays empty.
    Value doc = Value::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array()) {
      // Entries that are not strings are skipped and take no index: ["A", 5, "B"] gives B build
      // index 1.
      for (const Value& s : doc["scenes"])
        if (s.is_string()) build_list_.push_back(s.get<std::string>());
    } else {
      Log::Errorf("{}: expected {{\"scenes\": [names]}}", path);
    }
  }
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterAssetKind(std::string kind, AssetResolver resolver) {
  // Registering a kind again replaces its resolver.
  AssetKinds()[std::move(kind)] = std::move(resolver);
}

std::string SceneManager::ScenePath(std::string_view name) const {
  return world_.app.dataPath + "/scenes/" + std::string(name) + ".json";
}
std::string SceneManager::PrefabPath(std::string_view name) const {
  return world_.app.dataPath + "/prefabs/" + std::string(name) + ".json";
}

// With a name listed twice, the first position is the one reported.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_list_.size(); ++i)
    if (build_list_[i] == name) return static_cast<int>(i);
  return -1;
}

Status SceneManager::LoadScene(std::string_view name) {
  // Checked before the request is parked, so a bad name still reaches the caller as an error. A
  // missing or malformed file is found only at the end of the frame and goes to the log.
  if (!IsSafeFileName(name))
    return Status::Error("scene name \"" + std::string(name) + "\" is not a valid name");
  if (world_.inFrame()) {
    // A single slot: a second request in the same frame replaces the first.
    pending_load_ = std::string(name);
    return {};
  }
  return LoadNamed(name, false);
}

Status SceneManager::LoadScene(int build_index) {
  if (build_index < 0 || build_index >= static_cast<int>(build_list_.size()))
    return Status::Error("no scene with build index " + std::to_string(build_index));
  return LoadScene(build_list_[build_index]);
}

Status SceneManager::LoadAdditive(std::string_view name) {
  if (!IsSafeFileName(name))
    return Status::Error("scene name \"" + std::string(name) + "\" is not a valid name");
  return LoadNamed(name, true);
}

Status SceneManager::ReloadActiveScene() {
  // Goes through the ordinary load by name, so inside a frame it also waits for the frame's end.
  return LoadScene(active_.name);
}

AsyncOperation* SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_unique<AsyncOperation>();
  op->scene_ = std::string(name);
  if (!IsSafeFileName(name)) {
    // The operation comes back already finished; EndOfFrame skips it without loading and drops it
    // from async_.
    op->status = Status::Error("scene name \"" + std::string(name) + "\" is not a valid name");
    op->isDone = true;
  }
  AsyncOperation* raw = op.get();
  // async_ lists the operations still to be advanced, while async_owned_ holds ownership, so the
  // pointer handed out outlives its removal from async_.
  async_.emplace_back(raw);
  async_owned_.push_back(std::move(op));
  return raw;
}

AsyncOperation* SceneManager::LoadSceneAsync(int build_index) {
  if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
    AsyncOperation* op = LoadSceneAsync("");
    op->status = Status::Error("no scene with build index " + std::to_string(build_index));
    return op;
  }
  return LoadSceneAsync(build_list_[build_index]);
}

// Expects a name that has already passed IsSafeFileName, since it goes straight into a path. The
// scene is known by this name, not by the document's "name" key.
Status SceneManager::LoadNamed(std::string_view name, bool additive) {
  std::string path = ScenePath(name);
  std::string text;
  if (!ReadFile(path, text))
    return Status::Error(path + ": scene \"" + std::string(name) + "\" not found");
  Value doc;
  if (Status s = ParseJsonText(text, path, doc); !s) return s;
  return LoadDocument(doc, path, std::string(name), additive);
}

Status SceneManager::LoadFromJson(const Value& doc, std::string label, bool additive) {
  std::string name = doc.is_object() && doc.contains("name") && doc["name"].is_string()
                         ? doc["name"].get<std::string>()
                         : label;
  return LoadDocument(doc, label, name, additive);
}

Status SceneManager::LoadDocument(const Value& doc, const std::string& label,
                                  const std::string& name, bool additive) {
  if (!doc.is_object() || !doc.contains("objects"))
    return Status::Error(label + ": a scene is {\"name\": ..., \"objects\": [...]}");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "name" && it.key() != "objects" && it.key() != "settings")
      return Status::Error(label + ": unknown key \"" + it.key() + "\"");
  if (Status s = CheckSettings(doc, label); !s) return s;
  // A handle is used up even by a load that fails, so no two attempts share one.
  int handle = next_handle_++;
  int previous_active = world_.activeScene();
  // The new handle is made active before building so that new objects can be told from old ones by
  // scene(); the failure path below puts the former handle back.
  world_.set_activeScene(handle);
  SceneBuilder builder(world_);
  std::vector<GameObject*> roots;
  Status s = builder.BuildRoots(doc["objects"], label, roots);
  if (s) s = builder.ApplyFields();
  if (!s) {
    builder.Discard();
    world_.set_activeScene(previous_active);
    return s;
  }
  // The new scene is whole: only now does the old one go.
  if (!additive) {
    std::vector<int> old;
    // Collects each other scene's handle once, however many roots it has. Roots whose scene is -1
    // are passed over and survive the replacement.
    for (GameObject* r : world_.RootsOfLoadedScenes())
      if (r->scene() != handle && r->scene() != -1 &&
          std::find(old.begin(), old.end(), r->scene()) == old.end())
        old.push_back(r->scene());
    for (int scene : old) world_.DestroySceneObjects(scene);
  }
  if (doc.contains("settings") && doc["settings"].is_object()) {
    const Value& st = doc["settings"];
    if (st.contains("fixedDeltaTime") && st["fixedDeltaTime"].is_number())
      world_.time.fixedDeltaTime = st["fixedDeltaTime"].get<float>();
  }
  // An additive scene becomes the active one only when no named scene is active yet; otherwise the
  // earlier scene gets its place back.
  if (!additive || active_.name.empty()) {
    active_.handle = handle;
    active_.name = name;
    active_.buildIndex = BuildIndexOf(name);
    active_.isLoaded = true;
  } else {
    world_.set_activeScene(previous_active);
  }
  // Left until the old scenes are dealt with, the time step is set and active_ is up to date, so
  // whatever this triggers sees the new state.
  for (GameObject* r : roots) world_.FinishBuild(*r);
  loaded_ = true;
  world_.ForEachObserver([&](WorldObserver& o) { o.SceneLoaded(name); });
  Log::Debug("scene loaded: " + name);
  return {};
}

GameObject* SceneManager::Prefab(std::string_view name, std::string& error) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) {
    // The cache holds a Ref, which reads as null once the template is gone; the stale entry is
    // then erased and the prefab is loaded afresh.
    if (GameObject* go = it->second.get()) return go;
    prefabs_.erase(it);
  }
  std::string path;
  Value doc;
  if (Status s = ReadPrefabDocument(name, doc, path); !s) {
    error = s.message;
    return nullptr;
  }
  SceneBuilder builder(world_);
  GameObject* root = nullptr;
  Status s = builder.BuildPrefab(doc, path, root);
  if (s && root) {
    // Registered before its fields are set, so a prefab may refer to itself.
    prefabs_[std::string(name)] = Ref<GameObject>(root);
    s = builder.ApplyFields();
  }
  if (!s || !root) {
    // The early registration has to go along with the objects, or the next request would find an
    // entry for a discarded template.
    prefabs_.erase(std::string(name));
    builder.Discard();
    error = s.message;
    return nullptr;
  }
  world_.SetTemplate(*root);
  return root;
}

Status SceneManager::ReadPrefabDocument(std::string_view name, Value& doc,
                                        std::string& path) const {
  if (!IsSafeFileName(name))
    return Status::Error("prefab name \"" + std::string(name) + "\" is not a valid name");
  path = PrefabPath(name);
  std::string text;
  if (!ReadFile(path, text))
    return Status::Error(path + ": prefab \"" + std::string(name) + "\" not found");
  return ParseJsonText(text, path, doc);
}

Object* SceneManager::ResolveAsset(std::string_view reference, std::string& error) {
  // Splits at the first colon: "prefab:Car" gives kind "prefab" and name "Car", and any later
  // colon stays in the name.
  size_t colon = reference.find(':');
  if (colon == std::string_view::npos) {
    error = "\"" + std::string(reference) + "\" is not an asset reference (kind:name)";
    return nullptr;
  }
  std::string_view kind = reference.substr(0, colon);
  std::string_view name = reference.substr(colon + 1);
  // Tested ahead of the registry, so a resolver registered under "prefab" is not consulted.
  if (kind == "prefab") return Prefab(name, error);
  auto it = AssetKinds().find(kind);
  if (it == AssetKinds().end()) {
    error = "unknown asset kind \"" + std::string(kind) + "\"";
    return nullptr;
  }
  return it->second(world_, name, error);
}

void SceneManager::EndOfFrame() {
  if (!pending_load_.empty()) {
    // The slot is emptied before loading, so a request made while this scene starts up is kept for
    // the next call instead of being wiped.
    std::string name = std::move(pending_load_);
    pending_load_.clear();
    if (Status s = LoadNamed(name, false); !s) Log::Error(s.message);
  }
  for (auto& ref : async_) {
    AsyncOperation* op = ref.get();
    if (!op || op->isDone) continue;
    ++op->frames_;
    // Progress goes 0.3, 0.6, 0.9 over three calls; the fourth call is the earliest that can load.
    // An operation not allowed to activate stays at 0.9 and is looked at again on each call.
    if (op->progress < 0.9f) {
      op->progress = std::min(0.9f, op->progress + 0.3f);
      continue;
    }
    if (!op->allowSceneActivation) continue;
    op->status = LoadNamed(op->scene_, false);
    if (!op->status) Log::Error(op->status.message);
    op->progress = 1.0f;
    // Set after a failed load as well, so a caller has to read status to learn how it ended.
    op->isDone = true;
  }
  std::erase_if(async_, [](const Ref<AsyncOperation>& r) { return !r || r->isDone; });
}

}  // namespace engine
