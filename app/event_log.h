#pragma once
// The event log of a run: objects created and destroyed, scenes loaded, store writes, sounds,
// log lines and a hash of the world's state once every 60 frames, each stamped with game time
// and the frame number (never wall time), so that the same seed and inputs give the same bytes.
// It outlives the Worlds it watches (a playtest's restart swaps the World underneath).
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace app {

class EventLog final : public engine::WorldObserver {
 public:
  EventLog();
  ~EventLog() override;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // Also writes every event to a file (replaced). False when it cannot be created.
  bool OpenFile(const std::string& path);

  void Attach(engine::World& world);
  void Detach();
  // After each frame: sounds of the frame and, every 60 frames while a file is written, the
  // state hash.
  void AfterFrame();
  // An event the runner itself causes (a playtest's store preset).
  void Note(std::string_view kind, std::string_view detail);

  void ObjectCreated(const engine::GameObject& go) override;
  void ObjectDestroyed(const engine::GameObject& go) override;
  void SceneLoaded(const std::string& name) override;

  // Events by kind: "created", "destroyed", "scene", "store", "sound", "log.info", "log.error"...
  const std::map<std::string, uint64_t>& counts() const { return counts_; }
  // The log lines' texts since KeepLogLines (kept only when asked: a long run would keep every
  // line it ever logged).
  void KeepLogLines() { keep_lines_ = true; }
  const std::vector<std::string>& log_lines() const { return log_lines_; }
  // Whether `clip` has played since the log started, and how many plays there were in all.
  bool SoundPlayed(std::string_view clip) const { return sounds_.find(clip) != sounds_.end(); }
  uint64_t sound_plays() const { return sound_plays_; }

  // The state hash of a world (ids, activity, poses), FNV-1a over creation order.
  static uint64_t StateHash(const engine::World& world);

 private:
  void Emit(std::string_view kind, std::string_view detail);
  engine::World* world_ = nullptr;
  std::FILE* file_ = nullptr;
  int sink_ = 0;
  uint64_t sounds_seen_ = 0;
  uint64_t frames_ = 0;
  std::map<std::string, uint64_t> counts_;
  std::vector<std::string> log_lines_;
  bool keep_lines_ = false;
  std::set<std::string, std::less<>> sounds_;  // each clip heard, once
  uint64_t sound_plays_ = 0;
};

}  // namespace app
