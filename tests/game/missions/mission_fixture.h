#pragma once
// A World whose progress lives in a temporary folder that outlives it, so a test can quit and
// start again on the same clear files. Objects are built in code: `Make` creates an inactive
// object so that a component's fields are set before it wakes, and `Wake` switches it on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/progress/save_playerpref.h"
#include "platform/platform_service.h"
#include "platform/temp_folder.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace missions_test {

class MissionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    Boot();
  }
  void TearDown() override {
    w.reset();
    engine::Log::Reset();
  }

  // Quits the World (its store and files are written out) and starts a fresh one.
  void Boot() {
    w.reset();
    w = std::make_unique<support::SteppedWorld>(game_test::InFolder(folder.path()));
    w->Service<platform::PlatformService>();
  }

  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = w->CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->SetActive(false);
    return go;
  }
  static engine::GameObject* Wake(engine::GameObject* go) {
    go->SetActive(true);
    return go;
  }
  engine::GameObject* Object(const std::string& name, bool active = true) {
    engine::GameObject* go = w->CreateGameObject(name);
    go->SetActive(active);
    return go;
  }
  engine::Text* TextBox(const std::string& name) {
    return w->CreateGameObject(name)->AddComponent<engine::Text>();
  }
  // An object tagged `tag` with a collider, to hand to trigger hooks.
  engine::Collider& Visitor(const std::string& name, const std::string& tag) {
    engine::GameObject* go = w->CreateGameObject(name);
    go->set_tag(tag);
    return *go->AddComponent<engine::SphereCollider>();
  }
  int32_t Money() const { return Save_Playerpref::Get_Save_int(Enum_save_var::score); }

  platform_test::TempFolder folder;
  std::unique_ptr<support::SteppedWorld> w;
};

}  // namespace missions_test
