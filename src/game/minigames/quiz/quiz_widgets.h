#pragma once
// The quiz's widgets by path: each panel's children are found by name, and a child a scene
// leaves out switches off only what needs it.
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/ui/widgets.h"

namespace quiz_widgets {

using widgets::Show;

// The child at `path` below `t` ("Text", "ScoreTexts/TextScore"); `t` itself for an empty path.
inline engine::Transform* Child(const engine::Transform* t, std::string_view path) {
  if (!t) return nullptr;
  if (path.empty()) return const_cast<engine::Transform*>(t);
  return t->Find(path);
}

template <class T>
T* Get(const engine::Transform* t, std::string_view path = {}) {
  engine::Transform* c = Child(t, path);
  return c ? c->gameObject().GetComponent<T>() : nullptr;
}

inline void SetText(const engine::Transform* t, std::string_view path, std::string value) {
  if (auto* text = Get<engine::Text>(t, path)) text->text = std::move(value);
}

inline std::string GetText(const engine::Transform* t, std::string_view path = {}) {
  auto* text = Get<engine::Text>(t, path);
  return text ? text->text : std::string();
}

inline void Show(const engine::Transform* t, bool on) {
  if (t) t->gameObject().SetActive(on);
}
inline void Show(const engine::Transform* t, std::string_view path, bool on) {
  if (engine::Transform* c = Child(t, path)) c->gameObject().SetActive(on);
}
inline bool Shown(const engine::Transform* t) {
  return t && t->gameObject().activeSelf();
}

// A number in its shortest form, to two decimals at most: 12, 2.5, 0.33, -3.
std::string Number(double value);

}  // namespace quiz_widgets
