#pragma once
// One headless game session: a World on a data folder with the platform services, a scene, and
// the frame loop at 60 frames per game second. A restart quits and starts again on the same
// folder (the advert and network controls stay as they were set).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/event_log.h"
#include "app/input_bridge.h"
#include "engine/core/engine.h"
#include "platform/platform_service.h"

namespace app {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

struct SessionConfig {
  uint32_t seed = 0;
  std::string data_dir;  // the progress folder (persistentDataPath)
  std::string scene;     // empty: DefaultScene()
  platform::AdFill fill = platform::AdFill::Ready;
  platform::AdOutcome outcome = platform::AdOutcome::Earned;
  bool online = true;
};

// "GamePlay" once the city exists in data/scenes, else the sample scene.
std::string DefaultScene();
// The scenes in data/scenes, sorted.
std::vector<std::string> SceneNames();

class Session {
 public:
  Session(SessionConfig config, EventLog* log);
  ~Session();

  // Builds the World and its platform services, runs `before_scene` (store presets), then loads
  // the scene. An error names what failed.
  engine::Status Start(const std::function<void(engine::World&)>& before_scene = {});
  engine::Status Restart();
  // Replaces the loaded scene at once.
  engine::Status Load(const std::string& scene);
  void Stop();

  // One frame of 1/60 s with this input.
  void Frame(const InputState& input);

  bool running() const { return world_ != nullptr; }
  engine::World& world() { return *world_; }
  platform::PlatformService& platform() { return world_->Service<platform::PlatformService>(); }
  const SessionConfig& config() const { return config_; }
  void SetAds(platform::AdFill fill, platform::AdOutcome outcome);
  void SetOnline(bool online);
  uint64_t frames() const { return frames_; }

 private:
  void ApplyControls();
  SessionConfig config_;
  EventLog* log_;
  std::unique_ptr<engine::World> world_;
  uint64_t frames_ = 0;
};

}  // namespace app
