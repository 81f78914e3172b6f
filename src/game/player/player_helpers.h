#pragma once
// Small guards for the player's widgets: a scene may leave an optional widget empty, and one
// missing text must not stop the rest of a start-up or a frame.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace player_helpers {

inline void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
inline bool Shown(const engine::Ref<engine::GameObject>& go) {
  return go && go->activeSelf();
}
inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

// Vectors are equal within 1e-5 (their squared distance is below 1e-10).
inline bool NearlyEqual(const engine::Vector3& a, const engine::Vector3& b) {
  return (a - b).sqrMagnitude() < 1e-10f;
}

inline void SetFill(const engine::Ref<engine::Image>& bar, float value, int32_t maximum) {
  if (bar && maximum != 0) bar->set_fillAmount(value / static_cast<float>(maximum));
}

}  // namespace player_helpers
