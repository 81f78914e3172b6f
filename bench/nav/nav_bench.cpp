// Navigation benchmarks (per-iteration times):
//   nav_build_city: the mesh of a 400 m x 400 m city with 100 buildings, one build per iteration
//     (nav_build_city/one_thread: the same on one thread, for information).
//   crowd_update_160 against crowd_update_160/baseline: one NavMeshService::Animate with 160
//     agents against one update of a bare dtCrowd holding the same agents on the same mesh.
//   crowd_update_1000: one Animate with 1,000 agents.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_impl.h"
#include "engine/physics/collider.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kRetarget = 300;  // frames between new destinations for everyone

// Ground plus a 10 x 10 grid of buildings, 20 m wide with 20 m streets between them.
void BuildCity(World& w) {
  GameObject* ground = w.CreateGameObject("Ground");
  ground->transform().set_position({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
  ground->AddComponent<NavMeshStatic>();
  Random rng(7);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      GameObject* b = w.CreateGameObject("Building");
      const float h = rng.Range(10.0f, 40.0f);
      b->transform().set_position({-180.0f + 40.0f * i, h * 0.5f, -180.0f + 40.0f * j});
      b->transform().set_rotation(Quaternion::Euler(0, rng.Range(-10.0f, 10.0f), 0));
      b->AddComponent<BoxCollider>()->size = {20, h, 20};
      b->AddComponent<NavMeshStatic>()->area = "Not Walkable";
    }
}

// Street points: the middle of the streets between the buildings, with some spread.
std::vector<Vector3> StreetPoints(NavMeshService& nav, int n, uint32_t seed) {
  Random rng(seed);
  std::vector<Vector3> out;
  while (static_cast<int>(out.size()) < n) {
    const int lane = rng.Range(0, 10);
    const float along = rng.Range(-195.0f, 195.0f);
    const float across = -200.0f + 40.0f * lane + rng.Range(-6.0f, 6.0f);
    const Vector3 p = rng.Range(0, 2) ? Vector3{along, 0, across} : Vector3{across, 0, along};
    if (auto hit = nav.SamplePosition(p, 2.0f, NavMeshAreas::AllAreas))
      out.push_back(hit->position);
  }
  return out;
}

struct CrowdScene {
  World w;
  NavMeshService& nav = w.Service<NavMeshService>();
  std::vector<NavMeshAgent*> agents;
  std::vector<std::vector<Vector3>> targets;
  explicit CrowdScene(int n) {
    Log::SetEcho(false);
    BuildCity(w);
    nav.Build();
    const std::vector<Vector3> starts = StreetPoints(nav, n, 11);
    for (int round = 0; round < 8; ++round) targets.push_back(StreetPoints(nav, n, 100 + round));
    for (int i = 0; i < n; ++i) {
      GameObject* go = w.CreateGameObject("Walker");
      go->transform().set_position(starts[i]);
      agents.push_back(go->AddComponent<NavMeshAgent>());
    }
  }
};

void BM_BuildCity(benchmark::State& state, int threads) {
  World w;
  BuildCity(w);
  auto& nav = w.Service<NavMeshService>();
  nav.settings.threads = threads;
  NavMeshBuildStats stats;
  for (auto _ : state) {
    stats = nav.Build();
    benchmark::DoNotOptimize(stats.polygons);
  }
  state.counters["tiles"] = stats.tiles;
  state.counters["polygons"] = stats.polygons;
}
// Threads 0: the machine's cores (at most 8); the one-thread figure shows a small phone or CI box.
BENCHMARK_CAPTURE(BM_BuildCity, all, 0)
    ->Name("nav_build_city")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_BuildCity, one, 1)
    ->Name("nav_build_city/one_thread")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void CrowdWrapper(benchmark::State& state, int n) {
  CrowdScene scene(n);
  int frame = 0, round = 0;
  for (auto _ : state) {
    if (frame++ % kRetarget == 0) {
      state.PauseTiming();
      for (int i = 0; i < n; ++i) scene.agents[i]->SetDestination(scene.targets[round % 8][i]);
      ++round;
      state.ResumeTiming();
    }
    scene.nav.Animate(kDt);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The same agents, parameters and destinations on the same mesh, straight on Detour.
void CrowdBare(benchmark::State& state, int n) {
  CrowdScene scene(n);
  auto& m = NavMeshInternals::Of(scene.nav);
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(n + 8, 2.0f, m.mesh);
  for (int i = 0; i < 4; ++i)
    crowd->setObstacleAvoidanceParams(i, m.crowd->getObstacleAvoidanceParams(i));
  *crowd->getEditableFilter(0) = *m.crowd->getFilter(0);
  std::vector<int> idx;
  for (NavMeshAgent* a : scene.agents) {
    const dtCrowdAgent* ag = m.crowd->getAgent(NavMeshInternals::CrowdIndex(*a));
    idx.push_back(crowd->addAgent(ag->npos, &ag->params));
  }
  int frame = 0, round = 0;
  for (auto _ : state) {
    if (frame++ % kRetarget == 0) {
      state.PauseTiming();
      for (int i = 0; i < n; ++i) {
        float p[3], nearest[3];
        nav::ToRecast(scene.targets[round % 8][i], p);
        dtPolyRef ref = 0;
        m.query->findNearestPoly(p, nav::kDestinationHalfExtents, crowd->getFilter(0), &ref,
                                 nearest);
        crowd->requestMoveTarget(idx[i], ref, nearest);
      }
      ++round;
      state.ResumeTiming();
    }
    crowd->update(kDt, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * n);
  dtFreeCrowd(crowd);
}

BENCHMARK_CAPTURE(CrowdWrapper, 160, 160)
    ->Name("crowd_update_160")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK_CAPTURE(CrowdBare, 160, 160)
    ->Name("crowd_update_160/baseline")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK_CAPTURE(CrowdWrapper, 1000, 1000)
    ->Name("crowd_update_1000")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
