#pragma once
// A World on the game's data with its platform services on a test's own progress folder, and the
// small widgets the HUD and menu tests build their scenes from.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace game_test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    Fresh();
  }
  void TearDown() override {
    w_.reset();
    engine::Log::SetCapture(false);
  }
  // A new World on the same folder: the app started again.
  void Fresh() {
    w_.reset();
    w_ = std::make_unique<support::SteppedWorld>(InFolder(folder_.path()));
    platform().ads().SetShowSeconds(0.1);
  }
  support::SteppedWorld& world() { return *w_; }
  platform::PlatformService& platform() { return w_->Service<platform::PlatformService>(); }
  void Load(const char* json) {
    engine::Status s = world().scenes().LoadFromJson(engine::Value::parse(json), "test.json");
    ASSERT_TRUE(s) << s.message;
  }
  // By name, or by path from a root ("Menu/Selection/Money").
  engine::GameObject* Named(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return world().FindAnyNamed(name);
    engine::GameObject* root = world().Find(name.substr(0, slash));
    engine::Transform* t = root ? root->transform().Find(name.substr(slash + 1)) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  bool Shown(const std::string& name) { return Named(name) && Named(name)->activeSelf(); }
  std::string TextOf(const std::string& name) {
    return Named(name)->GetComponent<engine::Text>()->text;
  }

  platform_test::TempFolder folder_;
  std::unique_ptr<support::SteppedWorld> w_;
};

}  // namespace game_test
