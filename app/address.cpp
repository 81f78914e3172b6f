/*
 * Turns a textual script address into a live target in the engine's world, then reads, writes or
 * calls that target. Address::Parse settles the syntax without touching the world;
 * Resolver::Resolve finds the root and walks the members one by one, replacing the current target
 * at each step. Read, Write and Call then switch on the kind of target the walk ended on. A part
 * of a plain value carries a closure that rebuilds the whole value around it, so writes travel
 * outwards to the owning field. Failures come back as text: through `error` with an empty result,
 * or as a non-empty string from Write and Call.
 */
#include "app/address.h"

#include <charconv>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/scene/scene_manager.h"

namespace app {

namespace {

// Empty input yields no members and no error, while an empty name between or after dots fails:
// "pos.x" gives {"pos", "x"}, "pos." gives an error. The returned vector is empty in both the
// empty and the failed case, so a caller has to look at `error` to tell them apart.
std::vector<std::string> SplitMembers(std::string_view s, std::string& error) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  size_t start = 0;
  while (true) {
    size_t dot = s.find('.', start);
    std::string_view part =
        s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty()) {
      error = "empty name after \".\"";
      return {};
    }
    out.emplace_back(part);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return out;
}

// The whole string has to be an unsigned decimal number. from_chars stops at the first character
// it cannot use, so "1a" is refused by the end-pointer test; an empty string, "-1" and a number
// too big for size_t are refused through `ec`.
std::optional<size_t> ParseIndex(std::string_view s) {
  size_t i = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return i;
}

std::string Quote(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// A field's values never hold script references, so reading them back needs no resolution.
struct NoResolve final : engine::ResolveContext {
  engine::Object* Resolve(std::string_view path, const std::type_info&,
                          std::string& error) override {
    error = "cannot resolve " + Quote(path) + " here";
    return nullptr;
  }
};

// `o` must not be null, since the last branch dereferences it. A component also records its owning
// object, so later steps have both. An asset becomes a value without `write_back`, which leaves it
// readable but not settable.
Target FromObject(engine::Object* o) {
  Target t;
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) {
    t.kind = Target::Kind::Object;
    t.object = go;
  } else if (auto* c = dynamic_cast<engine::Component*>(o)) {
    t.kind = Target::Kind::Component;
    t.component = c;
    t.object = &c->gameObject();
  } else {
    t.kind = Target::Kind::Value;  // an asset: its "kind:name"
    t.value = o->name();
  }
  return t;
}

// A part of a value, writable through the whole when `whole_writer` is set.
Target ValuePart(const Value& whole, const std::string& member,
                 std::function<std::string(const Value&)> whole_writer, std::string& error) {
  // ValueMember decides which names are valid, so reading and writing a part accept the same
  // spelling. On failure the returned target is a default one and only `error` tells the caller.
  auto part = ValueMember(whole, member);
  if (!part) {
    error = "has no part " + Quote(member);
    return {};
  }
  Target t;
  t.kind = Target::Kind::Value;
  t.value = *part;
  // Magnitude and length are computed from the value, so there is no element to put a new one
  // into. An empty `whole_writer` makes the part read-only too, and that carries down to parts of
  // this part.
  bool writable = whole_writer && member != "magnitude" && member != "length" &&
                  (whole.is_array() || whole.is_object());
  if (writable) {
    std::string key = member;
    // The closure keeps a copy of the whole value as it was at resolve time. Setting ".y" to 9 on
    // [1, 2, 3] sends [1, 9, 3] to `whole_writer`, so x and z go back as they were read, even if
    // the field has changed since. For nested parts `whole_writer` is the outer part's own
    // closure, and the chain ends at the field or static.
    t.write_back = [whole, key, whole_writer](const Value& v) -> std::string {
      Value copy = whole;
      static constexpr const char* kAxes = "xyzw";
      if (copy.is_array()) {
        size_t i;
        // An axis letter maps to its position in "xyzw", so "z" is 2. Any other key reaching this
        // point was accepted by ValueMember as an index, which is why the result of ParseIndex is
        // dereferenced without a test.
        if (key.size() == 1 && std::string_view(kAxes).find(key[0]) != std::string_view::npos)
          i = std::string_view(kAxes).find(key[0]);
        else
          i = *ParseIndex(key);
        copy[i] = v;
      } else {
        copy[key] = v;
      }
      return whole_writer(copy);
    };
  }
  return t;
}

}  // namespace

std::optional<Value> ValueMember(const Value& v, std::string_view m) {
  if (v.is_array()) {
    // An empty array must not count as numeric, although the loop below would find no element
    // against it.
    bool numeric = !v.empty();
    for (const auto& e : v) numeric = numeric && e.is_number();
    if (m == "length") return Value(v.size());
    // Only arrays of two to four numbers are treated as vectors. [3, 4] has a magnitude of 5 and
    // parts x and y, while asking it for "z" finds nothing.
    if (numeric && v.size() >= 2 && v.size() <= 4) {
      static constexpr std::string_view kAxes = "xyzw";
      if (m.size() == 1 && kAxes.find(m[0]) != std::string_view::npos) {
        size_t i = kAxes.find(m[0]);
        if (i < v.size()) return v[i];
        return std::nullopt;
      }
      if (m == "magnitude") {
        double sum = 0;
        for (const auto& e : v) sum += e.get<double>() * e.get<double>();
        return Value(std::sqrt(sum));
      }
    }
    // Plain indices work on arrays of every size and content, vectors included, so ".1" and ".y"
    // name the same element of a position.
    if (auto i = ParseIndex(m); i && *i < v.size()) return v[*i];
    return std::nullopt;
  }
  // This counts the bytes of the string, so a character outside ASCII adds more than one in UTF-8.
  if (v.is_string() && m == "length") return Value(v.get<std::string>().size());
  if (v.is_object() && v.contains(std::string(m))) return v[std::string(m)];
  return std::nullopt;
}

// `out` is cleared first and keeps the original text even when parsing fails. Fields filled before
// an error stay filled, so `out` is only meaningful when the status is ok.
engine::Status Address::Parse(std::string_view text, Address& out) {
  out = Address{};
  out.text = std::string(text);
  std::string error;
  // SplitMembers accepts an empty string as "no members", but here a dot has already been
  // consumed. The test therefore catches a trailing dot, as in "time.time.".
  auto rest_members = [&](std::string_view rest) -> engine::Status {
    if (rest.empty()) return engine::Status::Error("empty name after \".\"");
    out.members = SplitMembers(rest, error);
    return error.empty() ? engine::Status::Ok() : engine::Status::Error(error);
  };
  if (text.starts_with("static:")) {
    out.root = Root::Static;
    std::string_view r = text.substr(7);
    size_t dot = r.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 >= r.size())
      return engine::Status::Error("a static address is \"static:Type.field\"");
    // The first dot belongs to the static's own name, so the members start after the second:
    // "static:Gun.count.x" gives the object "Gun.count" and the member "x".
    size_t end = r.find('.', dot + 1);
    out.object = std::string(r.substr(0, end));
    return end == std::string_view::npos ? engine::Status::Ok() : rest_members(r.substr(end + 1));
  }
  if (text.starts_with("time.")) {
    out.root = Root::Time;
    std::string_view r = text.substr(5);
    size_t end = r.find('.');
    out.object = std::string(r.substr(0, end));
    static const char* kFields[] = {"timeScale",     "time",      "unscaledTime",
                                    "frameCount",    "deltaTime", "unscaledDeltaTime",
                                    "fixedDeltaTime"};
    // Checking the clock field here means that the later steps can rely on `name` being one of
    // these seven; Read returns fixedDeltaTime for whatever its earlier tests did not match.
    bool known = false;
    for (const char* f : kFields) known = known || out.object == f;
    if (!known) return engine::Status::Error("unknown clock field " + Quote(out.object));
    return end == std::string_view::npos ? engine::Status::Ok() : rest_members(r.substr(end + 1));
  }
  size_t start;
  if (text.starts_with("tag:")) {
    out.root = Root::Tag;
    start = 4;
  } else if (text.starts_with("name:")) {
    out.root = Root::Name;
    start = 5;
  } else if (text.starts_with("/")) {
    out.root = Root::Path;
    start = 0;
  } else {
    return engine::Status::Error(
        "an address starts with \"/\", \"tag:\", \"name:\", \"static:\" or \"time.\"");
  }
  // A "#" takes precedence over dots, so an object whose own name contains a dot can be addressed
  // through a component: "/Gun.v2#Rifle.ammo" names the object "/Gun.v2".
  size_t hash = text.find('#', start);
  size_t object_end;
  if (hash != std::string_view::npos) {
    object_end = hash;
  } else {
    // Searching from the last slash lets parent names contain dots. In "/A.1/B.name" the last
    // slash is at 4 and the next dot at 6, giving the object "/A.1/B" and the member "name".
    size_t slash = text.rfind('/');
    size_t from = slash == std::string_view::npos || slash < start ? start : slash;
    object_end = text.find('.', from);
  }
  out.object = std::string(text.substr(
      start, object_end == std::string_view::npos ? std::string_view::npos : object_end - start));
  if (out.object.empty() || out.object == "/")
    return engine::Status::Error("the address names no object");
  if (out.root == Root::Path && out.object.find("//") != std::string::npos)
    return engine::Status::Error("empty object name in the path");
  if (object_end == std::string_view::npos) return engine::Status::Ok();
  // `object_end` is the position of a "#" or a dot, so `rest` holds at least that character and
  // rest[0] is valid.
  std::string_view rest = text.substr(object_end);
  if (rest[0] == '#') {
    size_t dot = rest.find('.');
    out.component = std::string(
        rest.substr(1, dot == std::string_view::npos ? std::string_view::npos : dot - 1));
    if (out.component.empty()) return engine::Status::Error("empty component type after \"#\"");
    if (dot == std::string_view::npos) return engine::Status::Ok();
    return rest_members(rest.substr(dot + 1));
  }
  return rest_members(rest.substr(1));
}

// Handles the tag, name and path roots; Resolve deals with statics and the clock before it gets
// here. Returns null with `error` set when nothing matches.
engine::GameObject* Resolver::FindObject(const Address& a, std::string& error) const {
  engine::World& w = *world_;
  switch (a.root) {
    case Address::Root::Tag: {
      auto* go = w.FindWithTag(a.object);
      if (!go) error = "no active object with tag " + Quote(a.object);
      return go;
    }
    case Address::Root::Name: {
      auto* go = w.FindAnyNamed(a.object);
      if (!go) error = "no object named " + Quote(a.object);
      return go;
    }
    default:
      break;
  }
  std::string_view p = a.object;
  if (p.starts_with("/")) p.remove_prefix(1);
  size_t slash = p.find('/');
  std::string_view root_name = p.substr(0, slash);
  engine::GameObject* root = nullptr;
  // Roots of loaded scenes are tried before the list from Roots(-1), so they win when both have
  // the name. Among equal names the first one found is final: if the child is missing below it, no
  // other root is tried.
  for (auto* r : w.RootsOfLoadedScenes())
    if (r->name() == root_name) {
      root = r;
      break;
    }
  if (!root)
    for (auto* r : w.Roots(-1))
      if (r->name() == root_name) {
        root = r;
        break;
      }
  if (!root) {
    error = "no root object " + Quote(root_name);
    return nullptr;
  }
  if (slash == std::string_view::npos) return root;
  // Everything after the root name goes to Transform::Find in one piece: "/A/B/C" looks for "B/C"
  // below the root "A".
  std::string_view child = p.substr(slash + 1);
  engine::Transform* t = root->transform().Find(child);
  if (!t) {
    error = "no child " + Quote(child) + " under /" + std::string(root_name);
    return nullptr;
  }
  return &t->gameObject();
}

std::optional<Target> Resolver::Resolve(std::string_view text, std::string& error) const {
  Address a;
  if (engine::Status s = Address::Parse(text, a); !s.ok()) {
    error = s.message;
    return std::nullopt;
  }
  return Resolve(a, error);
}

// Works in two phases: the root and optional component give the first `cur`, then each member
// moves `cur` one step on. With no members the root target itself is the result.
std::optional<Target> Resolver::Resolve(const Address& a, std::string& error) const {
  Target cur;
  size_t first_member = 0;
  if (a.root == Address::Root::Static) {
    const engine::StaticField* f = engine::Statics::Find(a.object);
    if (!f) {
      error = "no static field " + Quote(a.object);
      return std::nullopt;
    }
    cur.kind = Target::Kind::Static;
    cur.static_field = f;
    cur.name = a.object;
  } else if (a.root == Address::Root::Time) {
    cur.kind = Target::Kind::Time;
    cur.name = a.object;
  } else {
    engine::GameObject* go = FindObject(a, error);
    if (!go) return std::nullopt;
    cur.kind = Target::Kind::Object;
    cur.object = go;
    if (!a.component.empty()) {
      engine::Component* c = go->GetComponent(a.component);
      if (!c) {
        // The registry lookup only chooses the message, telling a misspelt type from a real type
        // that this object lacks.
        error = (engine::Registry::Get().Find(a.component)
                     ? "object " + go->path() + " has no component "
                     : "unknown component type ") +
                Quote(a.component);
        return std::nullopt;
      }
      cur.kind = Target::Kind::Component;
      cur.component = c;
    }
  }

  std::string where = a.members.empty() ? a.text : "";
  // Each pass either consumes a member by filling `next`, or replaces `cur` and runs the same
  // member again. For "/P#Ctl.guns.0.ammo", where guns is a list of records, `cur` goes from
  // component to field, to record, to field.
  for (size_t i = first_member; i < a.members.size(); ++i) {
    const std::string& m = a.members[i];
    std::string err;
    Target next;
    switch (cur.kind) {
      case Target::Kind::Object: {
        if (m == "activeSelf" || m == "activeInHierarchy" || m == "name" || m == "tag" ||
            m == "layer") {
          next.kind = Target::Kind::ObjectProp;
          next.object = cur.object;
          next.name = m;
        } else if (m == "transform") {
          next = FromObject(&cur.object->transform());
        } else {
          err = "object " + cur.object->path() + " has no property " + Quote(m) +
                " (a component's field needs \"#Type\")";
        }
        break;
      }
      case Target::Kind::Component:
      case Target::Kind::Record: {
        // Components and records share the lookup because both have a type description and an
        // address that the field accessors take as `holder`. A record passes on the component and
        // object it was reached through.
        const engine::TypeDesc& desc =
            cur.kind == Target::Kind::Component
                ? static_cast<const engine::TypeDesc&>(cur.component->type())
                : *cur.record;
        void* holder =
            cur.kind == Target::Kind::Component ? static_cast<void*>(cur.component) : cur.holder;
        // Fields are looked up before operations, and both before the built-in "gameObject" and
        // "transform", so a component's own field with such a name hides the built-in one.
        if (const engine::FieldInfo* f = desc.FindField(m)) {
          next.kind = Target::Kind::Field;
          next.holder = holder;
          next.field = f;
          next.component = cur.component;
          next.object = cur.object;
        } else if (const engine::OpInfo* op = desc.FindOp(m)) {
          next.kind = Target::Kind::Op;
          next.holder = holder;
          next.op = op;
          next.component = cur.component;
          next.object = cur.object;
          if (i + 1 < a.members.size()) err = Quote(m) + " is an operation and has no parts";
        } else if (cur.kind == Target::Kind::Component && m == "gameObject") {
          next = FromObject(&cur.component->gameObject());
        } else if (cur.kind == Target::Kind::Component && m == "transform") {
          next = FromObject(&cur.component->transform());
        } else {
          err = desc.name() + " has no field or operation " + Quote(m);
        }
        break;
      }
      case Target::Kind::Field: {
        const engine::FieldInfo& f = *cur.field;
        void* holder = cur.holder;
        if (f.isList) {
          // The accessors are named from the side of the serialized value: `write` produces a
          // Value from the field and `read` loads one into it. Without a `size` accessor the whole
          // list has to be produced just to count it.
          size_t n = f.size ? f.size(holder) : f.write(holder).size();
          if (m == "length") {
            next.kind = Target::Kind::Value;
            next.value = n;
            break;
          }
          auto idx = ParseIndex(m);
          if (!idx) {
            err = "field " + Quote(f.name) + " is a list: expected an index or \"length\", got " +
                  Quote(m);
            break;
          }
          if (*idx >= n) {
            err = "index " + m + " is out of range of " + Quote(f.name) + " (length " +
                  std::to_string(n) + ")";
            break;
          }
          if (f.isReference) {
            engine::Object* o = f.referenced(holder, *idx);
            if (!o)
              err = "element " + m + " of " + Quote(f.name) + " holds no reference";
            else
              next = FromObject(o);
          } else if (f.record && f.element) {
            // The target points at the element itself inside the list, so a later write to one of
            // its fields goes straight there instead of through a copy of the list.
            next.kind = Target::Kind::Record;
            next.holder = f.element(holder, *idx);
            next.record = f.record;
            next.component = cur.component;
            next.object = cur.object;
          } else {
            const engine::FieldInfo* fp = &f;
            // An element of a plain list has no address of its own to write to; the closure loads
            // the whole list back with that one element replaced.
            next = ValuePart(
                f.write(holder), m,
                [fp, holder](const Value& whole) -> std::string {
                  NoResolve none;
                  engine::Status s = fp->read(holder, whole, none);
                  return s ? "" : s.message;
                },
                err);
          }
        } else if (f.isReference) {
          engine::Object* o = f.referenced(holder, 0);
          if (!o)
            err = "field " + Quote(f.name) + " holds no reference";
          else {
            next = FromObject(o);
            // the address continues with the referenced object: re-run this member on it
            cur = next;
            // Cancels the loop's increment so that the same member is looked up on the referenced
            // object. This cannot repeat endlessly: an object, component or asset value either
            // consumes the member or reports an error.
            --i;
            continue;
          }
        } else if (f.record && f.element) {
          // A single record adds no step to the address, so it is entered here and the member is
          // retried on it. An address that ends at such a field stays a field target and is read
          // and written as a whole.
          Target rec;
          rec.kind = Target::Kind::Record;
          rec.holder = f.element(holder, 0);
          rec.record = f.record;
          rec.component = cur.component;
          rec.object = cur.object;
          cur = rec;
          --i;
          continue;
        } else {
          const engine::FieldInfo* fp = &f;
          std::function<std::string(const Value&)> writer;
          // For a read-only field the writer stays empty, ValuePart then creates no `write_back`,
          // and Write refuses the part.
          if (!(f.flags & engine::ReadOnly))
            writer = [fp, holder](const Value& whole) -> std::string {
              NoResolve none;
              engine::Status s = fp->read(holder, whole, none);
              return s ? "" : s.message;
            };
          next = ValuePart(f.write(holder), m, writer, err);
        }
        break;
      }
      case Target::Kind::Static: {
        const engine::StaticField* sf = cur.static_field;
        if (sf->referenced) {
          engine::Object* o = sf->referenced();
          if (!o) {
            err = "static " + Quote(cur.name) + " holds no reference";
          } else {
            cur = FromObject(o);
            // With a static as the root `i` can be 0 here. The unsigned decrement wraps and the
            // loop's increment brings it back to 0, so the first member is retried on the
            // referenced object.
            --i;
            continue;
          }
        } else {
          next = ValuePart(
              sf->get(), m,
              [sf](const Value& whole) -> std::string {
                engine::Status s = sf->set(whole);
                return s ? "" : s.message;
              },
              err);
        }
        break;
      }
      case Target::Kind::ObjectProp:
      case Target::Kind::Time:
      case Target::Kind::Value: {
        std::string read_error;
        // Properties and clock fields have no `write_back`, so their parts, such as the length of
        // a name, can only be read. A value that has one passes it on, which links nested parts to
        // the field they came from.
        auto v = Read(cur, read_error);
        if (!v)
          err = read_error;
        else
          next = ValuePart(*v, m, cur.write_back, err);
        break;
      }
      case Target::Kind::Op:
        err = "an operation has no parts";
        break;
    }
    // A non-empty `err` is the sole sign of failure in the switch above; `next` must not be used
    // in that case. The message quotes the full address and the member at which the walk stopped.
    if (!err.empty()) {
      std::string prefix = a.text;
      error = "\"" + a.text + "\": at \"" + m + "\": " + err;
      return std::nullopt;
    }
    cur = std::move(next);
  }
  return cur;
}

std::optional<Value> Resolver::Read(const Target& t, std::string& error) const {
  switch (t.kind) {
    case Target::Kind::Object:
      return Value(t.object->path());
    case Target::Kind::Component:
      return Value(engine::ReferencePath(t.component));
    case Target::Kind::Field:
      return t.field->write(t.holder);
    case Target::Kind::Record:
      return engine::WriteRecord(*t.record, t.holder);
    case Target::Kind::Op:
      error = "\"" + t.op->name + "\" is an operation, not a value";
      return std::nullopt;
    case Target::Kind::Value:
      return t.value;
    case Target::Kind::Static:
      return t.static_field->get();
    case Target::Kind::ObjectProp: {
      const engine::GameObject& go = *t.object;
      if (t.name == "activeSelf") return Value(go.activeSelf());
      if (t.name == "activeInHierarchy") return Value(go.activeInHierarchy());
      if (t.name == "name") return Value(go.name());
      if (t.name == "tag") return Value(go.tag());
      // Resolve creates property targets for five names only, so what is left here is "layer".
      return Value(go.layer());
    }
    case Target::Kind::Time: {
      const engine::Time& tm = world_->time;
      if (t.name == "timeScale") return Value(tm.timeScale);
      if (t.name == "time") return Value(tm.time);
      if (t.name == "unscaledTime") return Value(tm.unscaledTime);
      if (t.name == "frameCount") return Value(tm.frameCount);
      if (t.name == "deltaTime") return Value(tm.deltaTime);
      if (t.name == "unscaledDeltaTime") return Value(tm.unscaledDeltaTime);
      return Value(tm.fixedDeltaTime);
    }
  }
  return std::nullopt;
}

std::optional<Value> Resolver::Read(std::string_view address, std::string& error) const {
  auto t = Resolve(address, error);
  if (!t) return std::nullopt;
  return Read(*t, error);
}

// Returns an empty string on success and the reason otherwise. Objects, components, records and
// operations fall to the default branch, since none of them is a single settable value.
std::string Resolver::Write(const Target& t, const Value& v) {
  switch (t.kind) {
    case Target::Kind::Field: {
      if (t.field->flags & engine::ReadOnly) return "field \"" + t.field->name + "\" is read-only";
      // This context lets a reference field be set with an address or an asset name. The closures
      // that write parts of a value use NoResolve instead, which rejects every path.
      ScriptResolveContext ctx(*this);
      engine::Status s = t.field->read(t.holder, v, ctx);
      return s ? "" : "field \"" + t.field->name + "\": " + s.message;
    }
    case Target::Kind::Static: {
      engine::Status s = t.static_field->set(v);
      return s ? "" : "static \"" + t.name + "\": " + s.message;
    }
    case Target::Kind::ObjectProp: {
      engine::GameObject& go = *t.object;
      if (t.name == "activeSelf") {
        if (!v.is_boolean()) return "activeSelf takes true or false";
        go.SetActive(v.get<bool>());
      } else if (t.name == "name" || t.name == "tag") {
        if (!v.is_string()) return t.name + " takes a string";
        if (t.name == "name")
          go.set_name(v.get<std::string>());
        else
          go.set_tag(v.get<std::string>());
      } else if (t.name == "layer") {
        // Starting at -1 lets values of the wrong type, such as 2.5 or true, fail the range test
        // below together with numbers outside 0 to 31.
        int layer = -1;
        if (v.is_number_integer())
          layer = v.get<int>();
        else if (v.is_string())
          layer = engine::LayerMask::NameToLayer(v.get<std::string>());
        if (layer < 0 || layer > 31) return "layer takes a layer name or a number 0..31";
        go.set_layer(layer);
      } else {
        return t.name + " is read-only";
      }
      return "";
    }
    case Target::Kind::Time: {
      if (t.name != "timeScale" && t.name != "fixedDeltaTime")
        return "time." + t.name + " is read-only";
      if (!v.is_number()) return "time." + t.name + " takes a number";
      float f = v.get<float>();
      // The test runs on the narrowed float, the value that is actually stored. A time scale of 0
      // is accepted and stops the clock, whereas a fixed step has to be greater than 0.
      if (!std::isfinite(f) || f < 0 || (t.name == "fixedDeltaTime" && f <= 0))
        return "time." + t.name + " takes a non-negative number";
      if (t.name == "timeScale")
        world_->time.timeScale = f;
      else
        world_->time.fixedDeltaTime = f;
      return "";
    }
    case Target::Kind::Value:
      if (t.write_back) return t.write_back(v);
      return "this value is computed and cannot be set";
    default:
      return "an object, a component or an operation cannot be set (address a field)";
  }
}

std::string Resolver::Call(const Target& t, const Value& arg) {
  if (t.kind != Target::Kind::Op) return "the address is not an operation";
  // Only an argument given to an operation that takes none is refused here; any other mismatch is
  // left to the operation's own `call` to report.
  if (t.op->arg == engine::ArgKind::None && !arg.is_null())
    return "operation \"" + t.op->name + "\" takes no argument";
  ScriptResolveContext ctx(*this);
  engine::Status s = t.op->call(t.holder, arg, &ctx);
  return s ? "" : s.message;
}

// The target has to end on an object or component. A single reference field at the end of the
// address is not followed and gives the error, while an index into a list of references does yield
// the referenced object.
engine::Object* Resolver::ResolveObject(std::string_view text, std::string& error) const {
  auto t = Resolve(text, error);
  if (!t) return nullptr;
  if (t->kind == Target::Kind::Component) return t->component;
  if (t->kind == Target::Kind::Object) return t->object;
  error = "\"" + std::string(text) + "\" is not an object or a component";
  return nullptr;
}

engine::Object* ScriptResolveContext::Resolve(std::string_view path, const std::type_info& want,
                                              std::string& error) {
  // A colon marks an asset's "kind:name" unless it belongs to one of the two object prefixes. The
  // colon is looked for anywhere in the path, so such text never reaches the object lookup.
  if (path.find(':') != std::string_view::npos && !path.starts_with("tag:") &&
      !path.starts_with("name:"))
    return resolver_.world().scenes().ResolveAsset(path, error);
  engine::Object* o = resolver_.ResolveObject(path, error);
  if (!o) return nullptr;
  // The result is adapted to the type the field wants: a component stands for its owner when an
  // object is wanted, and below, an object stands for its component of the wanted type.
  if (want == typeid(engine::GameObject)) {
    if (auto* c = dynamic_cast<engine::Component*>(o)) return &c->gameObject();
    return o;
  }
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) {
    // If the wanted type is not registered, no component is looked up and the object itself is
    // returned.
    if (const engine::TypeInfoBase* type = engine::Registry::Get().Find(want)) {
      if (engine::Component* c = go->GetComponent(type->name())) return c;
      error = "object " + go->path() + " has no component " + type->name();
      return nullptr;
    }
  }
  return o;
}

}  // namespace app
