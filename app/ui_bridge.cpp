#include "app/ui_bridge.h"

#include "engine/core/engine.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui.h"

namespace app {

namespace {
constexpr const char* kRefused =
    "the button did not take the tap (inactive, disabled or not interactable)";

engine::GameObject* ObjectOf(engine::Object& target) {
  if (auto* go = dynamic_cast<engine::GameObject*>(&target)) return go;
  if (auto* c = dynamic_cast<engine::Component*>(&target)) return &c->gameObject();
  return nullptr;
}
}  // namespace

std::string UiBridge::Click(engine::Object& target) {
  engine::Button* button = dynamic_cast<engine::Button*>(&target);
  engine::GameObject* go = ObjectOf(target);
  if (!button && go && go == &target) button = go->GetComponent<engine::Button>();
  engine::EventTrigger* trigger = go ? go->GetComponent<engine::EventTrigger>() : nullptr;
  if (!button && !trigger) return "no Button there";
  if (trigger && !trigger->PointerDown()) return kRefused;
  const bool clicked = !button || button->Click();
  if (trigger) trigger->PointerUp();
  return clicked ? "" : kRefused;
}

std::string UiBridge::PointerDown(engine::Object& target) {
  engine::GameObject* go = ObjectOf(target);
  engine::EventTrigger* trigger = go ? go->GetComponent<engine::EventTrigger>() : nullptr;
  if (!trigger) return "no EventTrigger there";
  return trigger->PointerDown() ? "" : kRefused;
}

std::string UiBridge::PointerUp(engine::Object& target) {
  engine::GameObject* go = ObjectOf(target);
  engine::EventTrigger* trigger = go ? go->GetComponent<engine::EventTrigger>() : nullptr;
  if (!trigger) return "no EventTrigger there";
  return trigger->PointerUp() ? "" : "no finger was down on it";
}

}  // namespace app
