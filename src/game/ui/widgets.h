#pragma once
// The small writes the game makes to its widgets. A scene may leave an optional widget empty, and
// one missing text must not stop the rest of a start-up or a frame, so each does nothing on an
// empty reference.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace widgets {

inline void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
inline bool Shown(const engine::Ref<engine::GameObject>& go) {
  return go && go->activeSelf();
}
inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}
inline void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->set_interactable(on);
}
// The button on `go`, if it has one.
inline void SetInteractable(const engine::Ref<engine::GameObject>& go, bool on) {
  if (!go) return;
  if (auto* button = go->GetComponent<engine::Button>()) button->set_interactable(on);
}
// A bar filled to value / maximum; a maximum of 0 leaves it as it is.
inline void SetFill(const engine::Ref<engine::Image>& bar, float value, int32_t maximum) {
  if (bar && maximum != 0) bar->set_fillAmount(value / static_cast<float>(maximum));
}

}  // namespace widgets
