/*
 * Turns scene and prefab JSON into objects in the World, in two stages. BuildRoots and BuildPrefab
 * create the objects and components through the recursive BuildObject, but queue component fields
 * and overrides in pending_ and overrides_. ApplyFields then writes them, so a reference may name
 * an object that stands later in the file. The queues hold pointers into the JSON, so the caller's
 * document must live until ApplyFields is done; prefab documents are held in documents_. After an
 * error, Discard removes what was built.
 */
#include "engine/scene/scene_builder.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/reflect/json_text.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

// Deeper trees are refused: building one recurses once per level.
constexpr int kMaxObjectDepth = 100;

// BuildObject refuses an object with a key outside this list, so a new key has to be added here as
// well as read in BuildObject or Place.
const char* kObjectKeys[] = {"name",  "tag",        "layer",    "active", "position", "rotation",
                             "scale", "components", "children", "prefab", "overrides"};

bool KnownObjectKey(const std::string& k) {
  return std::any_of(std::begin(kObjectKeys), std::end(kObjectKeys),
                     [&](const char* s) { return k == s; });
}

// The first match in component order wins: with two components of one type on an object, the
// second can't be reached through here.
Component* FindComponentOf(GameObject& go, const TypeInfoBase& type) {
  for (const auto& c : go.components())
    if (c->type().IsA(type)) return c.get();
  return nullptr;
}

// The first required reference left empty, as "field" or "list.2.field" inside records; empty if
// none is.
std::string MissingRequired(const TypeDesc& desc, void* holder) {
  // Walks from the type itself up through its bases, so inherited fields are checked too.
  for (const TypeDesc* d = &desc; d; d = d->base())
    for (const FieldInfo& f : d->fields()) {
      if ((f.flags & Required) && f.isReference && !f.isList && !f.referenced(holder, 0))
        return f.name;
      if (!f.record || !f.element) continue;
      // A single record is treated as a list of one, which lets the same loop serve both.
      size_t n = f.isList ? f.size(holder) : 1;
      for (size_t i = 0; i < n; ++i) {
        std::string inner = MissingRequired(*f.record, f.element(holder, i));
        // The name grows as the recursion returns: an empty "icon" in the third record of the list
        // "slots" comes back as "icon" and leaves here as "slots.2.icon".
        if (!inner.empty()) return f.name + (f.isList ? "." + std::to_string(i) : "") + "." + inner;
      }
    }
  return {};
}

}  // namespace

// Resolves references written in one file: "/Root/Child#Type" from that file's roots, "Child",
// ".", ".." and "#Type" from the object holding the field, "kind:name" assets.
class BuilderResolve final : public ResolveContext {
 public:
  BuilderResolve(SceneBuilder& b, size_t ctx, GameObject& holder)
      : b_(b), ctx_(ctx), holder_(holder) {}

  // Works in three steps: split off "#Type", find the object, then choose what on that object to
  // return. Failures in the object and component steps return null with `error` filled in, which
  // SetField puts behind the field's location.
  Object* Resolve(std::string_view path, const std::type_info& want, std::string& error) override {
    std::string_view comp;
    if (size_t hash = path.find('#'); hash != std::string_view::npos) {
      comp = path.substr(hash + 1);
      path = path.substr(0, hash);
    }
    // A colon marks an asset unless the text starts with "/" or has a "#Type" part, so object
    // names with a colon stay reachable that way. Finding a colon also proves the path isn't
    // empty, which path[0] relies on.
    if (size_t colon = path.find(':');
        colon != std::string_view::npos && comp.empty() && path[0] != '/')
      return b_.world_.scenes().ResolveAsset(path, error);
    GameObject* go = nullptr;
    if (!path.empty() && path[0] == '/') {
      std::string_view rest = path.substr(1);
      // For "/Root/Arm/Hand", `rest` is "Root/Arm/Hand", `slash` is 4, `first` is "Root" and
      // "Arm/Hand" is left for Find. Without a second slash, substr takes the whole rest and the
      // root itself is the result.
      size_t slash = rest.find('/');
      std::string_view first = rest.substr(0, slash);
      // The file's own roots are searched first, so they win over objects of the same name already
      // in the world. Among equal names the earliest built is taken.
      for (auto& [name, root] : b_.contexts_[ctx_].roots)
        if (name == first) {
          go = root;
          break;
        }
      if (!go) {
        // Objects already in the world (kept across scene loads) can be named too.
        for (GameObject* r : b_.world_.RootsOfLoadedScenes())
          if (r->name() == first) {
            go = r;
            break;
          }
      }
      if (go && slash != std::string_view::npos) {
        Transform* t = go->transform().Find(rest.substr(slash + 1));
        go = t ? &t->gameObject() : nullptr;
      }
    } else {
      // The path is empty for "#Type", which then means a component on the holder itself.
      Transform* t = holder_.transform().Find(path);
      go = t ? &t->gameObject() : nullptr;
    }
    if (!go) {
      error = "reference \"" + std::string(path) + "\" resolves to nothing";
      return nullptr;
    }
    if (!comp.empty()) {
      const TypeInfoBase* type = Registry::Get().Find(comp);
      if (!type) {
        error = "reference names an unknown type \"" + std::string(comp) + "\"";
        return nullptr;
      }
      Component* c = FindComponentOf(*go, *type);
      if (!c) error = "\"" + go->path() + "\" has no " + std::string(comp);
      return c;
    }
    // Without "#Type" the field's C++ type decides: an object field takes the object, a component
    // field looks for a fitting component on it.
    if (want == typeid(GameObject) || want == typeid(Object)) return go;
    if (const TypeInfoBase* type = Registry::Get().Find(want)) {
      Component* c = FindComponentOf(*go, *type);
      if (!c) error = "\"" + go->path() + "\" has no " + type->name();
      return c;
    }
    for (const auto& c : go->components()) {
      // For a wanted type that isn't registered there is no type info to ask, so the dynamic types
      // are compared. This is an exact match: a component of a derived class doesn't count.
      const Component& held = *c;
      if (typeid(held) == want) return c.get();
    }
    error = "\"" + go->path() + "\" holds nothing of the wanted type";
    return nullptr;
  }

 private:
  SceneBuilder& b_;
  size_t ctx_;
  GameObject& holder_;
};

// Builds the location that starts the error messages, for example "a.json: /Root/Arm#Light.range".
// Component and field are left out when empty, and an empty path reads "/".
std::string SceneBuilder::Where(size_t ctx, const std::string& path, const std::string& component,
                                const std::string& field) const {
  std::string w = contexts_[ctx].file + ": " + (path.empty() ? "/" : path);
  if (!component.empty()) w += "#" + component;
  if (!field.empty()) w += "." + field;
  return w;
}

Status SceneBuilder::BuildRoots(const Value& objects, const std::string& file,
                                std::vector<GameObject*>& roots) {
  contexts_.push_back({file, {}});
  // Contexts are passed around by index, which stays valid while nested prefabs add more of them.
  size_t ctx = contexts_.size() - 1;
  if (!objects.is_array()) return Status::Error(file + ": \"objects\" must be an array");
  for (const Value& o : objects) {
    GameObject* go = nullptr;
    std::vector<std::string> stack;
    Status s = BuildObject(o, nullptr, ctx, "", go, stack);
    if (go) {
      // Recorded before the status is looked at: a root whose building failed halfway still exists
      // in the world, and Discard finds it through all_roots_.
      all_roots_.push_back(go);
      roots.push_back(go);
    }
    if (!s) return s;
  }
  return {};
}

Status SceneBuilder::BuildPrefab(const Value& doc, const std::string& file, GameObject*& root) {
  contexts_.push_back({file, {}});
  std::vector<std::string> stack;
  Status s = BuildObject(doc, nullptr, contexts_.size() - 1, "", root, stack);
  if (root) all_roots_.push_back(root);
  return s;
}

// Builds one object with everything below it. `out` is set as soon as the object exists, even if a
// later step fails, so that the caller can record it for Discard. Children need no such record, as
// they hang under a parent that has one.
Status SceneBuilder::BuildObject(const Value& o, Transform* parent, size_t ctx,
                                 const std::string& parent_path, GameObject*& out,
                                 std::vector<std::string>& prefab_stack) {
  out = nullptr;
  if (!o.is_object())
    return Status::Error(Where(ctx, parent_path + "/?") + ": an object must be a JSON object");
  // Counts real ancestors in the world, so levels added by enclosing prefabs count too. An object
  // with 99 ancestors is built; one with 100 is refused.
  int depth = 0;
  for (Transform* t = parent; t; t = t->parent()) ++depth;
  if (depth >= kMaxObjectDepth)
    return Status::Error(Where(ctx, parent_path) + ": objects nested deeper than " +
                         std::to_string(kMaxObjectDepth) + " levels");
  std::string name =
      o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
  // "?" stands for the missing name in messages. A prefab instance may leave its name out, and its
  // path is then made again from the prefab's own name.
  std::string path = parent_path + "/" + (name.empty() ? "?" : name);
  for (auto it = o.begin(); it != o.end(); ++it)
    if (!KnownObjectKey(it.key()))
      return Status::Error(Where(ctx, path) + ": unknown key \"" + it.key() + "\"");

  if (o.contains("prefab")) {
    if (!o["prefab"].is_string())
      return Status::Error(Where(ctx, path) + ": \"prefab\" must be a name");
    std::string prefab = o["prefab"].get<std::string>();
    // The stack holds the prefabs being built right now, not all those used so far, so two
    // instances side by side are fine. If A contains B and B contains A, the message ends in "A ->
    // B -> A". The depth limit wouldn't stop a prefab that is directly an instance of itself, as
    // that adds no level.
    if (std::find(prefab_stack.begin(), prefab_stack.end(), prefab) != prefab_stack.end()) {
      std::string chain;
      for (auto& p : prefab_stack) chain += p + " -> ";
      return Status::Error(Where(ctx, path) +
                           ": prefabs instantiate each other in a cycle: " + chain + prefab);
    }
    std::string file;
    auto doc = std::make_unique<Value>();
    if (Status r = world_.scenes().ReadPrefabDocument(prefab, *doc, file); !r)
      return Status::Error(Where(ctx, path) + ": " + r.message);
    // The reference is taken before the move and stays good after it: moving the unique_ptr leaves
    // the Value where it is. The document has to be kept because queued fields and overrides point
    // into it.
    const Value& pdoc = *doc;
    documents_.push_back(std::move(doc));
    // Each instance gets its own context, so two instances of one prefab don't share a list of
    // roots.
    contexts_.push_back({file, {}});
    size_t pctx = contexts_.size() - 1;
    prefab_stack.push_back(prefab);
    GameObject* root = nullptr;
    // The path starts over at "" because messages about this part name the prefab's file, while
    // `parent` puts the instance in its real place in the tree.
    Status s = BuildObject(pdoc, parent, pctx, "", root, prefab_stack);
    prefab_stack.pop_back();
    if (!root) return s;
    // Handed out before the status is checked, so a half-built instance can still be discarded.
    out = root;
    if (!s) return s;
    if (!name.empty()) root->set_name(name);
    path = parent_path + "/" + root->name();
    // Entered under the final name, after any renaming, so this file's "/Name" paths use the name
    // the instance ends up with.
    if (parent_path.empty()) contexts_[ctx].roots.emplace_back(root->name(), root);
    // Runs after the prefab has placed itself: keys written on the instance replace the prefab's
    // values, and absent ones leave them alone.
    if (Status p = Place(*root, o, ctx, path); !p) return p;
    if (o.contains("overrides")) {
      const Value& ov = o["overrides"];
      if (!ov.is_object())
        return Status::Error(Where(ctx, path) + ": \"overrides\" must be an object");
      // Overrides are queued because the prefab's own fields are still waiting in pending_. Those
      // of a nested instance were queued while the prefab was built above, so the outer ones come
      // later and win on the same field.
      for (auto it = ov.begin(); it != ov.end(); ++it)
        overrides_.push_back({root, it.key(), &it.value(), ctx, path});
    }
    if (o.contains("children")) {
      for (const Value& c : o["children"]) {
        GameObject* child = nullptr;
        // These children are added beside the prefab's own. They are written in the outer file, so
        // they use its context and path.
        if (Status cs = BuildObject(c, &root->transform(), ctx, path, child, prefab_stack); !cs)
          return cs;
      }
    }
    return {};
  }

  if (name.empty()) return Status::Error(Where(ctx, path) + ": an object needs a \"name\"");
  GameObject* go = world_.NewObject(name, parent, false);
  out = go;
  if (!parent) {
    // Only the file's own roots are named by "/Name" paths.
    if (parent_path.empty()) contexts_[ctx].roots.emplace_back(name, go);
  }
  if (Status p = Place(*go, o, ctx, path); !p) return p;
  if (o.contains("components")) {
    const Value& comps = o["components"];
    if (!comps.is_array())
      return Status::Error(Where(ctx, path) + ": \"components\" must be an array");
    for (const Value& c : comps) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        return Status::Error(Where(ctx, path) + ": a component needs a \"type\"");
      std::string type_name = c["type"].get<std::string>();
      const TypeInfoBase* type = Registry::Get().Find(type_name);
      if (!type) return Status::Error(Where(ctx, path, type_name) + ": unknown component type");
      Component* comp = nullptr;
      // An object already has its Transform, so this entry sets fields on that one and adds
      // nothing.
      if (type_name == "Transform") {
        comp = &go->transform();
      } else {
        if (!type->creatable())
          return Status::Error(Where(ctx, path, type_name) + ": this type cannot be added");
        comp = go->AddComponent(*type);
        if (!comp)
          return Status::Error(Where(ctx, path, type_name) + ": cannot be added to this object");
      }
      // Fields wait for ApplyFields, since they may refer to objects not built yet.
      pending_.push_back({comp, go, &c, ctx, path});
    }
  }
  if (o.contains("children")) {
    const Value& kids = o["children"];
    if (!kids.is_array())
      return Status::Error(Where(ctx, path) + ": \"children\" must be an array");
    for (const Value& c : kids) {
      GameObject* child = nullptr;
      if (Status s = BuildObject(c, &go->transform(), ctx, path, child, prefab_stack); !s) return s;
    }
  }
  return {};
}

// Writes just the keys that are present, which lets it serve both new objects and prefab
// instances. The codecs get a resolver that resolves nothing, as vectors and rotations hold no
// references.
Status SceneBuilder::Place(GameObject& go, const Value& o, size_t ctx, const std::string& path) {
  detail::NullResolve none;
  if (o.contains("tag")) {
    if (!o["tag"].is_string()) return Status::Error(Where(ctx, path) + ".tag: expected a string");
    go.set_tag(o["tag"].get<std::string>());
  }
  if (o.contains("layer")) {
    const Value& l = o["layer"];
    // Stays -1 when the value is neither a string nor an integer, so the range test below also
    // catches wrong types: 2.5 is refused just like 32.
    int layer = -1;
    if (l.is_string())
      layer = LayerMask::NameToLayer(l.get<std::string>());
    else if (l.is_number_integer())
      layer = l.get<int>();
    if (layer < 0 || layer > 31)
      return Status::Error(Where(ctx, path) + ".layer: unknown layer " + JsonPreview(l));
    go.set_layer(layer);
  }
  if (o.contains("active")) {
    if (!o["active"].is_boolean())
      return Status::Error(Where(ctx, path) + ".active: expected a bool");
    go.SetActive(o["active"].get<bool>());
  }
  Transform& t = go.transform();
  if (o.contains("position")) {
    Vector3 p;
    if (Status s = Codec<Vector3>::Read(o["position"], p, none); !s)
      return Status::Error(Where(ctx, path) + ".position: " + s.message);
    t.set_localPosition(p);
  }
  if (o.contains("rotation")) {
    Quaternion q;
    if (Status s = Codec<Quaternion>::Read(o["rotation"], q, none); !s)
      return Status::Error(Where(ctx, path) + ".rotation: " + s.message);
    t.set_localRotation(q);
  }
  if (o.contains("scale")) {
    Vector3 sc;
    if (Status s = Codec<Vector3>::Read(o["scale"], sc, none); !s)
      return Status::Error(Where(ctx, path) + ".scale: " + s.message);
    t.set_localScale(sc);
  }
  return {};
}

// Component entries and overrides both come through here, so unknown and read-only fields are
// refused in either. `ctx` is the file the value was written in: an override in a scene finds
// "/Name" among the scene's roots, not the prefab's, while relative paths start from the
// component's object.
Status SceneBuilder::SetField(Component& c, const std::string& field, const Value& v, size_t ctx,
                              const std::string& path) {
  const TypeInfoBase& type = c.type();
  const FieldInfo* f = type.FindField(field);
  if (!f) return Status::Error(Where(ctx, path, type.name(), field) + ": unknown field");
  if ((f->flags & ReadOnly))
    return Status::Error(Where(ctx, path, type.name(), field) + ": read-only field");
  BuilderResolve resolve(*this, ctx, c.gameObject());
  Status s = f->read(static_cast<Component*>(&c), v, resolve);
  if (!s) return Status::Error(Where(ctx, path, type.name(), field) + ": " + s.message);
  return {};
}

// Runs once all objects are built, in a fixed order: component fields, then overrides, then the
// check for required references. It stops at the first error, leaving earlier values written.
Status SceneBuilder::ApplyFields() {
  for (const Pending& p : pending_) {
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      // "type" chose the component in BuildObject and isn't one of its fields.
      if (it.key() == "type") continue;
      if (Status s = SetField(*p.component, it.key(), it.value(), p.context, p.objectPath); !s)
        return s;
    }
  }
  for (const Override& o : overrides_) {
    // "Child/Path#Type.field", the path relative to the instance ("" for the instance itself).
    size_t hash = o.key.find('#');
    // In "Arm/Hand#Light.range" the hash is at 8 and the dot at 14, giving "Arm/Hand", "Light" (14
    // - 8 - 1 = 5 characters) and "range". The search for the dot starts at the hash, so dots in
    // object names do no harm.
    size_t dot = hash == std::string::npos ? std::string::npos : o.key.find('.', hash);
    if (hash == std::string::npos || dot == std::string::npos)
      return Status::Error(Where(o.context, o.objectPath) + ": override \"" + o.key +
                           "\" must read \"path#Type.field\"");
    std::string rel = o.key.substr(0, hash);
    std::string type_name = o.key.substr(hash + 1, dot - hash - 1);
    std::string field = o.key.substr(dot + 1);
    Transform* t = o.object->transform().Find(rel);
    if (!t)
      return Status::Error(Where(o.context, o.objectPath + "/" + rel) +
                           ": no such object in the instance");
    const TypeInfoBase* type = Registry::Get().Find(type_name);
    if (!type)
      return Status::Error(Where(o.context, t->gameObject().path(), type_name) +
                           ": unknown component type");
    Component* c = FindComponentOf(t->gameObject(), *type);
    if (!c)
      return Status::Error(Where(o.context, t->gameObject().path(), type_name) +
                           ": the object has no such component");
    if (Status s = SetField(*c, field, *o.value, o.context, t->gameObject().path()); !s) return s;
  }
  // Required references, checked once here so that components never have to.
  for (const Pending& p : pending_) {
    Component* c = p.component;
    // Checked after the overrides, because one of them may fill a reference the prefab left empty,
    // or empty one that was set.
    std::string missing = MissingRequired(c->type(), c);
    if (!missing.empty())
      return Status::Error(Where(p.context, p.objectPath, c->type().name(), missing) +
                           ": required reference is empty");
  }
  return {};
}

// Destroys the roots, last built first. The queues are emptied with them because their entries
// point at the destroyed objects and components.
void SceneBuilder::Discard() {
  for (auto it = all_roots_.rbegin(); it != all_roots_.rend(); ++it) world_.DestroyImmediate(*it);
  all_roots_.clear();
  pending_.clear();
  overrides_.clear();
}

}  // namespace engine
