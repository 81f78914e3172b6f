/*
 * Builds small navigation meshes from box colliders and checks samples, paths, obstacles and
 * walking agents on them. NavFixture holds a World, its navigation service and helpers that lay
 * out ground, a building and an agent. A test places geometry, has the mesh built by Build or by
 * the first step or query that needs it, then queries it or sets a destination and steps the
 * World. A path is still pending right after SetDestination, so distances and status are read
 * after stepping. The tests without the fixture load a scene or mark their objects themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "support/frame_step.h"

using namespace engine;

namespace {

using support::kDt;

// A 60 m square of ground with one 10 m building in its middle (x, z in [-5, 5]).
class NavFixture : public ::testing::Test {
 protected:
  World w;
  NavMeshService& nav = w.Service<NavMeshService>();

  // The size is set on the collider, not by scaling the object, and NavMeshStatic is what makes
  // the box count as navigation geometry. The area is given by name.
  GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, const std::string& area) {
    GameObject* go = w.CreateGameObject(name);
    go->transform().set_position(pos);
    go->AddComponent<BoxCollider>()->size = size;
    go->AddComponent<NavMeshStatic>()->area = area;
    return go;
  }
  // One metre thick and centred at y = -0.5, so the walkable top lies at y = 0, the height the
  // tests use for starts and destinations.
  void Ground(float side = 60) { Box("Ground", {0, -0.5f, 0}, {side, 1, side}, "Walkable"); }
  void Building() { Box("Building", {0, 5, 0}, {10, 10, 10}, "Not Walkable"); }

  NavMeshAgent* Agent(Vector3 pos) {
    GameObject* go = w.CreateGameObject("Agent");
    go->transform().set_position(pos);
    return go->AddComponent<NavMeshAgent>();
  }
  // Steps until the agent arrives (remainingDistance 0) or the time runs out.
  bool RunUntilArrived(NavMeshAgent* a, float seconds) {
    // The check follows the step because the path is still pending just after SetDestination. An
    // agent without a path reports Infinity, so it cannot pass for one that has arrived.
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      w.Step(kDt);
      if (a->remainingDistance() == 0.0f) return true;
    }
    return false;
  }
  // The margin shrinks the footprint: with 0.1 a point is inside only when |x| and |z| are both
  // below 4.9, so brushing a wall does not count. Height is ignored.
  static bool InsideBuilding(const Vector3& p, float margin = 0) {
    return std::fabs(p.x) < 5 - margin && std::fabs(p.z) < 5 - margin;
  }
};

TEST_F(NavFixture, AgentReachesDestinationAroundBuilding) {
  Ground();
  Building();
  // Built before the agent is added, so the agent is on the mesh at once and the next check needs
  // no step.
  nav.Build();
  NavMeshAgent* a = Agent({0, 0, -15});
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({0, 0, 15}));
  EXPECT_TRUE(a->pathPending());
  EXPECT_EQ(a->remainingDistance(), Mathf::Infinity);  // no path yet
  bool went_inside = false;
  float first_remaining = -1;
  // At most 30 seconds of steps. The loop is written out instead of calling RunUntilArrived
  // because the position has to be checked along the whole way.
  for (int i = 0; i < 60 * 30 && a->remainingDistance() != 0.0f; ++i) {
    w.Step(kDt);
    // The -1 means not taken yet. The first distance read once the path is found covers the whole
    // route, before the agent has walked much of it.
    if (first_remaining < 0 && !a->pathPending()) first_remaining = a->remainingDistance();
    went_inside = went_inside || InsideBuilding(a->transform().position(), 0.1f);
  }
  EXPECT_FALSE(went_inside);
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_LT(Vector3::Distance(a->transform().position(), {0, 0, 15}), 0.3f);
  // The way round the building is longer than the straight line through it.
  EXPECT_GT(first_remaining, 31.0f);
  // Round two corners of the building the way is about 11.2 + 10 + 11.2 = 32.4 m, and a little
  // more with the agent kept clear of the walls. The upper bound rules out a needless detour.
  EXPECT_LT(first_remaining, 45.0f);
  // It faced where it walked: north at the end.
  EXPECT_GT(Vector3::Dot(a->transform().forward(), Vector3::forward()), 0.5f);
}

TEST_F(NavFixture, StoppingDistanceEndsTheWalkShortOfTheDestination) {
  Ground();
  nav.Build();
  NavMeshAgent* a = Agent({-20, 0, 0});
  a->stoppingDistance = 4;
  ASSERT_TRUE(a->SetDestination({20, 0, 0}));
  // Two steps are enough for the path to be found and steering to begin, while the agent has
  // hardly left its start 40 m away.
  w.Step(kDt);
  w.Step(kDt);
  EXPECT_NEAR(a->remainingDistance(), 40.0f, 0.5f);
  EXPECT_GT(a->desiredVelocity().x, 1.0f);
  ASSERT_TRUE(RunUntilArrived(a, 30));
  // Arrival is reported at the stopping distance while the agent is still moving. It rolls on a
  // little as it brakes, which is why the gap may end below 4 but not below 2.5.
  for (int i = 0; i < 120; ++i) w.Step(kDt);  // it brakes, then stands
  const float gap = Vector3::Distance(a->transform().position(), {20, 0, 0});
  EXPECT_GT(gap, 2.5f);
  EXPECT_LE(gap, 4.05f);
  // Zero although metres are left: being within the stopping distance counts as arrived.
  EXPECT_EQ(a->remainingDistance(), 0.0f);
  EXPECT_LT(a->velocity().magnitude(), 0.05f);
}

TEST_F(NavFixture, SamplePositionOnAndOffTheMesh) {
  Ground();
  Building();
  struct Case {
    const char* name;
    Vector3 point;
    float max_distance;
    bool hit;
    Vector3 expect;
  };
  // The ground ends at x = 30 and the mesh about half a metre before it, so a point at 35 is moved
  // to about 29.5. From the middle of the building the nearest mesh is more than 5 m off, out of
  // reach of a 3 m search. A distance of zero finds nothing, even for a point on the ground.
  const Case cases[] = {
      {"on the ground", {10, 0, 10}, 1, true, {10, 0, 10}},
      {"a little above the ground", {10, 1, -10}, 2, true, {10, 0, -10}},
      {"too high above the ground", {10, 50, 10}, 2, false, {}},
      {"inside the building", {0, 0, 0}, 3, false, {}},
      {"on the roof", {0, 10.2f, 0}, 3, false, {}},  // roofs are not islands
      {"beside the mesh edge", {35, 0, 0}, 10, true, {29.5f, 0, 0}},
      {"zero distance", {10, 0, 10}, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hit = NavMesh::SamplePosition(w, c.point, c.max_distance);
    // An ASSERT, so a case with the wrong outcome stops here instead of being compared with an
    // expected position that means nothing.
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!hit) continue;
    EXPECT_NEAR(hit->position.x, c.expect.x, 0.5f);
    EXPECT_NEAR(hit->position.y, c.expect.y, 0.3f);
    EXPECT_NEAR(hit->position.z, c.expect.z, 0.5f);
    EXPECT_NEAR(hit->distance, Vector3::Distance(hit->position, c.point), 1e-3f);
    EXPECT_EQ(hit->area, NavMeshArea::kWalkable);
    // The mask is 1 shifted left by the area's index; Walkable is index 0, which gives 1.
    EXPECT_EQ(hit->mask, 1);
  }
}

TEST_F(NavFixture, PathCornersGoAroundTheBuilding) {
  Ground();
  Building();
  // No Build comes first: the query has the mesh built itself. The straight line between the two
  // points runs through the building.
  NavMeshPath p = NavMesh::CalculatePath(w, {-15, 0, 1}, {15, 0, -1});
  ASSERT_EQ(p.status, NavMeshPathStatus::PathComplete);
  // The start, at least one turn and the end.
  ASSERT_GE(p.corners.size(), 3u);
  EXPECT_LT(Vector3::Distance(p.corners.front(), {-15, 0, 1}), 0.2f);
  EXPECT_LT(Vector3::Distance(p.corners.back(), {15, 0, -1}), 0.2f);
  for (size_t i = 0; i < p.corners.size(); ++i) {
    EXPECT_FALSE(InsideBuilding(p.corners[i])) << "corner " << i;
    if (i > 0) {  // no leg cuts through the building
      // Nine samples between the ends of each leg. Corners alone could all lie outside while the
      // line between two of them crosses the building.
      for (float t = 0.1f; t < 1.0f; t += 0.1f)
        EXPECT_FALSE(InsideBuilding(Vector3::Lerp(p.corners[i - 1], p.corners[i], t), 0.1f))
            << "leg " << i;
    }
  }
  EXPECT_GT(p.length(), 30.0f);

  // A target inside the building: a partial path to the nearest reachable point.
  NavMeshPath inside = NavMesh::CalculatePath(w, {-15, 0, 0}, {0, 0, 1});
  EXPECT_EQ(inside.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(inside.corners.empty());
  EXPECT_FALSE(InsideBuilding(inside.corners.back()));
  // The target is 4 m from the north wall and at least 5 m from the others, so the path ends by
  // that wall: z = 5 plus about half a metre of clearance, even though the start is to the west.
  EXPECT_LT(Vector3::Distance(inside.corners.back(), {0, 0, 5.5f}), 1.0f);  // the nearest side

  // Far from the mesh, at either end: invalid, no corners.
  for (auto [from, to] :
       {std::pair<Vector3, Vector3>{{500, 0, 500}, {10, 0, 10}}, {{10, 0, 10}, {500, 0, 500}}}) {
    NavMeshPath none = NavMesh::CalculatePath(w, from, to);
    EXPECT_EQ(none.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(none.corners.empty());
  }
}

TEST_F(NavFixture, DestinationOffTheMesh) {
  Ground();
  Building();
  NavMeshAgent* a = Agent({-15, 0, 0});
  // The mesh is built and the agent placed on it during this step; SetDestination needs both.
  w.Step(kDt);
  // Inside the building: the agent walks to the nearest reachable point and calls it partial.
  ASSERT_TRUE(a->SetDestination({0, 0, 0}));
  ASSERT_TRUE(RunUntilArrived(a, 20));
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_FALSE(InsideBuilding(a->transform().position()));
  // Nowhere near the mesh: refused, no path, nothing moves.
  const Vector3 before = a->transform().position();
  EXPECT_FALSE(a->SetDestination({500, 0, 500}));
  // A refused destination also drops the earlier result: the status is no longer partial and the
  // distance no longer 0.
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_EQ(a->remainingDistance(), Mathf::Infinity);
  // NaN makes every ordered comparison false, so a plain range check could let it through; it has
  // to be refused like the far point.
  EXPECT_FALSE(a->SetDestination({NAN, 0, 0}));
  for (int i = 0; i < 30; ++i) w.Step(kDt);
  EXPECT_LT(Vector3::Distance(a->transform().position(), before), 0.05f);
}

TEST_F(NavFixture, CarvingObstacleBlocksUntilSwitchedOff) {
  // A corridor 4 m wide; the obstacle fills it across.
  Box("Corridor", {0, -0.5f, 0}, {4, 1, 40}, "Walkable");
  GameObject* block = w.CreateGameObject("Block");
  block->transform().set_position({0, 1, 0});
  auto* obstacle = block->AddComponent<NavMeshObstacle>();
  // At 6 m across a 4 m corridor it leaves no gap at either side. It is 1 m deep, so the face
  // towards the agent is at z = -0.5.
  obstacle->size = {6, 2, 1};
  obstacle->carving = true;
  NavMeshAgent* a = Agent({0, 0, -15});
  // Lets the obstacle cut the mesh before the path is queried.
  w.Step(kDt);
  EXPECT_EQ(NavMesh::CalculatePath(w, {0, 0, -15}, {0, 0, 15}).status,
            NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(a->SetDestination({0, 0, 15}));
  float max_z = -100;
  // Runs the full 15 seconds without stopping at arrival, so an agent that pushed through later
  // would still show in max_z.
  for (int i = 0; i < 60 * 15; ++i) {
    w.Step(kDt);
    max_z = std::max(max_z, a->transform().position().z);
  }
  EXPECT_LT(max_z, -0.5f);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);

  obstacle->set_enabled(false);
  // The mesh is whole again after this step, and only then can a path cross the middle.
  w.Step(kDt);
  EXPECT_EQ(NavMesh::CalculatePath(w, {0, 0, -15}, {0, 0, 15}).status,
            NavMeshPathStatus::PathComplete);
  // Asks again for the same point, so that a new path is found over the reopened mesh in place of
  // the partial one.
  ASSERT_TRUE(a->SetDestination({0, 0, 15}));
  ASSERT_TRUE(RunUntilArrived(a, 20));
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavFixture, StandingObstacleIsWalkedAround) {
  Ground();
  GameObject* post = w.CreateGameObject("Post");
  post->transform().set_position({0, 1, 0});
  // carving is not set here, unlike in the corridor test, so the agent has to steer round the
  // post.
  auto* obstacle = post->AddComponent<NavMeshObstacle>();
  obstacle->shape = NavMeshObstacleShape::Capsule;
  obstacle->radius = 1.0f;
  NavMeshAgent* a = Agent({0, 0, -10});
  w.Step(kDt);
  // The target is 5 cm off the centre line, so the ways left and right of the post are not mirror
  // images.
  ASSERT_TRUE(a->SetDestination({0.05f, 0, 10}));
  float closest = 100;
  for (int i = 0; i < 60 * 15 && a->remainingDistance() != 0.0f; ++i) {
    w.Step(kDt);
    const Vector3 p = a->transform().position();
    // Measured on the ground from the post's axis at x = 0, z = 0, so the agent's height does not
    // add to the distance.
    closest = std::min(closest, std::sqrt(p.x * p.x + p.z * p.z));
  }
  EXPECT_GT(closest, 1.0f);  // never inside the post
  // The agent must go round the post without pushing it.
  EXPECT_LT(Vector3::Distance(post->transform().position(), {0, 1, 0}), 1e-4f);
}

TEST_F(NavFixture, NoStaticGeometryBuildsAnEmptyMesh) {
  GameObject* loose =
      w.CreateGameObject("Loose");  // a collider without the flag counts for nothing
  loose->AddComponent<BoxCollider>()->size = {50, 1, 50};
  Log::SetCapture(true);
  NavMeshAgent* a = Agent({0, 0, 0});
  // Finding nothing to build from is a valid result: the counts are zero, and the queries below
  // answer with no hit or an invalid path.
  const NavMeshBuildStats& stats = nav.Build();
  EXPECT_EQ(stats.tiles, 0);
  EXPECT_EQ(stats.polygons, 0);
  EXPECT_TRUE(NavMesh::Polygons(w).empty());
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({1, 0, 1}));
  EXPECT_EQ(a->remainingDistance(), Mathf::Infinity);
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(NavMesh::SamplePosition(w, {0, 0, 0}, 10).has_value());
  EXPECT_EQ(NavMesh::CalculatePath(w, {0, 0, 0}, {1, 0, 1}).status, NavMeshPathStatus::PathInvalid);
  // An agent without a mesh must get through ordinary steps too, and by then the log says why it
  // cannot walk.
  for (int i = 0; i < 10; ++i) w.Step(kDt);
  EXPECT_TRUE(Log::CapturedContains("no navigation mesh near"));
  // Capture is a static setting and would otherwise stay on for later tests.
  Log::Reset();
}

TEST_F(NavFixture, UpdatePositionOffLeavesTheTransformAndWarpTeleports) {
  Ground();
  NavMeshAgent* a = Agent({0, 0, 0});
  // The simulated agent still walks, which nextPosition shows, but its transform is left alone.
  // That is why the position and rotation can be compared exactly after 60 steps.
  a->updatePosition = false;
  a->updateRotation = false;
  w.Step(kDt);
  ASSERT_TRUE(a->SetDestination({10, 0, 0}));
  for (int i = 0; i < 60; ++i) w.Step(kDt);
  EXPECT_EQ(a->transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(a->transform().rotation(), Quaternion::identity());
  EXPECT_GT(a->nextPosition().x, 1.0f);

  // Switched on before the warp, so the transform moves along with the simulated agent.
  a->updatePosition = true;
  ASSERT_TRUE(a->Warp({-10, 0, 5}));
  EXPECT_LT(Vector3::Distance(a->transform().position(), {-10, 0, 5}), 0.05f);
  EXPECT_LT(Vector3::Distance(a->nextPosition(), {-10, 0, 5}), 0.05f);
  // A refused warp must not take the agent off the mesh: the steps below still carry it towards x
  // = 10.
  EXPECT_FALSE(a->Warp({500, 0, 500}));
  // A warp keeps the destination: it walks on from the new place.
  for (int i = 0; i < 60; ++i) w.Step(kDt);
  EXPECT_GT(a->transform().position().x, -9.0f);
  EXPECT_EQ(a->destination(), Vector3(10, 0, 0));
}

TEST_F(NavFixture, MovingTheTransformMovesTheAgent) {
  Ground();
  NavMeshAgent* a = Agent({0, 0, 0});
  w.Step(kDt);
  // A position written from outside wins: the next step moves the agent there instead of pulling
  // the transform back to where the agent was.
  a->transform().set_position({12, 0, -7});
  w.Step(kDt);
  EXPECT_LT(Vector3::Distance(a->nextPosition(), {12, 0, -7}), 0.1f);
  EXPECT_LT(Vector3::Distance(a->transform().position(), {12, 0, -7}), 0.1f);
}

TEST_F(NavFixture, IsStoppedHoldsTheAgentAndKeepsItsPath) {
  Ground();
  NavMeshAgent* a = Agent({-10, 0, 0});
  w.Step(kDt);
  ASSERT_TRUE(a->SetDestination({10, 0, 0}));
  for (int i = 0; i < 60; ++i) w.Step(kDt);
  a->set_isStopped(true);
  // Time to brake. The position is taken only afterwards, so the next 60 steps test standing still
  // and nothing else.
  for (int i = 0; i < 60; ++i) w.Step(kDt);
  const Vector3 held = a->transform().position();
  for (int i = 0; i < 60; ++i) w.Step(kDt);
  EXPECT_LT(Vector3::Distance(a->transform().position(), held), 0.01f);
  EXPECT_TRUE(a->hasPath());
  // Open ground gives a straight path along x, so what is left is the destination's 10 minus the
  // current x.
  EXPECT_NEAR(a->remainingDistance(), 10 - held.x, 0.3f);
  a->set_isStopped(false);
  EXPECT_TRUE(RunUntilArrived(a, 20));
}

TEST_F(NavFixture, DisabledAgentLeavesTheCrowd) {
  Ground();
  NavMeshAgent* a = Agent({0, 0, 0});
  w.Step(kDt);
  ASSERT_TRUE(a->SetDestination({10, 0, 0}));
  // Takes effect at once: the two checks below run before any step.
  a->gameObject().SetActive(false);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(a->remainingDistance(), Mathf::Infinity);
  for (int i = 0; i < 30; ++i) w.Step(kDt);
  a->gameObject().SetActive(true);
  w.Step(kDt);
  EXPECT_TRUE(a->isOnNavMesh());
  // Destroyed while on the mesh. The steps afterwards would reach a dead agent if it had stayed in
  // the crowd.
  w.Destroy(&a->gameObject());
  for (int i = 0; i < 5; ++i) w.Step(kDt);
}

TEST(NavScene, SceneAreasMasksAndPolygonDump) {
  World w;
  // Two slabs of 20 m meet at x = 0 with their tops at y = 0. Street lies on the negative side and
  // names no area; Lit lies on the positive side and is of area Light, with cost 3.
  Status s = w.scenes().LoadFromJson(Value::parse(R"({"name": "areas", "objects": [
      {"name": "Areas", "components": [{"type": "NavMeshAreaTable", "areas": [{"name": "Light", "cost": 3}]}]},
      {"name": "Street", "position": [-10, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavMeshStatic"}]},
      {"name": "Lit", "position": [10, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavMeshStatic", "area": "Light"}]},
      {"name": "Walker", "position": [-15, 0, 0], "components": [{"type": "NavMeshAgent", "speed": 5}]}]})"),
                                     "areas.json");
  ASSERT_TRUE(s) << s.message;
  EXPECT_EQ(NavMesh::GetAreaFromName(w, "Walkable"), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName(w, "Not Walkable"), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName(w, "Jump"), 2);
  // The built-in names take 0 to 2, so the first area named by the scene gets 3. A name that is
  // not in the table gives -1.
  const int light = NavMesh::GetAreaFromName(w, "Light");
  EXPECT_EQ(light, 3);
  EXPECT_EQ(NavMesh::GetAreaFromName(w, "Roof"), -1);
  EXPECT_EQ(NavMesh::GetAreaCost(w, light), 3.0f);

  auto lit = NavMesh::SamplePosition(w, {15, 0, 0}, 1);
  ASSERT_TRUE(lit);
  EXPECT_EQ(lit->area, light);
  EXPECT_EQ(lit->mask, 1 << light);
  // The mask allows only Walkable, and that side is 15 m away, far outside the 1 m search.
  EXPECT_FALSE(NavMesh::SamplePosition(w, {15, 0, 0}, 1, 1 << NavMeshArea::kWalkable));
  // Light is shut out by the mask, so the path can get no further than the boundary near x = 0.
  // The same kind of query without a mask crosses it and is complete.
  EXPECT_EQ(NavMesh::CalculatePath(w, {-15, 0, 0}, {8, 0, 0}, 1 << NavMeshArea::kWalkable).status,
            NavMeshPathStatus::PathPartial);
  EXPECT_EQ(NavMesh::CalculatePath(w, {-15, 0, 0}, {15, 0, 0}).status,
            NavMeshPathStatus::PathComplete);

  std::vector<NavMeshPolygon> polys = NavMesh::Polygons(w);
  ASSERT_FALSE(polys.empty());
  int walk = 0, lights = 0;
  for (const NavMeshPolygon& p : polys) {
    ASSERT_GE(p.vertices.size(), 3u);
    // Each polygon has one area, so a single vertex tells which side it is on. The half metre
    // allows for vertices on the boundary, which both sides can have.
    const Vector3 c = p.vertices[0];
    (p.area == light ? lights : walk) += 1;
    EXPECT_TRUE(p.area == light || p.area == NavMeshArea::kWalkable);
    // The walkable side is where x < 0 (mirroring at the boundary must not swap sides).
    if (p.area == light) {
      EXPECT_GT(c.x, -0.5f);
    } else {
      EXPECT_LT(c.x, 0.5f);
    }
  }
  EXPECT_GT(walk, 0);
  EXPECT_GT(lights, 0);

  // The scene's agent was placed when the mesh was built for the loaded scene.
  auto* agent = w.Find("Walker")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination({-15, 0, 8}));
  // Eight metres at speed 5 take under two seconds of walking, so five seconds leave room for
  // speeding up and braking.
  for (int i = 0; i < 60 * 5 && agent->remainingDistance() != 0.0f; ++i) w.Step(kDt);
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  EXPECT_GT(agent->transform().position().z, 7.5f);  // +z stays +z
}

TEST(NavScene, UnknownAreaNameIsReportedAndBuiltWalkable) {
  World w;
  Log::SetCapture(true);
  GameObject* go = w.CreateGameObject("Plaza");
  go->AddComponent<BoxCollider>()->size = {20, 1, 20};
  go->AddComponent<NavMeshStatic>()->area = "Lava";
  // The collider is centred on the origin, so its top is at y = 0.5. A hit shows that the box was
  // built despite its unknown area.
  EXPECT_TRUE(NavMesh::SamplePosition(w, {0, 0.5f, 0}, 1));
  EXPECT_TRUE(Log::CapturedContains("NavMeshStatic on /Plaza: unknown area \"Lava\""));
  Log::Reset();
}

TEST(NavScene, RigidbodiesTriggersAndChildren) {
  World w;
  // A trigger and a disabled collider are not ground; a child's collider counts through its parent.
  GameObject* root = w.CreateGameObject("Block");
  root->AddComponent<NavMeshStatic>();
  auto* trigger = root->AddComponent<BoxCollider>();
  trigger->size = {40, 1, 40};
  // The trigger covers x from -20 to 20 and would give a hit at the origin if it counted as
  // ground.
  trigger->isTrigger = true;
  GameObject* child = w.CreateGameObject("Slab", &root->transform());
  // The parent stands at the origin, so the slab covers x from 25 to 35, clear of the trigger. It
  // has no NavMeshStatic of its own.
  child->transform().set_localPosition({30, 0, 0});
  child->AddComponent<BoxCollider>()->size = {10, 1, 10};
  GameObject* off = w.CreateGameObject("Off");
  off->transform().set_position({-30, 0, 0});
  off->AddComponent<NavMeshStatic>();
  off->AddComponent<BoxCollider>()->set_enabled(false);
  EXPECT_FALSE(NavMesh::SamplePosition(w, {0, 0.5f, 0}, 1));
  EXPECT_FALSE(NavMesh::SamplePosition(w, {-30, 0.5f, 0}, 1));
  EXPECT_TRUE(NavMesh::SamplePosition(w, {30, 0.5f, 0}, 1));
}

}  // namespace
