/*
 * Funnels log lines, world events, store commits and sounds into one counter per kind and, when a
 * file is open, one text line per event. The constructor hooks the global log, while Attach and
 * Detach hook one world at a time. Counts and heard sounds carry over from world to world. Detach
 * uses the attached world, so it must run before that world is destroyed.
 */
#include "app/event_log.h"

#include <cstring>

#include "engine/audio/audio.h"
#include "platform/platform_service.h"

namespace app {

EventLog::EventLog() {
  // The sink captures this, so the destructor must remove it before the members go.
  sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
    if (keep_lines_) log_lines_.push_back(line.text);
    Emit(std::string("log.") + engine::LogLevelName(line.level), line.text);
  });
}

EventLog::~EventLog() {
  engine::Log::RemoveSink(sink_);
  Detach();
  if (file_) std::fclose(file_);
}

bool EventLog::OpenFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void EventLog::Attach(engine::World& world) {
  Detach();
  world_ = &world;
  world.AddObserver(this);
  // The position in the play records belongs to one world, so it starts again at zero for the
  // next.
  sounds_seen_ = 0;
  // This callback captures this as well; Detach clears it so the service cannot call into a
  // destroyed log.
  world.Service<platform::PlatformService>().onCommit = [this](size_t writes) {
    Emit("store", std::to_string(writes) + (writes == 1 ? " key" : " keys"));
  };
}

void EventLog::Detach() {
  if (!world_) return;
  world_->RemoveObserver(this);
  if (auto* p = world_->FindService<platform::PlatformService>()) p->onCommit = nullptr;
  world_ = nullptr;
}

void EventLog::Emit(std::string_view kind, std::string_view detail) {
  // Counted before the file check, so counts are complete without a file.
  ++counts_[std::string(kind)];
  if (!file_) return;
  double t = world_ ? world_->time.time : 0.0;
  int frame = world_ ? world_->time.frameCount : 0;
  // A string_view need not end in a null, hence the explicit lengths. With no world attached, time
  // and frame are written as 0.
  std::fprintf(file_, "%.4f %d %.*s %.*s\n", t, frame, static_cast<int>(kind.size()), kind.data(),
               static_cast<int>(detail.size()), detail.data());
}

void EventLog::Note(std::string_view kind, std::string_view detail) {
  Emit(kind, detail);
}

// An object's path is built only for a file: the counts need none, and a pool's recycling
// creates and destroys many objects a second.
void EventLog::ObjectCreated(const engine::GameObject& go) {
  if (file_)
    Emit("created", go.path());
  else
    ++counts_["created"];
}
void EventLog::ObjectDestroyed(const engine::GameObject& go) {
  if (file_)
    Emit("destroyed", go.path());
  else
    ++counts_["destroyed"];
}
void EventLog::SceneLoaded(const std::string& name) {
  Emit("scene", name);
}

void EventLog::AfterFrame() {
  if (!world_) return;
  if (auto* audio = world_->FindService<engine::AudioService>()) {
    audio->PlaysSince(sounds_seen_, [this](const engine::PlayRecord& p) {
      if (sounds_.find(p.clip) == sounds_.end()) sounds_.insert(p.clip);
      ++sound_plays_;
      Emit("sound", p.clip + " " + p.source);
    });
  }
  // The hash walks every object: it is worked out only when a file keeps it.
  if (++frames_ % 60 == 0 && file_) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(StateHash(*world_)));
    Emit("hash", buf);
  }
}

namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void Float(float f) {
    // The two zeros compare equal but differ in their sign bit, which would change a hash taken
    // over bytes.
    if (f == 0.0f) f = 0.0f;  // -0 and 0 alike
    Bytes(&f, sizeof f);
  }
  void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
};
}  // namespace

uint64_t EventLog::StateHash(const engine::World& world) {
  Fnv f;
  for (const engine::GameObject* go : world.AllObjects()) {
    const engine::ObjectId id = go->id();
    f.Bytes(&id, sizeof id);
    bool active = go->activeInHierarchy();
    f.Bytes(&active, 1);
    const engine::Transform& t = go->transform();
    engine::Vector3 p = t.localPosition();
    engine::Quaternion q = t.localRotation();
    // Values are hashed bit for bit in a fixed order; reordering them, or the objects, changes the
    // hash.
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) f.Float(v);
  }
  return f.h;
}

}  // namespace app
