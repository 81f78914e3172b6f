#pragma once
// The platform services of one World: the progress store and the record files in the app's
// persistent data folder, the simulated advert SDK, network reachability, app services, the web
// fetch and the daily reward. Game code reaches them as
//   world.Service<platform::PlatformService>().store()
// The store and the files open on first use of the service, in world.app.persistentDataPath as
// it stands then; every frame's store writes are committed at the frame's end, and everything is
// flushed when the World goes away.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/world.h"
#include "platform/ads_sdk.h"
#include "platform/app_services.h"
#include "platform/daily_reward.h"
#include "platform/network.h"
#include "platform/progress_store.h"
#include "platform/record_files.h"
#include "platform/web_fetch.h"

namespace platform {

class PlatformService final : public engine::WorldService {
 public:
  explicit PlatformService(engine::World& world);
  ~PlatformService() override;  // commits and saves the store, finishes queued record writes

  // Before every engine service, so the frame sees this frame's advert and fetch results.
  int order() const override { return -100; }
  void FrameStart() override;
  void EndOfFrame() override;

  ProgressStore& store() { return store_; }
  RecordFiles& files() { return files_; }
  AdsSdk& ads() { return ads_; }
  Network& network() { return network_; }
  AppServices& appServices() { return app_services_; }
  WebFetch& web() { return *web_; }
  // A new fetcher with these limits (scheme allow-list, size cap, time-out); fetches still under
  // way on the old one are abandoned.
  void SetWebOptions(FetchOptions options) {
    web_ = std::make_unique<WebFetch>(std::move(options));
  }
  DailyReward& dailyReward() { return *daily_reward_; }

  // How the store and the files opened (Recovered and Failed are logged too).
  const Status& storeStatus() const { return store_status_; }
  const Status& filesStatus() const { return files_status_; }

  // Called at the end of each frame that committed store writes, with their count (distinct
  // keys); the event log of a run listens here.
  std::function<void(size_t writes)> onCommit;
  uint64_t committedWrites() const { return committed_writes_; }

  // Called for every platform service: `started` once its store and files are open, `ending` as
  // it goes, while they are still open. The game binds its progress access here.
  static void AddLifeHooks(void (*started)(PlatformService&), void (*ending)(PlatformService&));

 private:
  ProgressStore store_;
  RecordFiles files_;
  AdsSdk ads_;
  Network network_;
  AppServices app_services_;
  std::unique_ptr<WebFetch> web_;
  std::unique_ptr<DailyReward> daily_reward_;
  Status store_status_;
  Status files_status_;
  uint64_t committed_writes_ = 0;
  // A scene change waits until every store write handed over so far is committed.
  struct SceneChangeCommits final : engine::WorldObserver {
    ProgressStore* store = nullptr;
    void SceneLoaded(const std::string&) override {
      if (store->isOpen()) store->WaitForCommits();
    }
  } scene_commits_;
};

}  // namespace platform
