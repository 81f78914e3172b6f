/*
 * Resolves the given object to the widget parts it carries and passes the gesture on to them. Each
 * call returns an empty string on success or a short reason. Click is a complete press and lift,
 * while PointerDown and PointerUp are its halves and need an EventTrigger; Drag needs a Slider.
 */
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

void Tell(std::string_view action, engine::GameObject* go, float value = 0.0f) {
  if (go && UiBridge::observer) UiBridge::observer(action, *go, value);
}
}  // namespace

std::string UiBridge::Click(engine::Object& target) {
  engine::Button* button = dynamic_cast<engine::Button*>(&target);
  engine::GameObject* go = ObjectOf(target);
  // Told even when the tap is then refused, so the observer sees attempts and not only successes.
  Tell("click", go);
  engine::Toggle* toggle = dynamic_cast<engine::Toggle*>(&target);
  if (!toggle && !button && go) toggle = go->GetComponent<engine::Toggle>();
  // A Toggle takes the whole tap and ends here, even when its object also has a Button, unless
  // that Button was passed as the target.
  if (toggle && !button) return toggle->Click() ? "" : kRefused;
  if (!button && go && go == &target) button = go->GetComponent<engine::Button>();
  engine::EventTrigger* trigger = go ? go->GetComponent<engine::EventTrigger>() : nullptr;
  if (!button && !trigger) return "no Button there";
  if (trigger && !trigger->PointerDown()) return kRefused;
  // The click may load another scene at once and take the widget with it.
  const engine::Ref<engine::EventTrigger> lifts(trigger);
  // With a trigger alone, its accepted press is enough for success. The finger is lifted even if
  // the button refuses, so the trigger is not left held.
  const bool clicked = !button || button->Click();
  if (lifts) lifts->PointerUp();
  return clicked ? "" : kRefused;
}

std::string UiBridge::PointerDown(engine::Object& target) {
  engine::GameObject* go = ObjectOf(target);
  Tell("down", go);
  engine::EventTrigger* trigger = go ? go->GetComponent<engine::EventTrigger>() : nullptr;
  if (!trigger) return "no EventTrigger there";
  return trigger->PointerDown() ? "" : kRefused;
}

std::string UiBridge::PointerUp(engine::Object& target) {
  engine::GameObject* go = ObjectOf(target);
  Tell("up", go);
  engine::EventTrigger* trigger = go ? go->GetComponent<engine::EventTrigger>() : nullptr;
  if (!trigger) return "no EventTrigger there";
  return trigger->PointerUp() ? "" : "no finger was down on it";
}

std::string UiBridge::Drag(engine::Object& target, float value) {
  engine::GameObject* go = ObjectOf(target);
  engine::Slider* slider = dynamic_cast<engine::Slider*>(&target);
  if (!slider && go) slider = go->GetComponent<engine::Slider>();
  if (!slider) return "no Slider there";
  // Unlike the other gestures, a drag is announced only once a Slider is found, though still
  // before it may be refused.
  Tell("drag", go, value);
  if (!slider->IsInteractable()) return kRefused;
  slider->set_value(value);
  return "";
}

}  // namespace app
