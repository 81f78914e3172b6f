#include "app/ui_bridge.h"

#include "engine/core/engine.h"
#ifdef BOROUGH_HAVE_UI
#include "engine/ui/ui.h"
#endif

namespace app {

bool UiBridge::available() {
#ifdef BOROUGH_HAVE_UI
  return true;
#else
  return false;
#endif
}

std::string UiBridge::Click(engine::Object& target) {
#ifdef BOROUGH_HAVE_UI
  engine::Button* button = dynamic_cast<engine::Button*>(&target);
  if (auto* go = dynamic_cast<engine::GameObject*>(&target))
    button = go->GetComponent<engine::Button>();
  if (!button) return "no Button there";
  if (!button->Click())
    return "the button did not take the tap (inactive, disabled or not interactable)";
  return "";
#else
  (void)target;
  return "not available: this build has no UI library";
#endif
}

}  // namespace app
