#pragma once
// A small street for the people's tests: a flat navigable slab (top at y = 0) with the main camera
// at the origin, a path or two, and people built from scene text with the parts a person has in
// the city (body, capsule, animator, sound, agent, health). People that are not mission objects
// pool themselves at start-up; `Place` hands one out as the population manager does.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "game/health/generic_health_system.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/path_maker.h"
#include "game/ui/pause_functionality.h"
#include "support/stepped_world.h"

namespace people_test {

inline constexpr const char* kController = R"({
  "parameters": [
    {"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"},
    {"name": "Jump", "type": "float"}, {"name": "JumpLeg", "type": "float"},
    {"name": "OnGround", "type": "bool"}, {"name": "Melee_attack", "type": "bool"},
    {"name": "has_short_guns", "type": "bool"}, {"name": "has_big_guns", "type": "bool"},
    {"name": "Sit_Idle_In_Car", "type": "bool"},
    {"name": "Melee_Combo1", "type": "bool"}, {"name": "Melee_Combo2", "type": "bool"},
    {"name": "Melee_Combo3", "type": "bool"}, {"name": "Melee_Combo4", "type": "bool"},
    {"name": "Have_Bullets", "type": "bool"}, {"name": "Reloading", "type": "bool"},
    {"name": "Gun", "type": "bool"}],
  "layers": [{"name": "Base", "default": "Grounded", "weight": 1,
              "states": [{"name": "Grounded", "length": 1.0, "loop": true}]}]})";

struct PersonDef {
  std::string name;
  std::string kind = "Civilian_AI";
  std::string tag = "Enemy_Civilian";
  float x = 0, z = 0;
  bool mission = false;
  std::string extra;  // more EnemySubscribe fields, as JSON members with a leading comma
  std::string children;

  explicit PersonDef(std::string n) : name(std::move(n)) {}
  PersonDef& Kind(std::string k, std::string t) {
    kind = std::move(k);
    tag = std::move(t);
    return *this;
  }
  PersonDef& At(float px, float pz) {
    x = px;
    z = pz;
    return *this;
  }
  PersonDef& Mission() {
    mission = true;
    return *this;
  }
  PersonDef& Extra(std::string e) {
    extra = std::move(e);
    return *this;
  }
  PersonDef& Children(std::string c) {
    children = std::move(c);
    return *this;
  }
};

class Street : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    engine::Status s;
    w.Service<engine::AnimationService>().AddController(engine::Value::parse(kController),
                                                        "TestPerson", "test", s);
    ASSERT_TRUE(s.ok()) << s.message;
  }
  void TearDown() override {
    Pause_functionality::pause = false;
    engine::Log::Reset();
  }

 public:
  static std::string PersonJson(const PersonDef& p) {
    return R"({"name": ")" + p.name + R"(", "tag": ")" + p.tag +
           R"(", "layer": "Enemy", "position": [)" + std::to_string(p.x) + ", 0, " +
           std::to_string(p.z) + R"(], "components": [
        {"type": "Rigidbody", "mass": 70, "freezeRotation": true},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.3},
        {"type": "Animator", "controller": "controller:TestPerson"},
        {"type": "AudioSource"},
        {"type": "NavMeshAgent", "height": 1.8, "radius": 0.3},
        {"type": "EnemySubscribe", "types_of_ai": ")" +
           p.kind + R"(", "mission_enemy": )" + (p.mission ? "true" : "false") + p.extra + R"(},
        {"type": "Generic_Health_System", "health": 100}], "children": [)" +
           p.children + "]}";
  }

  // A path of nodes at the given (x, z) points.
  static std::string PathJson(const std::string& name,
                              const std::vector<std::pair<float, float>>& nodes) {
    std::string s = R"({"name": ")" + name + R"(", "components": [{"type": "Path_maker"}],
                        "children": [)";
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (i) s += ",";
      s += R"({"name": "N)" + std::to_string(i) + R"(", "position": [)" +
           std::to_string(nodes[i].first) + ", 0, " + std::to_string(nodes[i].second) + "]}";
    }
    return s + "]}";
  }

 protected:
  // The slab, the camera at the origin and `objects` (scene objects, comma-separated).
  void Load(const std::string& objects) {
    std::string doc = R"({"name": "street", "objects": [
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [120, 1, 120]}, {"type": "NavMeshStatic"}]},
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, 0],
         "components": [{"type": "Camera"}]},
        {"name": "Foe", "position": [0, 0, 0]})";
    if (!objects.empty()) doc += "," + objects;
    doc += "]}";
    engine::Status s = w.scenes().LoadFromJson(engine::Value::parse(doc), "street");
    ASSERT_TRUE(s.ok()) << s.message;
    w.Service<engine::NavMeshService>().Build();
    w.Frames(1);
  }

  engine::GameObject* Obj(const std::string& name) { return w.FindAnyNamed(name); }
  EnemySubscribe& Es(const std::string& name) { return *Obj(name)->GetComponent<EnemySubscribe>(); }

  // Hands a pooled person out at a point, on a path node, as the population manager does.
  EnemySubscribe& Place(const std::string& name, engine::Vector3 at, const std::string& path = "",
                        int node = 0) {
    engine::GameObject* go = Obj(name);
    go->transform().set_position(at);
    EnemySubscribe& e = *go->GetComponent<EnemySubscribe>();
    if (!path.empty()) {
      e.path_ref = &Obj(path)->transform();
      e.currentnode = node;
    }
    go->SetActive(true);
    AI_Manager::wrap_count();
    return e;
  }

  support::SteppedWorld w;
};

}  // namespace people_test
