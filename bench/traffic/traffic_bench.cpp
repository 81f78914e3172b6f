// Case traffic_100: one frame of 100 traffic cars driving their lane loops (a body of a box and
// four wheel spheres, four wheels casting their ground rays, a front sensor, the car's forces and
// steering), each frame holding exactly one physics step; against the same 100 bodies driven
// round the same loops in bare Bullet (the same forces and turn, written straight onto the
// bodies) with the same 400 downward ray casts.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/traffic/front_sensor_trigger.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/traffic/path_maker.h"
#include "game/traffic/wheel_script.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;  // one frame = one physics step
constexpr int kBlocks = 5;    // per side: 25 blocks, two lanes each, two cars a lane
// Blocks start 60 apart and are 48 wide, leaving 12 between them. The outer lanes, 4.5 out from
// each side, therefore run 3 apart: at 52.5 and 55.5 between the first two blocks.
constexpr float kPitch = 60.0f;
constexpr float kBlock = 48.0f;
// The sedan's numbers (tools/city_traffic.py).
constexpr float kWidth = 1.8f, kHeight = 1.4f, kLength = 4.2f, kRadius = 0.35f, kMass = 100.0f;
// Half distances from the car's middle to its wheels: 0.9 - 0.2625 = 0.6375 sideways, and below it
// 2.1 - 0.77 = 1.33 lengthwise.
const float kTrack = kWidth / 2 - kRadius * 0.75f;
const float kBase = kLength / 2 - kRadius * 2.2f;
// The body box starts at axle height: its centre at 0.875 and height of 1.05 make it span 0.35 to
// 1.4.
const Vector3 kBodyCenter(0, kRadius + (kHeight - kRadius) / 2, 0);
const Vector3 kBodySize(kWidth, kHeight - kRadius, kLength);
const Vector3 kCenterOfMass(0, kRadius + 0.05f, 0);

// Walks the four corners of the block, grown by `offset`, and puts four points on each side. A
// side leaves out its end corner, since the next side begins with it, so the 16 points close into
// a loop without duplicates. For a block at 0 with offset 1.5 the sides are 51 long and the points
// 12.75 apart; node 1 is (11.25, 0, 49.5).
std::vector<Vector3> Ring(float x0, float z0, float offset) {
  const float a = x0 - offset, b = z0 - offset, c = x0 + kBlock + offset, d = z0 + kBlock + offset;
  const Vector3 corners[] = {{a, 0, d}, {c, 0, d}, {c, 0, b}, {a, 0, b}};
  std::vector<Vector3> out;
  for (int k = 0; k < 4; ++k)
    for (int s = 0; s < 4; ++s)
      out.push_back(Vector3::Lerp(corners[k], corners[(k + 1) % 4], s / 4.0f));
  return out;
}

struct Placement {
  Vector3 position;
  Quaternion rotation;
  // Index into the result of Lanes(); `node` is an index into that lane's ring.
  int lane;
  int node;
};

// Where the cars start: nodes 1 and 9 of both lanes of every block, facing the next node.
std::vector<std::vector<Vector3>> Lanes() {
  std::vector<std::vector<Vector3>> lanes;
  // Gives 5 * 5 * 2 = 50 lanes, the inner and outer lane of a block side by side: lane 13 is the
  // outer lane of block (1, 1).
  for (int i = 0; i < kBlocks; ++i)
    for (int j = 0; j < kBlocks; ++j)
      for (float offset : {1.5f, 4.5f}) lanes.push_back(Ring(i * kPitch, j * kPitch, offset));
  return lanes;
}
std::vector<Placement> Placements(const std::vector<std::vector<Vector3>>& lanes) {
  std::vector<Placement> out;
  for (size_t l = 0; l < lanes.size(); ++l)
    for (int node : {1, 9}) {
      const Vector3 at = lanes[l][static_cast<size_t>(node)];
      // Nodes 1 and 9 lie on opposite sides of the ring and neither is a corner, so the next node
      // is straight ahead on the same side. The index reaches 10 at most, so it needs no wrapping
      // at 16.
      const Vector3 next = lanes[l][static_cast<size_t>(node + 1)];
      // The wheels touch height 0 in the car's own frame, so the 0.02 lift starts them just clear
      // of the ground.
      out.push_back({at + Vector3(0, 0.02f, 0), Quaternion::LookRotation((next - at).normalized()),
                     static_cast<int>(l), node});
    }
  return out;
}
// The order must match WheelAt: even entries are on the left and the first two at the front.
const char* kWheels[] = {"FL", "FR", "BL", "BR"};
Vector3 WheelAt(int k) {
  return {k % 2 == 0 ? -kTrack : kTrack, kRadius, k < 2 ? kBase : -kBase};
}

struct OurTraffic {
  World w;
  explicit OurTraffic() {
    Log::SetEcho(false);
    w.time.fixedDeltaTime = kDt;
    auto* ground = w.CreateGameObject("Ground");
    ground->transform().set_position({150, -0.5f, 150});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
    const auto lanes = Lanes();
    std::vector<GameObject*> paths;
    for (size_t l = 0; l < lanes.size(); ++l) {
      GameObject* path = w.CreateGameObject("Lane" + std::to_string(l));
      path->AddComponent<Path_maker>();
      // Nodes are created in ring order, the order in which Placement::node counts.
      for (const Vector3& p : lanes[l])
        w.CreateGameObject("Node", &path->transform())->transform().set_position(p);
      paths.push_back(path);
    }
    for (const Placement& p : Placements(lanes)) Car(p, paths[static_cast<size_t>(p.lane)]);
    w.Step(kDt);
  }
  void Car(const Placement& p, GameObject* lane) {
    GameObject* car = w.CreateGameObject("Car");
    // Kept inactive while it is assembled, so the parts and script fields below are set before the
    // car is first switched on.
    car->SetActive(false);
    car->set_tag("AI_Cars");
    car->transform().SetPositionAndRotation(p.position, p.rotation);
    auto* body = car->AddComponent<Rigidbody>();
    body->mass = kMass;
    body->drag = 0.3f;
    body->angularDrag = 1.0f;
    GameObject* shell = w.CreateGameObject("Body", &car->transform());
    GameObject* hit = w.CreateGameObject("BodyCollider", &shell->transform());
    hit->set_tag("AI_Cars");
    hit->transform().set_localPosition(kBodyCenter);
    hit->AddComponent<BoxCollider>()->size = kBodySize;
    GameObject* colliders = w.CreateGameObject("Wheel_Colliders", &car->transform());
    GameObject* meshes = w.CreateGameObject("Wheel_Meshes", &car->transform());
    for (int k = 0; k < 4; ++k) {
      GameObject* mesh = w.CreateGameObject(kWheels[k], &meshes->transform());
      mesh->transform().set_localPosition(WheelAt(k));
      // A front wheel needs two objects, the mesh as turnObj and a tyre under it as wheelObj. A
      // rear wheel has no turnObj, so its mesh serves as wheelObj itself.
      GameObject* tyre = k < 2 ? w.CreateGameObject("Tyre", &mesh->transform()) : mesh;
      GameObject* wheel = w.CreateGameObject(kWheels[k], &colliders->transform());
      wheel->transform().set_localPosition(WheelAt(k));
      wheel->AddComponent<SphereCollider>()->radius = kRadius;
      auto* script = wheel->AddComponent<wheel_script>();
      // Despite the field's name, it receives the car's root object.
      script->body_and_wheel_meshes = car;
      script->wheelObj = tyre;
      if (k < 2) script->turnObj = mesh;
      script->wheelHangDistance = 1.5f;
    }
    GameObject* sensor = w.CreateGameObject("Sensor", &car->transform());
    sensor->set_layer(2);  // "Ignore Raycast", as in the city
    // The box is 5 long and centred 2.5 ahead of the nose, so it covers 2.1 to 7.1 in front of the
    // car's middle. With the centre set below it spans heights 0.4 to 1.4, clear of flat ground.
    sensor->transform().set_localPosition({0, 0, kLength / 2 + 2.5f});
    auto* box = sensor->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {kWidth - 0.2f, 1.0f, 5.0f};
    box->center = {0, 0.9f, 0};
    sensor->AddComponent<front_sensor_trigger>();
    GameObject* com = w.CreateGameObject("CenterOfMass", &car->transform());
    com->transform().set_localPosition(kCenterOfMass);
    auto* script = car->AddComponent<main_car_ai_script>();
    script->horsepower = 120;
    script->steering = 120;
    script->tireGrip = 300;
    script->center_of_mass = com;
    script->Sensor_collider = sensor;
    script->main_body_collider = hit;
    script->path_ref = &lane->transform();
    script->currentnode = p.node;
    car->SetActive(true);  // its start-up pools it; placed again below, as the manager does
    // This steps the whole world, so cars built earlier are stepped again while later ones are
    // assembled. The first car has had 100 further steps by the time the constructor ends.
    w.Step(kDt);
    car->transform().SetPositionAndRotation(p.position, p.rotation);
    car->SetActive(true);
  }
};

struct BareTraffic {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape ground_shape{btVector3(200, 0.5f, 200)};
  btBoxShape body_shape{btVector3(kBodySize.x / 2, kBodySize.y / 2, kBodySize.z / 2)};
  btSphereShape wheel_shape{kRadius};
  btCompoundShape compound;
  btCollisionObject ground;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::vector<Vector3>> lanes = Lanes();
  // Both run parallel to `bodies`: entry i belongs to body i. Drive advances node_of as the car
  // goes round.
  std::vector<int> lane_of, node_of;
  BareTraffic() {
    world.setGravity(btVector3(0, -9.81f, 0));
    ground.setCollisionShape(&ground_shape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(150, -0.5f, 150)));
    ground.setFriction(0.6f);
    world.addCollisionObject(&ground);
    // A Bullet body's origin is its centre of mass, so each shape is shifted by minus
    // kCenterOfMass: the body box centre moves from height 0.875 to 0.475 and the wheels from 0.35
    // to -0.05.
    auto local = [](const Vector3& p) {
      return btTransform(
          btQuaternion::getIdentity(),
          btVector3(p.x - kCenterOfMass.x, p.y - kCenterOfMass.y, p.z - kCenterOfMass.z));
    };
    compound.addChildShape(local(kBodyCenter), &body_shape);
    for (int k = 0; k < 4; ++k) compound.addChildShape(local(WheelAt(k)), &wheel_shape);
    btVector3 inertia;
    compound.calculateLocalInertia(kMass, inertia);
    for (const Placement& p : Placements(lanes)) {
      lane_of.push_back(p.lane);
      node_of.push_back(p.node);
      btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &compound, inertia);
      info.m_friction = 0.6f;
      auto b = std::make_unique<btRigidBody>(info);
      const btQuaternion q(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w);
      const btVector3 at(p.position.x, p.position.y, p.position.z);
      // The placement gives the car's origin, so the rotated centre of mass is added to get the
      // body's origin: 0.02 + 0.4 = 0.42 high.
      b->setWorldTransform(btTransform(
          q, at + quatRotate(q, btVector3(kCenterOfMass.x, kCenterOfMass.y, kCenterOfMass.z))));
      // Bullet keeps 1 - d of the velocity per second. 0.26 and 0.63 are about 1 - e^-0.3 and 1 -
      // e^-1, exponential decay at the drag of 0.3 and angular drag of 1 given to OurTraffic's
      // cars.
      b->setDamping(0.26f, 0.63f);
      // Drive's impulses do not wake a sleeping body, so the cars are kept from falling asleep.
      b->forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(b.get());
      bodies.push_back(std::move(b));
    }
    world.stepSimulation(kDt, 0, kDt);
  }
  // The car's forces and turn toward its node, as the traffic applies them each frame.
  void Drive(size_t i) {
    btRigidBody& b = *bodies[i];
    btTransform t = b.getWorldTransform();
    const btQuaternion q = t.getRotation();
    const btVector3 forward = quatRotate(q, btVector3(0, 0, 1));
    const btVector3 right = quatRotate(q, btVector3(1, 0, 0));
    const btVector3 up = quatRotate(q, btVector3(0, 1, 0));
    const std::vector<Vector3>& lane = lanes[static_cast<size_t>(lane_of[i])];
    int& node = node_of[i];
    Vector3 at = lane[static_cast<size_t>(node)];
    btVector3 to = btVector3(at.x, at.y, at.z) - t.getOrigin();
    // Within 3 units the node counts as reached and the next becomes the target, wrapping from 15
    // to 0. Each car starts on its own node, so the first call already moves it on. The direction
    // must then be taken again for the new node.
    if (to.length() < 3.0f) {
      node = (node + 1) % static_cast<int>(lane.size());
      at = lane[static_cast<size_t>(node)];
      to = btVector3(at.x, at.y, at.z) - t.getOrigin();
    }
    const btVector3 v = b.getLinearVelocity();
    const float x_vel = v.dot(right), z_vel = v.dot(forward);
    // The sideways share of the direction to the node, from -1 to 1 and positive to the right. The
    // floor on the length prevents a division by zero.
    const float steer = to.dot(right) / std::max(to.length(), 1e-3f);
    const float limit = std::fabs(z_vel) * 0.2f;
    // The limit grows with speed, so a standing car cannot turn. Full steer asks for 0.02 * 120 =
    // 2.4; at 5 units per second the limit cuts that to 1, and from 12 upward it no longer
    // matters.
    const float s = std::clamp(steer * kDt * 120.0f, -limit, limit);
    // Drive, grip against side slip, and a downward push that grows with speed. The drive part is
    // 960, which as an impulse over kDt adds 0.192 to the speed of a mass of 100. Grip takes off
    // 0.168 of the side slip per frame.
    btVector3 force = forward * (120.0f * 400.0f * kDt) + right * (x_vel * 300.0f * -140.0f * kDt) +
                      up * (std::fabs(z_vel) * -5000.0f * kDt);
    b.applyCentralImpulse(force * kDt);
    btVector3 w = b.getAngularVelocity();
    // Spin about the vertical is dropped, so what contacts added does not build up against the
    // turn written below.
    b.setAngularVelocity(btVector3(w.x(), 0, w.z()));
    // Multiplying on the right turns about the car's own up axis. The angle is 2 * s degrees,
    // converted to radians.
    t.setRotation(q * btQuaternion(btVector3(0, 1, 0), 2.0f * s * 0.0174533f));
    b.setWorldTransform(t);
    // Writing the pose directly bypasses the solver, so the interpolation copy and the broadphase
    // bounds are brought along by hand.
    b.setInterpolationWorldTransform(t);
    world.updateSingleAabb(&b);
  }
  int Frame() {
    // All cars are driven before the single step, and the rays are cast after it from the new
    // poses. The result is the number of rays that hit, 400 at most.
    for (size_t i = 0; i < bodies.size(); ++i) Drive(i);
    world.stepSimulation(kDt, 0, kDt);
    int hits = 0;
    for (const auto& b : bodies) {
      const btTransform& t = b->getWorldTransform();
      // Down is taken in the car's frame, so the rays tilt with the body.
      const btVector3 down = quatRotate(t.getRotation(), btVector3(0, -1, 0));
      for (int k = 0; k < 4; ++k) {
        // Wheel positions are made relative to the centre of mass, because `t` maps from the
        // body's origin.
        const Vector3 w = WheelAt(k) - kCenterOfMass;
        const btVector3 from = t * btVector3(w.x, w.y, w.z);
        const btVector3 to = from + down * Physics::kMaxQueryDistance;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        hits += cb.hasHit();
      }
    }
    return hits;
  }
};

void traffic_100(benchmark::State& state) {
  OurTraffic s;
  // The lanes are closed loops, so the cars can keep driving and the scene needs no reset between
  // iterations.
  for (auto _ : state) s.w.Step(kDt);
  state.SetItemsProcessed(state.iterations());
}

void traffic_100_baseline(benchmark::State& state) {
  BareTraffic s;
  for (auto _ : state) benchmark::DoNotOptimize(s.Frame());
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(traffic_100)->Name("traffic_100")->Unit(benchmark::kMicrosecond);
BENCHMARK(traffic_100_baseline)->Name("traffic_100/baseline")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
