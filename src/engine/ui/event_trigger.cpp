/*
 * Pairs each accepted press with at most one release through pressed_, which is what lets
 * PointerUp skip the checks PointerDown makes.
 */
#include "engine/ui/event_trigger.h"

namespace engine {

BOROUGH_REGISTER(EventTrigger);

void EventTrigger::Describe(TypeInfo<EventTrigger>& t) {
  t.field("onPointerDown", &EventTrigger::onPointerDown)
      .field("onPointerUp", &EventTrigger::onPointerUp)
      .op("PointerDown", &EventTrigger::PointerDown)
      .op("PointerUp", &EventTrigger::PointerUp);
}

void EventTrigger::Awake() {
  const std::string from = gameObject().path() + "#EventTrigger.";
  CheckBindings(onPointerDown.bindings, from + "onPointerDown");
  CheckBindings(onPointerUp.bindings, from + "onPointerUp");
}

bool EventTrigger::PointerDown() {
  if (!isActiveAndEnabled()) return false;
  if (auto* s = gameObject().GetComponent<Selectable>(); s && !s->IsInteractable()) return false;
  // Set before the handlers run, so one that calls PointerUp itself finds the press.
  pressed_ = true;
  onPointerDown.Invoke(*this);
  return true;
}

bool EventTrigger::PointerUp() {
  if (!pressed_) return false;
  // Cleared first, so a repeated release from inside a handler does nothing.
  pressed_ = false;
  onPointerUp.Invoke(*this);
  return true;
}

}  // namespace engine
