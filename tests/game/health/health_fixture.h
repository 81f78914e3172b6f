#pragma once
// A small street for the health and ragdoll tests: a ground slab (top at y = 0) and the test
// person prefab placed by code, stepped at 60 frames a second.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/population/enemy_subscribe.h"
#include "platform/temp_folder.h"
#include "support/stepped_world.h"
#include "support/world_options.h"

namespace health_test {

class Street : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
  }
  void TearDown() override { engine::Log::Reset(); }

  // Loads the ground plus `objects` (JSON text of scene objects, without the brackets).
  void Load(const std::string& objects, bool ground = true) {
    std::string doc = R"({"name": "street", "objects": [)";
    if (ground)
      doc += R"({"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
                 "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]})";
    if (ground && !objects.empty()) doc += ",";
    doc += objects + "]}";
    engine::Status s = w.scenes().LoadFromJson(engine::Value::parse(doc), "street");
    ASSERT_TRUE(s.ok()) << s.message;
  }

  engine::GameObject* Person(const char* name, engine::Vector3 at = {}) {
    std::string error;
    engine::GameObject* prefab = w.scenes().Prefab("RagdollPerson", error);
    EXPECT_NE(prefab, nullptr) << error;
    if (!prefab) return nullptr;
    engine::GameObject* p = w.Instantiate(*prefab, at, engine::Quaternion::identity());
    p->set_name(name);
    return p;
  }

  static RagdollHelper& Rag(engine::GameObject* p) { return *p->GetComponent<RagdollHelper>(); }
  static Generic_Health_System& Health(engine::GameObject* p) {
    return *p->GetComponent<Generic_Health_System>();
  }
  static engine::Transform& Hips(engine::GameObject* p) {
    return *p->transform().Find("Skeleton/Hips");
  }
  int Pickups() const { return static_cast<int>(w.FindGameObjectsWithTag("Money").size()); }

  platform_test::TempFolder progress;
  support::SteppedWorld w{game_test::InFolder(progress.path())};
};

}  // namespace health_test
