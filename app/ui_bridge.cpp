#include "app/ui_bridge.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace app {

std::string UiBridge::Click(engine::Object& target) {
  engine::Button* button = dynamic_cast<engine::Button*>(&target);
  if (auto* go = dynamic_cast<engine::GameObject*>(&target))
    button = go->GetComponent<engine::Button>();
  if (!button) return "no Button there";
  if (!button->Click())
    return "the button did not take the tap (inactive, disabled or not interactable)";
  return "";
}

}  // namespace app
