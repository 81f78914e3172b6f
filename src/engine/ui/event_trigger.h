#pragma once
// Press and release of a widget, for the buttons that act while held (a zoom button sets a mode
// on press and clears it on release). A tap is a press and a release in one go.
//
//   {"type": "EventTrigger", "onPointerDown": [{"target": "/Player", "op": "zoomIN"}],
//                            "onPointerUp": [{"target": "/Player", "op": "zoomOUT"}]}
#include "engine/ui/ui.h"
#include "engine/ui/ui_event.h"

namespace engine {

class EventTrigger : public Behaviour {
  BOROUGH_TYPE(EventTrigger, Behaviour)
 public:
  UIEvent<> onPointerDown;
  UIEvent<> onPointerUp;

  // A finger comes down on the widget: runs onPointerDown when the widget would take a tap
  // (active, enabled and, with a button or other selectable on the object, interactable).
  bool PointerDown();
  // The finger lifts: runs onPointerUp for a press that reached the widget, even if the widget
  // has been hidden or made non-interactable meanwhile, so a held mode is always released.
  bool PointerUp();
  bool pressed() const { return pressed_; }

  void Awake() override;
  static void Describe(TypeInfo<EventTrigger>& t);

 private:
  bool pressed_ = false;
};

}  // namespace engine
