/*
 * Boils a world's objects down to hashes of path, pose and component fields, packs the change
 * between two such sets into bytes, unpacks it, and words the first difference. DigestObjects
 * fills a map sorted by id, and the encoding leans on that order, since ids are stored as steps
 * from the previous entry. A reader therefore applies changes in the sequence they were made, each
 * to the set it was made against. DescribeDifference compares two sets and goes back to the live
 * world for names and values, which hashes cannot give back.
 */
#include "app/replay_detail.h"

#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/reflect/json_text.h"
#include "engine/reflect/type_info.h"

namespace app {

namespace {

// Calls add to one running state, so the same values fed in another order give another digest. The
// narrower results fold the upper half in by xor instead of dropping it.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Float(float f) {
    if (f == 0.0f) f = 0.0f;  // -0 and 0 alike
    Bytes(&f, sizeof f);
  }
  void Text(std::string_view s) { Bytes(s.data(), s.size()); }
  uint32_t u32() const { return static_cast<uint32_t>(h ^ (h >> 32)); }
  uint16_t u16() const { return static_cast<uint16_t>(u32() ^ (u32() >> 16)); }
};

uint16_t Digest16(std::string_view s) {
  Fnv f;
  f.Text(s);
  return f.u16();
}

uint32_t PoseDigest(const engine::GameObject& go) {
  Fnv f;
  const bool active = go.activeInHierarchy();
  f.Bytes(&active, 1);
  const engine::Vector3 p = go.transform().localPosition();
  const engine::Quaternion q = go.transform().localRotation();
  for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) f.Float(v);
  return f.u32();
}

// Every reflected field of the component, its own type's and its bases', with the type's name;
// not a transform's, which the pose digest covers with all that follows from it.
template <class F>
void EachField(const engine::Component& c, F fn) {
  // Climbs from the component's own type to its bases but passes the component's type name
  // throughout, so an inherited field is keyed under the derived type. Fields without a writer
  // have no value to hash and are passed over.
  for (const engine::TypeDesc* t = &c.type(); t; t = t->base()) {
    if (t->name() == "Transform") return;
    for (const engine::FieldInfo& field : t->fields())
      if (field.write) fn(c.type().name(), field);
  }
}

// Digests are written as varints (little-endian groups of seven bits).
void PutVarint(std::string& out, uint64_t v) {
  // 300 becomes 0xAC 0x02: the low seven bits, 0x2C, with the high bit set because more follows,
  // then 2. Zero still takes one byte.
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7f) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

bool GetVarint(std::string_view in, size_t& pos, uint64_t& v) {
  v = 0;
  // Ten groups cover 64 bits, so a tenth byte that still asks for more ends in false, as does
  // running out of input; pos has moved by then.
  for (int shift = 0; shift < 64 && pos < in.size(); shift += 7) {
    const auto b = static_cast<uint8_t>(in[pos++]);
    v |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}

std::string Triple(const engine::Vector3& v) {
  return fmt::format("({:.4f}, {:.4f}, {:.4f})", v.x, v.y, v.z);
}

enum ChangeBits : uint8_t { kPath = 1, kPose = 2, kFields = 4, kGone = 8 };

}  // namespace

ObjectDigests DigestObjects(const engine::World& world) {
  ObjectDigests out;
  for (const engine::GameObject* go : world.AllObjects()) {
    ObjectDigest& d = out[go->id()];
    Fnv path;
    path.Text(go->path());
    d.path = path.u32();
    d.pose = PoseDigest(*go);
    for (const auto& c : go->components())
      EachField(*c, [&](const std::string& type, const engine::FieldInfo& field) {
        d.fields[Digest16(type + "." + field.name)] = Digest16(field.write(c.get()).dump());
      });
  }
  return out;
}

std::string EncodeDigestChanges(const ObjectDigests& before, const ObjectDigests& after) {
  // Entries: varint(id step from the last entry), a byte of ChangeBits, then what changed: the
  // path and pose digests (4 bytes each), the changed fields (varint count, 2 + 2 bytes each).
  std::string out;
  engine::ObjectId last = 0;
  auto entry = [&](engine::ObjectId id, uint8_t bits) {
    PutVarint(out, id - last);
    last = id;
    out += static_cast<char>(bits);
  };
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  // Both maps are sorted by id, so one pass over the two is enough. With 3 and 5 before, and a
  // changed 5 and a new 9 after, the entries are 3 gone (step 3), 5 (step 2) and 9 (step 4).
  auto b = before.begin();
  for (const auto& [id, now] : after) {
    for (; b != before.end() && b->first < id; ++b) entry(b->first, kGone);
    const ObjectDigest* was = b != before.end() && b->first == id ? &(b++)->second : nullptr;
    if (was && *was == now) continue;
    std::vector<std::pair<uint16_t, uint16_t>> fields;
    for (const auto& [key, value] : now.fields)
      if (!was || !was->fields.contains(key) || was->fields.at(key) != value)
        fields.emplace_back(key, value);
    uint8_t bits = 0;
    // A new object carries both path and pose, because the reader starts it from an empty digest.
    if (!was || was->path != now.path) bits |= kPath;
    if (!was || was->pose != now.pose) bits |= kPose;
    if (!fields.empty()) bits |= kFields;
    entry(id, bits);
    if (bits & kPath) put32(now.path);
    if (bits & kPose) put32(now.pose);
    if (bits & kFields) {
      PutVarint(out, fields.size());
      for (auto [key, value] : fields)
        for (uint16_t v : {key, value}) {
          out += static_cast<char>(v & 0xff);
          out += static_cast<char>(v >> 8);
        }
    }
  }
  for (; b != before.end(); ++b) entry(b->first, kGone);
  return out;
}

// Works on the digests in place: when malformed bytes end it with false, the changes read before
// them stay applied.
bool ApplyDigestChanges(std::string_view in, ObjectDigests& digests) {
  size_t pos = 0;
  engine::ObjectId id = 0;
  auto get = [&](int bytes, uint32_t& v) {
    if (in.size() - pos < static_cast<size_t>(bytes)) return false;
    v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= static_cast<uint32_t>(static_cast<uint8_t>(in[pos++])) << (8 * i);
    return true;
  };
  while (pos < in.size()) {
    uint64_t step = 0;
    if (!GetVarint(in, pos, step) || pos >= in.size()) return false;
    id += step;
    const auto bits = static_cast<uint8_t>(in[pos++]);
    if (bits & kGone) {
      digests.erase(id);
      continue;
    }
    ObjectDigest& d = digests[id];
    if ((bits & kPath) && !get(4, d.path)) return false;
    if ((bits & kPose) && !get(4, d.pose)) return false;
    if (bits & kFields) {
      uint64_t n = 0;
      // A field takes four bytes, so a count above the whole input's length cannot be met and is
      // turned down before the loop.
      if (!GetVarint(in, pos, n) || n > in.size()) return false;
      for (uint64_t i = 0; i < n; ++i) {
        uint32_t key = 0, value = 0;
        if (!get(2, key) || !get(2, value)) return false;
        d.fields[static_cast<uint16_t>(key)] = static_cast<uint16_t>(value);
      }
    }
  }
  return true;
}

std::string DescribeDifference(const engine::World& world, const ObjectDigests& recorded,
                               const ObjectDigests& replayed) {
  const engine::GameObject* first = nullptr;
  std::string what;
  auto r = recorded.begin();
  // Relies on the world listing its objects by rising id, as the recorded map does. r marks the
  // first recorded object not yet matched; if its id is below the current one, the replay lacks
  // it. With 4 and 7 recorded and 7 first in the world, 4 is reported.
  for (const engine::GameObject* go : world.AllObjects()) {
    const engine::ObjectId id = go->id();
    if (r != recorded.end() && r->first < id)
      return fmt::format(
          "first object that differs: one (id {}) the recording has and the replay "
          "does not",
          r->first);
    auto mine = replayed.find(id);
    if (r == recorded.end() || r->first != id) {
      first = go;
      what = "is not in the recording";
      break;
    }
    const ObjectDigest& want = r->second;
    ++r;
    if (mine == replayed.end()) continue;
    const ObjectDigest& have = mine->second;
    // Path and pose decide whether an object differs; one that differs in its fields alone is
    // passed over. An object with both differences is reported for its path.
    if (want.path != have.path)
      what = "has another path in the recording";
    else if (want.pose != have.pose)
      what = fmt::format("has another activity or pose in the recording (here {}, at {} turned {})",
                         go->activeInHierarchy() ? "active" : "inactive",
                         Triple(go->transform().localPosition()),
                         Triple(go->transform().localEulerAngles()));
    if (!what.empty()) {
      first = go;
      // Its fields that differ, with their values here.
      std::string fields;
      for (const auto& c : go->components())
        EachField(*c, [&](const std::string& type, const engine::FieldInfo& field) {
          const std::string name = type + "." + field.name;
          const uint16_t key = Digest16(name);
          auto w = want.fields.find(key);
          auto h = have.fields.find(key);
          // A field the recording lacks counts as differing. The recording has a digest and no
          // value, so the text can show just the value here.
          if (h == have.fields.end() || (w != want.fields.end() && w->second == h->second)) return;
          fields += fmt::format("\n  {} differs (here {})", name,
                                engine::JsonPreview(field.write(c.get())));
        });
      what += fields.empty() ? "; its fields agree" : "; fields that differ:" + fields;
      break;
    }
  }
  // No object of the world differed: a recorded one left over is one the replay lacks, and none
  // left means the two agree.
  if (!first) {
    if (r != recorded.end())
      return fmt::format(
          "first object that differs: one (id {}) the recording has and the replay "
          "does not",
          r->first);
    return "";
  }
  return fmt::format("first object that differs: {} (id {}) {}", first->path(), first->id(), what);
}

}  // namespace app
