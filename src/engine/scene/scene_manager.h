#pragma once
// Scenes and prefabs are JSON files under data/scenes and data/prefabs. Loading is all or
// nothing: every error names the file, the object path, the component and the field, and nothing
// of a scene that fails runs. The build list (data/scenes/build.json) gives the build indices.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/status.h"
#include "engine/reflect/codec.h"

namespace engine {

class World;
class GameObject;

struct SceneInfo {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool isLoaded = false;
};

// A background scene load. progress grows to 0.9 and holds there until allowSceneActivation is
// true; the scene then replaces the current one at the end of a frame and isDone turns true.
class AsyncOperation final : public Object {
 public:
  std::string name() const override { return "AsyncOperation " + scene_; }
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
  Status status;  // the load's error, if it failed

 private:
  friend class SceneManager;
  std::string scene_;
  int frames_ = 0;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  // Replaces every loaded scene (objects kept with DontDestroyOnLoad stay). Called inside a frame,
  // the change happens at the end of that frame and errors go to the log; outside a frame, at once.
  Status LoadScene(std::string_view name);
  Status LoadScene(int build_index);
  AsyncOperation* LoadSceneAsync(std::string_view name);
  AsyncOperation* LoadSceneAsync(int build_index);
  Status ReloadActiveScene();
  // Adds a scene beside the loaded ones, at once.
  Status LoadAdditive(std::string_view name);
  // Loads a scene document given directly (tests, tools); `label` names it in errors.
  Status LoadFromJson(const Value& doc, std::string label, bool additive = false);

  const SceneInfo& GetActiveScene() const { return active_; }
  int sceneCountInBuildSettings() const { return static_cast<int>(build_list_.size()); }
  const std::vector<std::string>& buildList() const { return build_list_; }
  // -1 when the scene is not in the build list.
  int BuildIndexOf(std::string_view name) const;

  // The template of a prefab, loaded on first use and kept for Instantiate. Null with `error` set
  // when the prefab cannot be loaded.
  GameObject* Prefab(std::string_view name, std::string& error);
  // Resolves "kind:name" asset references ("prefab:Car", "clip:gunshot").
  Object* ResolveAsset(std::string_view reference, std::string& error);

  // Asset kinds other libraries provide ("clip", "controller", "sprite"); process-wide.
  using AssetResolver = std::function<Object*(World&, std::string_view name, std::string& error)>;
  static void RegisterAssetKind(std::string kind, AssetResolver resolver);

  void EndOfFrame();
  // Whether a scene was loaded since the last call.
  bool TakeLoaded() {
    const bool r = loaded_;
    loaded_ = false;
    return r;
  }
  std::string ScenePath(std::string_view name) const;
  std::string PrefabPath(std::string_view name) const;
  // The document of a prefab file, for the template and for instances placed in a scene alike:
  // refuses a name that would leave data/prefabs, and says where a malformed file goes wrong.
  Status ReadPrefabDocument(std::string_view name, Value& doc, std::string& path) const;

 private:
  Status LoadNamed(std::string_view name, bool additive);
  Status LoadDocument(const Value& doc, const std::string& label, const std::string& name,
                      bool additive);

  World& world_;
  std::vector<std::string> build_list_;
  SceneInfo active_;
  int next_handle_ = 1;
  std::string pending_load_;
  bool loaded_ = false;
  std::vector<Ref<AsyncOperation>> async_;
  std::vector<std::unique_ptr<AsyncOperation>> async_owned_;
  std::map<std::string, Ref<GameObject>, std::less<>> prefabs_;
  std::vector<std::string> prefabs_loading_;
};

}  // namespace engine
