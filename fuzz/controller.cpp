// The animator controller loader: a controller file, validated, then run by an animator for a
// second of short frames and one long frame, its parameters set by name as the game sets them.
#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/reflect/json_text.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  engine::World world;
  engine::Value doc;
  if (!engine::ParseJsonText(fuzz::Text(data, size), "Fuzz.json", doc)) return 0;
  engine::Status status;
  engine::AnimatorController* c =
      world.Service<engine::AnimationService>().AddController(doc, "Fuzz", "Fuzz.json", status);
  if (!c) return 0;
  engine::GameObject* go = world.CreateGameObject("Actor");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->set_controller(c);
  for (int i = 0; i < 60; ++i) {
    if (i == 20 && doc.contains("parameters") && doc["parameters"].is_array())
      for (const engine::Value& p : doc["parameters"])
        if (p.is_object() && p.contains("name") && p["name"].is_string()) {
          const std::string name = p["name"].get<std::string>();
          animator->SetBool(name, true);
          animator->SetFloat(name, 1.0f);
          animator->SetInteger(name, 1);
          animator->SetTrigger(name);
        }
    world.Step(1.0f / 60);
  }
  world.Step(1.0f / 3);
  return 0;
}
