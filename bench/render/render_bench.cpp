// Cases city_draw_whole and city_draw_street: one drawn frame of the city as `borough view` shows
// it (the map model of the frame, the HUD's layout and the software renderer's drawing into a
// 1280 x 720 surface), zoomed out to the whole city and at the street zoom the view opens with;
// against one game frame of the same city (its own cost), the baseline. The city has played 10 s
// first, so people and cars are out.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/event_log.h"
#include "app/session.h"
#include "app/view_scene.h"
#include "engine/render/snapshot.h"

namespace {

struct City {
  std::string folder;
  app::EventLog log;
  std::unique_ptr<app::Session> session;
  std::unique_ptr<app::ViewScene> scene;
  std::unique_ptr<engine::render::SoftwareTarget> target;

  City() {
    char dir[] = "/tmp/borough-bench-render-XXXXXX";
    folder = mkdtemp(dir) ? dir : "/tmp";
    app::SessionConfig config;
    config.data_dir = folder;
    config.scene = "GamePlay";
    session = std::make_unique<app::Session>(config, &log);
    if (!session->Start().ok()) std::abort();
    for (int i = 0; i < 600; ++i) session->Frame({});
    scene = std::make_unique<app::ViewScene>(session->world());
    engine::Status s;
    target = engine::render::SoftwareTarget::Create(app::kViewWidth, app::kViewHeight, s);
    if (!target) std::abort();
  }
  ~City() {
    scene.reset();
    session->Stop();
    std::string cmd = "rm -rf '" + folder + "'";
    if (folder.starts_with("/tmp/borough-bench-render-")) (void)std::system(cmd.c_str());
  }
};

City& TheCity() {
  static City city;
  return city;
}

void Draw(benchmark::State& state, float pixels_per_metre) {
  City& city = TheCity();
  city.scene->camera().pixelsPerMetre = pixels_per_metre;
  engine::render::Picture picture;
  for (auto _ : state) {
    city.scene->Compose(app::kViewWidth, app::kViewHeight, picture);
    city.target->Draw(picture);
  }
  state.counters["shapes"] = static_cast<double>(city.scene->map().shapes.size());
}

// 520 m of city in 720 pixels.
void BM_CityDrawWhole(benchmark::State& state) {
  Draw(state, 1.3f);
}
BENCHMARK(BM_CityDrawWhole)->Name("city_draw_whole")->Unit(benchmark::kMicrosecond);

void BM_CityDrawStreet(benchmark::State& state) {
  Draw(state, 4.0f);
}
BENCHMARK(BM_CityDrawStreet)->Name("city_draw_street")->Unit(benchmark::kMicrosecond);

// The models alone (map and HUD), without drawing.
void BM_CityModels(benchmark::State& state) {
  City& city = TheCity();
  city.scene->camera().pixelsPerMetre = 4.0f;
  engine::render::Picture picture;
  for (auto _ : state) city.scene->Compose(app::kViewWidth, app::kViewHeight, picture);
}
BENCHMARK(BM_CityModels)->Name("city_models")->Unit(benchmark::kMicrosecond);

// The street zoom without the HUD over it.
void BM_CityDrawMap(benchmark::State& state) {
  City& city = TheCity();
  city.scene->show_hud = false;
  Draw(state, 4.0f);
  city.scene->show_hud = true;
}
BENCHMARK(BM_CityDrawMap)->Name("city_draw_map")->Unit(benchmark::kMicrosecond);

void BM_CityFrame(benchmark::State& state) {
  City& city = TheCity();
  for (auto _ : state) city.session->Frame({});
}
BENCHMARK(BM_CityFrame)->Name("city_draw_whole/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CityFrame)->Name("city_draw_street/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
