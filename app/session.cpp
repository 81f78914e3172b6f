/*
 * Owns one World at a time and runs it on a data folder, from creation through scene loading to
 * frame steps. The configuration outlives each World: scene loads and control changes are written
 * back to it, so a restart resumes with the latest ones. Load and Frame need a World, so Start
 * comes first.
 */
#include "app/session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/scene_manager.h"

namespace app {

std::string DefaultScene() {
  // With an error code, a failed lookup counts as a missing file instead of throwing.
  std::error_code ec;
  std::string path = engine::DefaultDataPath() + "/scenes/GamePlay.json";
  return std::filesystem::exists(path, ec) ? "GamePlay" : "Sample";
}

Session::Session(SessionConfig config, EventLog* log) : config_(std::move(config)), log_(log) {
  if (config_.scene.empty()) config_.scene = DefaultScene();
}

Session::~Session() {
  // Stop uses the log, so the log must outlive the session.
  Stop();
}

engine::Status Session::Start(const std::function<void(engine::World&)>& before_scene) {
  Stop();
  std::error_code ec;
  std::filesystem::create_directories(config_.data_dir, ec);
  if (ec)
    return engine::Status::Error("cannot create the data folder " + config_.data_dir + ": " +
                                 ec.message());
  engine::WorldOptions options;
  options.seed = config_.seed;
  options.persistentDataPath = config_.data_dir;
  world_ = std::make_unique<engine::World>(options);
  world_->app.targetFrameRate = 60;
  platform::PlatformService& p = world_->Service<platform::PlatformService>();
  if (!p.storeStatus().ok())
    return engine::Status::Error("progress store: " + p.storeStatus().message);
  // Controls, cache folder, log and hook are all in place before the scene loads, so they apply
  // from its first moment.
  ApplyControls();
  // The navigation tiles of a scene are built once per input and kept beside the progress, or
  // in $BOROUGH_CACHE, which several data folders can share (the test suites do).
  const char* cache = std::getenv("BOROUGH_CACHE");
  // An empty variable counts as unset.
  world_->Service<engine::NavMeshService>().cacheDir =
      cache && *cache ? std::string(cache) : config_.data_dir + "/cache";
  if (log_) log_->Attach(*world_);
  if (before_scene) before_scene(*world_);
  return Load(config_.scene);
}

engine::Status Session::Restart() {
  Stop();
  // A hook passed to an earlier Start is not run again.
  return Start();
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e :
       std::filesystem::directory_iterator(engine::DefaultDataPath() + "/scenes", ec))
    if (e.path().extension() == ".json" && e.path().stem() != "build")  // build.json: the order
      names.push_back(e.path().stem().string());
  // Directory order is unspecified; sorting keeps messages stable.
  std::sort(names.begin(), names.end());
  return names;
}

engine::Status Session::Load(const std::string& scene) {
  engine::Status s = world_->scenes().LoadScene(scene);
  if (!s) {
    std::string message = "scene \"" + scene + "\": " + s.message;
    std::vector<std::string> names = SceneNames();
    // Scene names are listed just when the name is unknown; an existing scene that fails reports
    // its own error.
    if (std::find(names.begin(), names.end(), scene) == names.end()) {
      message += "; the scenes are:";
      for (const auto& n : names) message += " " + n;
      if (names.empty()) message += " none (is BOROUGH_DATA right?)";
    }
    return engine::Status::Error(message);
  }
  // Set on success alone, so a failed load leaves the restart scene unchanged.
  config_.scene = scene;
  return s;
}

void Session::Stop() {
  if (!world_) return;
  // The log lets go while the World still exists.
  if (log_) log_->Detach();
  world_.reset();  // the platform service saves the store and flushes the record files
}

void Session::ApplyControls() {
  platform::PlatformService& p = platform();
  p.ads().SetFill(config_.fill);
  p.ads().SetOutcome(config_.outcome);
  p.network().SetOnline(config_.online);
}

void Session::SetAds(platform::AdFill fill, platform::AdOutcome outcome) {
  config_.fill = fill;
  config_.outcome = outcome;
  // Before Start the values just wait in the configuration.
  if (world_) ApplyControls();
}

void Session::SetOnline(bool online) {
  config_.online = online;
  if (world_) ApplyControls();
}

void Session::Frame(const InputState& input) {
  // Input goes in before the step so that this frame sees it.
  InputBridge::Apply(*world_, input);
  world_->Step(kFrameSeconds);
  ++frames_;
  if (log_) log_->AfterFrame();
}

}  // namespace app
