#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

class Spinner : public Behaviour {
  BOROUGH_TYPE(Spinner, Behaviour)
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
  void Tick() { ++ticks; }
  Routine Sleep(float s) { co_await Wait(s); }
  static void Describe(TypeInfo<Spinner>& t) { t.op("Tick", &Spinner::Tick); }
};
BOROUGH_REGISTER(Spinner);

class Idle : public Behaviour {
  BOROUGH_TYPE(Idle, Behaviour)
};
BOROUGH_REGISTER(Idle);

// One frame with 10,000 components overriding Update; the baseline is the same World with
// components that do not, so the ratio isolates the per-component dispatch.
template <class C>
void Frame(benchmark::State& state) {
  Log::SetEcho(false);
  World w;
  for (int i = 0; i < 10000; ++i) w.CreateGameObject("o")->AddComponent<C>();
  w.Step(1.0f / 60);
  for (auto _ : state) w.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
}
void update_dispatch_10000(benchmark::State& s) {
  Frame<Spinner>(s);
}
void update_dispatch_10000_baseline(benchmark::State& s) {
  Frame<Idle>(s);
}
BENCHMARK(update_dispatch_10000)->Name("update_dispatch_10000");
BENCHMARK(update_dispatch_10000_baseline)->Name("update_dispatch_10000/baseline");

// 10,000 pending delayed calls or sequences, none due: a frame should cost what an empty frame
// costs, not something in proportion to what is pending.
void pending_10000(benchmark::State& state) {
  Log::SetEcho(false);
  World w;
  Spinner* s = w.CreateGameObject("s")->AddComponent<Spinner>();
  for (int i = 0; i < 5000; ++i) s->Invoke("Tick", 1000.0f + i);
  for (int i = 0; i < 5000; ++i) s->StartCoroutine(s->Sleep(1000.0f + i));
  for (auto _ : state) w.Step(1.0f / 60);
}
void pending_10000_baseline(benchmark::State& state) {
  Log::SetEcho(false);
  World w;
  w.CreateGameObject("s")->AddComponent<Spinner>();
  for (auto _ : state) w.Step(1.0f / 60);
}
BENCHMARK(pending_10000)->Name("pending_calls_10000");
BENCHMARK(pending_10000_baseline)->Name("pending_calls_10000/baseline");

// Loading a scene document of 10,000 objects with a component each.
void scene_load_10000(benchmark::State& state) {
  Log::SetEcho(false);
  Value objects = Value::array();
  for (int i = 0; i < 10000; ++i)
    objects.push_back({{"name", "obj" + std::to_string(i)},
                       {"position", {i % 100, 0, i / 100}},
                       {"components", Value::array({{{"type", "Spinner"}}})}});
  Value doc = {{"name", "big"}, {"objects", objects}};
  std::string text = doc.dump();
  for (auto _ : state) {
    World w;
    Value parsed = Value::parse(text);
    Status s = w.scenes().LoadFromJson(parsed, "big.json");
    if (!s) state.SkipWithError(s.message.c_str());
  }
}
BENCHMARK(scene_load_10000)->Name("scene_load_10000")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
