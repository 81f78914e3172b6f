#pragma once
// Builds object trees from scene and prefab documents without running anything, then sets every
// field once all objects exist, so references can point anywhere in the file.
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/reflect/codec.h"

namespace engine {

class World;
class GameObject;
class Component;
class Transform;

class SceneBuilder {
 public:
  explicit SceneBuilder(World& world) : world_(world) {}

  // Builds the "objects" of a document under `parent` (null: roots). Returns the new roots.
  Status BuildRoots(const Value& objects, const std::string& file, std::vector<GameObject*>& roots);
  // Builds one prefab's tree from its document.
  Status BuildPrefab(const Value& doc, const std::string& file, GameObject*& root);
  // Sets every recorded field and checks required references.
  Status ApplyFields();
  // Throws away everything built so far (nothing of it has run).
  void Discard();
  const std::vector<GameObject*>& builtRoots() const { return all_roots_; }

 private:
  struct Context {
    std::string file;
    std::vector<std::pair<std::string, GameObject*>> roots;  // file-level root names
  };
  struct Pending {
    Component* component;
    GameObject* object;
    const Value* fields;  // the component's object in the document
    size_t context;
    std::string objectPath;
  };
  struct Override {
    GameObject* object;
    std::string key;
    const Value* value;
    size_t context;
    std::string objectPath;
  };

  Status BuildObject(const Value& o, Transform* parent, size_t ctx, const std::string& parent_path,
                     GameObject*& out, std::vector<std::string>& prefab_stack);
  Status Place(GameObject& go, const Value& o, size_t ctx, const std::string& path);
  Status SetField(Component& c, const std::string& field, const Value& v, size_t ctx,
                  const std::string& path);
  std::string Where(size_t ctx, const std::string& path, const std::string& component = {},
                    const std::string& field = {}) const;

  World& world_;
  std::vector<Context> contexts_;
  std::vector<Pending> pending_;
  std::vector<Override> overrides_;
  std::vector<GameObject*> all_roots_;
  std::vector<std::unique_ptr<Value>> documents_;  // prefab documents kept alive while building
  friend class BuilderResolve;
};

}  // namespace engine
