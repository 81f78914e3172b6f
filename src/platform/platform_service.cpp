#include "platform/platform_service.h"

#include <vector>

#include "engine/core/log.h"

namespace platform {

namespace {
struct LifeHooks {
  void (*started)(PlatformService&);
  void (*ending)(PlatformService&);
};
std::vector<LifeHooks>& Hooks() {
  static std::vector<LifeHooks> hooks;
  return hooks;
}
}  // namespace

void PlatformService::AddLifeHooks(void (*started)(PlatformService&),
                                   void (*ending)(PlatformService&)) {
  Hooks().push_back({started, ending});
}

PlatformService::PlatformService(engine::World& world) : engine::WorldService(world) {
  scene_commits_.store = &store_;
  world.AddObserver(&scene_commits_);
  const std::string& folder = world.app.persistentDataPath;
  store_status_ = store_.Open(folder);
  if (!store_status_.ok())
    engine::Log::Errorf("Progress store in {} could not be opened: {}", folder,
                        store_status_.message);
  else if (store_status_.code == StatusCode::Recovered)
    engine::Log::Warningf("Progress store was unreadable and was moved to {}",
                          store_.movedAsideTo());
  files_status_ = files_.Open(folder);
  if (!files_status_.ok())
    engine::Log::Errorf("Record files in {} could not be opened: {}", folder,
                        files_status_.message);
  ads_.SetNetwork(&network_);
  web_ = std::make_unique<WebFetch>();
  daily_reward_ = std::make_unique<DailyReward>(files_, world.clock());
  for (const LifeHooks& h : Hooks())
    if (h.started) h.started(*this);
}

PlatformService::~PlatformService() {
  world().RemoveObserver(&scene_commits_);
  for (const LifeHooks& h : Hooks())
    if (h.ending) h.ending(*this);
  if (store_.isOpen()) {
    Status s = store_.Save();
    if (!s.ok()) engine::Log::Errorf("Progress store could not be saved: {}", s.message);
  }
  files_.Flush();
}

void PlatformService::FrameStart() {
  // Adverts run on real time: a rewarded advert still closes while the game stands at time scale 0.
  ads_.Poll(world().time.unscaledTime);
  web_->Poll();
  files_.Poll();
}

void PlatformService::EndOfFrame() {
  size_t writes = store_.PendingWrites();
  // Every frame: it also hands over writes that an earlier frame had to keep back.
  Status s = store_.EndFrame();
  if (writes == 0 || !s.ok()) return;  // a failed commit's writes are kept; logged once
  committed_writes_ += writes;
  if (onCommit) onCommit(writes);
}

}  // namespace platform
