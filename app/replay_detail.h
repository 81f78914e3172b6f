#pragma once
// Digests of a World's objects, so that a replay that parts from its recording can name the
// first object that differs and the fields that differ in it. Per object (by id, in creation
// order): its path, its activity and local pose, and one 16-bit digest per reflected field of
// its components keyed by a digest of "Type.field". A recording holds, with each hash, only what
// changed since the previous one.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/object.h"

namespace engine {
class World;
}

namespace app {

struct ObjectDigest {
  uint32_t path = 0;
  uint32_t pose = 0;                    // activity, local position and rotation
  std::map<uint16_t, uint16_t> fields;  // digest of "Type.field" -> digest of its value
  bool operator==(const ObjectDigest&) const = default;
};

using ObjectDigests = std::map<engine::ObjectId, ObjectDigest>;

ObjectDigests DigestObjects(const engine::World& world);

// What turns `before` into `after`, and applies it. Apply is false for malformed bytes.
std::string EncodeDigestChanges(const ObjectDigests& before, const ObjectDigests& after);
bool ApplyDigestChanges(std::string_view bytes, ObjectDigests& digests);

// The first object (by creation) whose path, activity or pose differs between what was recorded
// and what the replay has, with the fields of it that differ, named through the registry; empty
// when the two agree.
std::string DescribeDifference(const engine::World& world, const ObjectDigests& recorded,
                               const ObjectDigests& replayed);

}  // namespace app
