/*
 * Builds a flat picture of the World's colliders, paths, player and camera cone, and finds the
 * object under a click. The constructor and the observer callbacks feed Track, which stores
 * references to colliders and path components. Build reads those references each frame, classifies
 * and culls them, and sorts the shapes into drawing order. Pick depends on that order, so it needs
 * a frame whose shapes are still as Build left them.
 */
#include "engine/render/map_model.h"

#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::render {

namespace {

// Touching edges count as overlap. `lo` must not exceed `hi` on either axis, and y stands for
// world z here.
bool Overlaps(const Rect& r, Vector2 lo, Vector2 hi) {
  return hi.x >= r.x && lo.x <= r.x + r.width && hi.y >= r.y && lo.y <= r.y + r.height;
}

// The tag a shape is coloured by: its own object's, else the nearest tagged ancestor's (a bone
// collider of a ragdoll takes its person's).
const std::string& OwnerTag(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (t->gameObject().tag() != "Untagged") return t->gameObject().tag();
  // With no tagged ancestor this is "Untagged" itself, which TagColour looks up like any other
  // tag.
  return go.tag();
}

// Path fields may list objects or components, so both lead to the owning object; a null entry
// gives null.
GameObject* NodeObject(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  return nullptr;
}

// Twice the signed area of triangle a, b, p: positive when p lies to the left of the line from a
// to b.
float Cross(Vector2 a, Vector2 b, Vector2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool InsideQuad(const MapShape& s, Vector2 p, float tolerance) {
  // Convex quad, corners in order either way round: inside when every edge sees p on one side.
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = s.corner[i], b = s.corner[(i + 1) % 4];
    float len = std::hypot(b.x - a.x, b.y - a.y);
    // Dividing by the edge length turns the cross product into a distance in metres, so
    // `tolerance` can be compared with it. A point 0.3 m outside one edge with a tolerance of 0.5
    // sets no opposite sign and still counts as inside.
    float d = len > 0 ? Cross(a, b, p) / len : 0.0f;
    if (d > tolerance) pos = true;
    if (d < -tolerance) neg = true;
  }
  return !(pos && neg);
}

}  // namespace

// The vectors are emptied and the flags dropped, but the player and cone coordinates keep their
// old values, so readers must check the flags first.
void MapFrame::Clear() {
  shapes.clear();
  lines.clear();
  hasPlayer = hasCone = false;
}

// Objects that already exist are tracked by hand before registering; later ones arrive through the
// observer. The World must outlive the model, as the destructor unregisters from it.
MapModel::MapModel(World& world, MapStyle style) : world_(world), style_(std::move(style)) {
  for (GameObject* go : world_.AllObjects()) ObjectCreated(*go);
  world_.AddObserver(this);
}

MapModel::~MapModel() {
  world_.RemoveObserver(this);
}

void MapModel::ObjectCreated(const GameObject& go) {
  for (const auto& c : go.components()) Track(*c);
}

void MapModel::ComponentAdded(const Component& c) {
  Track(c);
}

// Path rules are matched here, once per component, and their colour is copied. Rules changed later
// through style() therefore do not touch components already tracked, while the other style
// settings are read on each Build.
void MapModel::Track(const Component& c) {
  auto& comp = const_cast<Component&>(c);  // Refs are made from mutable pointers
  if (auto* col = dynamic_cast<Collider*>(&comp)) {
    colliders_.emplace_back(col);
    return;
  }
  const std::string& type = c.type().name();
  for (const PathRule& rule : style_.paths) {
    // The exact type name has to match; a derived type with another name does not.
    if (rule.component != type) continue;
    const FieldInfo* f = c.type().FindField(rule.field);
    // A rule naming a missing field, or one that is not a readable list of references, is ignored.
    if (f && f->isReference && f->isList && f->referenced && f->size)
      paths_.push_back({Ref<Component>(&comp), f, rule.colour, rule.closed});
  }
}

void MapModel::Build(const Rect& visible, MapFrame& out) {
  out.Clear();
  const bool everything = visible.width <= 0 || visible.height <= 0;
  size_t dead = 0;
  for (const Ref<Collider>& ref : colliders_) {
    const Collider* c = ref.get();
    if (!c) {
      ++dead;
      continue;
    }
    if (c->isActiveAndEnabled()) AddCollider(*c, visible, everything, out);
  }
  // Compacting waits until more than 64 references are dead and they exceed a quarter of the list:
  // 65 dead of 259 are swept, 65 of 300 are not.
  if (dead > 64 && dead * 4 > colliders_.size())
    std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
  if (style_.showPaths) AddPaths(visible, everything, out);

  // Surfaces largest first (the ground under the roads under the pavements), then by kind.
  std::stable_sort(out.shapes.begin(), out.shapes.end(), [](const MapShape& a, const MapShape& b) {
    // Shapes that compare equal keep their tracking order, because the sort is stable.
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.layer == MapLayer::Surface && a.area > b.area;
  });

  if (GameObject* player = Player()) {
    const Transform& t = player->transform();
    Vector3 p = t.position(), f = t.forward();
    out.hasPlayer = true;
    out.player = {p.x, p.z};
    float len = std::hypot(f.x, f.z);
    // A player facing straight up or down has no horizontal direction, so the vector stays zero
    // instead of being divided by almost nothing.
    out.playerForward = len > 1e-4f ? Vector2{f.x / len, f.z / len} : Vector2{};
  }
  if (Camera* cam = Camera::main(world_)) {
    const Transform& t = cam->gameObject().transform();
    Vector3 p = t.position(), f = t.forward();
    float len = std::hypot(f.x, f.z);
    if (len > 1e-3f) {
      // The horizontal half-angle from the vertical field of view and the aspect.
      float half_v = cam->fieldOfView * 0.5f * 3.14159265f / 180.0f;
      // For a 60 degree field of view and an aspect of 16:9, tan(30) * 1.778 is 1.026, a
      // half-angle of about 45.7 degrees.
      float half_h = std::atan(std::tan(half_v) * std::max(cam->aspect(), 0.1f));
      float dir = std::atan2(f.z, f.x), reach = style_.coneLength;
      out.hasCone = true;
      out.cone[0] = {p.x, p.z};
      // Angles grow from +x towards +z, so adding the half-angle gives the left corner as seen
      // from above.
      out.cone[1] = {p.x + reach * std::cos(dir + half_h), p.z + reach * std::sin(dir + half_h)};
      out.cone[2] = {p.x + reach * std::cos(dir - half_h), p.z + reach * std::sin(dir - half_h)};
    }
  }
}

void MapModel::AddCollider(const Collider& c, const Rect& visible, bool everything, MapFrame& out) {
  GameObject& go = c.gameObject();
  Rigidbody* body = c.attachedRigidbody();
  GameObject& owner = body ? body->gameObject() : go;
  MapShape s;
  s.object = &owner;
  s.part = &owner != &go;
  // The trigger test comes first, so a trigger attached to a body is still a pickup or a trigger
  // and does not become a Body or Player shape.
  if (c.isTrigger) {
    if (LayerMask::LayerToName(go.layer()) == style_.pickupLayer) {
      s.layer = MapLayer::Pickup;
      s.colour = style_.TagColour(OwnerTag(go));
    } else {
      if (!style_.showTriggers) return;
      s.layer = MapLayer::Trigger;
      s.colour = style_.trigger;
    }
  } else if (body) {
    const auto& tags = style_.playerTags;
    s.layer = std::find(tags.begin(), tags.end(), owner.tag()) != tags.end() ? MapLayer::Player
                                                                             : MapLayer::Body;
    s.colour = s.layer == MapLayer::Player ? style_.player : style_.TagColour(OwnerTag(owner));
  } else {
    s.layer = MapLayer::Surface;
    s.colour = style_.SurfaceColour(LayerMask::LayerToName(go.layer()), go.name());
  }

  const Transform& t = go.transform();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Matrix4x4 m = t.localToWorldMatrix();
    const Vector3 h = box->size * 0.5f, k = box->center;
    // The slice through the box's middle height stands for the whole box. Its corners go round in
    // order, as InsideQuad and the painter's triangles require.
    const Vector3 local[4] = {{k.x - h.x, k.y, k.z - h.z},
                              {k.x + h.x, k.y, k.z - h.z},
                              {k.x + h.x, k.y, k.z + h.z},
                              {k.x - h.x, k.y, k.z + h.z}};
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int i = 0; i < 4; ++i) {
      Vector3 w = m.MultiplyPoint3x4(local[i]);
      s.corner[i] = {w.x, w.z};
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.z)};
    }
    if (!everything && !Overlaps(visible, lo, hi)) return;
    // The footprint is a parallelogram, so one cross product gives its area: corners (0,0), (4,0),
    // (4,10) yield 40.
    s.area = std::fabs(Cross(s.corner[0], s.corner[1], s.corner[2]));
  } else {
    // Other colliders become a disc that covers the wider horizontal extent: extents of 0.5 and 1
    // give a radius of 1.
    const Bounds b = c.bounds();
    s.disc = true;
    s.corner[0] = {b.center.x, b.center.z};
    s.radius = std::max(b.extents.x, b.extents.z);
    if (!everything && !Overlaps(visible, s.corner[0] - Vector2{s.radius, s.radius},
                                 s.corner[0] + Vector2{s.radius, s.radius}))
      return;
    s.area = 3.14159265f * s.radius * s.radius;
  }
  out.shapes.push_back(s);
}

void MapModel::AddPaths(const Rect& visible, bool everything, MapFrame& out) {
  std::erase_if(paths_, [](const PathSource& p) { return !p.component; });
  for (const PathSource& p : paths_) {
    const Component* c = p.component.get();
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    const size_t n = p.field->size(c);
    Vector2 first{}, prev{};
    bool have = false;
    for (size_t i = 0; i < n; ++i) {
      GameObject* node = NodeObject(p.field->referenced(c, i));
      // A null node is passed over, and the next segment joins the nodes on either side of it.
      if (!node) continue;
      Vector3 w = node->transform().position();
      Vector2 at{w.x, w.z};
      if (have && (everything || Overlaps(visible, {std::min(prev.x, at.x), std::min(prev.y, at.y)},
                                          {std::max(prev.x, at.x), std::max(prev.y, at.y)})))
        out.lines.push_back({prev, at, p.colour});
      if (!have) first = at;
      // Advances even when the segment was culled, so the next one starts at the right node.
      prev = at;
      have = true;
    }
    // A list of two entries is not closed, since that would draw the same segment back again. The
    // closing segment is added without a visibility test.
    if (have && p.closed && n > 2) out.lines.push_back({prev, first, p.colour});
  }
}

GameObject* MapModel::Pick(const MapFrame& frame, Vector2 world, float tolerance) {
  // Things on top first, the smallest surface last (a building over the pavement over the road).
  for (auto it = frame.shapes.rbegin(); it != frame.shapes.rend(); ++it) {
    // Surfaces sort first, so walking backwards, the first one met means no other kind is left.
    if (it->layer == MapLayer::Surface) break;
    const float r = it->disc ? it->radius + tolerance : 0;
    if (it->disc ? std::hypot(world.x - it->corner[0].x, world.y - it->corner[0].y) <= r
                 : InsideQuad(*it, world, tolerance))
      return it->object;
  }
  const MapShape* best = nullptr;
  for (const MapShape& s : frame.shapes) {
    if (s.layer != MapLayer::Surface) continue;
    bool in = s.disc ? std::hypot(world.x - s.corner[0].x, world.y - s.corner[0].y) <= s.radius
                     : InsideQuad(s, world, 0);
    // On equal areas the later shape wins, which is the one drawn on top.
    if (in && (!best || s.area <= best->area)) best = &s;
  }
  return best ? best->object : nullptr;
}

// Tags are tried in the style's order, so an earlier tag wins even if objects with later ones
// exist too.
GameObject* MapModel::Player() const {
  for (const std::string& tag : style_.playerTags)
    if (GameObject* go = world_.FindWithTag(tag)) return go;
  return nullptr;
}

// `out` is left untouched when there is no player.
bool MapModel::PlayerPosition(Vector2& out) const {
  GameObject* player = Player();
  if (!player) return false;
  Vector3 p = player->transform().position();
  out = {p.x, p.z};
  return true;
}

}  // namespace engine::render
