#pragma once
// `borough run --timeline FILE.csv`: one row per game second of what a player watches (money,
// gems, health, stamina, the wanted level, people and cars active) and the frame time. A column
// whose field the game does not have reads 0. tools/plot_run.py draws the file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"

namespace app {

class Timeline {
 public:
  ~Timeline();
  // False when the file cannot be created.
  bool Open(const std::string& path, engine::World& world);
  // After each frame, with its wall time in seconds; writes a row at each full game second.
  void AfterFrame(engine::World& world, double frame_seconds);
  // False when a row could not be written.
  bool Close();

  static constexpr const char* kHeader =
      "second,money,gems,health,stamina,wanted,people_active,cars_active,frame_ms";

 private:
  void Row(engine::World& world);
  std::FILE* file_ = nullptr;
  engine::Ref<engine::Component> manager_;  // the population manager, when the scene has one
  int64_t frames_ = 0;
  double frame_sum_ = 0;
  int frames_in_second_ = 0;
  bool failed_ = false;
};

}  // namespace app
