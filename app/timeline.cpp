/*
 * Samples the running World once every 60 frames and appends the values as a CSV row. Open finds
 * the population manager and writes the header, AfterFrame gathers frame times until a second is
 * full, and Row reads the store, the player and the manager's lists. Write errors are kept in
 * failed_ and reported by Close, so the run itself goes on.
 */
#include "app/timeline.h"

#include <fmt/format.h>

#include "app/address.h"
#include "platform/platform_service.h"

namespace app {

namespace {

// Anything that cannot be read as a number or a bool becomes 0, which keeps the row's columns in
// place.
double Number(const Resolver& r, const char* address) {
  std::string error;
  auto v = r.Read(address, error);
  if (!v) return 0;
  if (v->is_number()) return v->get<double>();
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  return 0;
}

// The wanted level as a number of stars: the enumeration reads as its name or its number.
int Stars(const Resolver& r) {
  std::string error;
  auto v = r.Read("static:AI_Manager.police_star", error);
  if (!v) return 0;
  if (v->is_number()) return v->get<int>();
  if (!v->is_string()) return 0;
  static const char* kNames[] = {"zero_star",  "first_star",  "secnd_star",
                                 "third_star", "fourth_star", "fifth_star"};
  // The index is the star count, so "third_star" gives 3; an unknown name gives 0.
  for (int i = 0; i < 6; ++i)
    if (v->get<std::string>() == kNames[i]) return i;
  return 0;
}

// How many objects of the list field `name` are active; 0 when the field is not there.
int ActiveIn(const engine::Component* c, const char* name) {
  if (!c) return 0;
  const engine::FieldInfo* f = c->type().FindField(name);
  // The field must be a list of references with both accessors set, as size and referenced are
  // called below.
  if (!f || !f->isReference || !f->isList || !f->referenced || !f->size) return 0;
  int n = 0;
  const size_t count = f->size(c);
  for (size_t i = 0; i < count; ++i)
    if (auto* go = dynamic_cast<engine::GameObject*>(f->referenced(c, i));
        go && go->activeInHierarchy())
      ++n;
  return n;
}

}  // namespace

Timeline::~Timeline() {
  if (file_) std::fclose(file_);
}

bool Timeline::Open(const std::string& path, engine::World& world) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  for (engine::GameObject* go : world.AllObjects())
    for (const auto& c : go->components())
      if (!manager_ && c->type().name() == "AI_Manager") manager_ = c.get();
  failed_ = std::fprintf(file_, "%s\n", kHeader) < 0;
  return true;
}

void Timeline::AfterFrame(engine::World& world, double frame_seconds) {
  if (!file_) return;
  ++frames_;
  frame_sum_ += frame_seconds;
  ++frames_in_second_;
  if (frames_ % 60 == 0) Row(world);
}

void Timeline::Row(engine::World& world) {
  Resolver r(world);
  auto& store = world.Service<platform::PlatformService>().store();
  const engine::Component* m = manager_.get();
  const int people =
      ActiveIn(m, "all_ai_characters_spawned") + ActiveIn(m, "all_ai_police_characters_spawned");
  // Sixty frames that took 0.96 s in all give a frame_ms of 16.000; the first row is second 1.
  const std::string row =
      fmt::format("{},{},{},{:g},{:g},{},{},{},{:.3f}\n", frames_ / 60, store.GetInt("score"),
                  store.GetInt("Gems"), Number(r, "tag:Player#Player_Tps_Controller.player_health"),
                  Number(r, "tag:Player#Player_Tps_Controller.player_stamina"), Stars(r), people,
                  ActiveIn(m, "all_cars_spawned"),
                  frames_in_second_ ? frame_sum_ / frames_in_second_ * 1e3 : 0.0);
  failed_ = failed_ || std::fputs(row.c_str(), file_) < 0;
  frame_sum_ = 0;
  frames_in_second_ = 0;
}

bool Timeline::Close() {
  if (!file_) return true;
  // fclose comes first so that the file is closed even after a failed write, and because buffered
  // rows may fail only then.
  const bool ok = std::fclose(file_) == 0 && !failed_;
  file_ = nullptr;
  return ok;
}

}  // namespace app
