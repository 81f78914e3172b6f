/*
 * Moves the event system's selection to selectedButton on enable and remembers what was selected
 * before, so that RevertSelection can hand it back. With forceSelect on, Update fills an empty
 * selection but leaves any other selection alone.
 */
#include "game/minigames/quiz/vnk_select_button.h"

#include "engine/ui/ui.h"

BOROUGH_REGISTER(VNKSelectButton);

void VNKSelectButton::OnEnable() {
  engine::EventSystem* es = engine::EventSystem::current(world());
  if (!es) return;
  // Must come before SetSelectedRef, or the old selection would be lost.
  previousButton = es->currentSelectedRef();
  if (selectedButton) es->SetSelectedRef(selectedButton);
}

void VNKSelectButton::Update() {
  if (!forceSelect) return;
  engine::EventSystem* es = engine::EventSystem::current(world());
  if (es && !es->currentSelectedGameObject() && selectedButton) es->SetSelectedRef(selectedButton);
}

void VNKSelectButton::RevertSelection() {
  if (engine::EventSystem* es = engine::EventSystem::current(world()))
    es->SetSelectedRef(previousButton);
}

void VNKSelectButton::Describe(engine::TypeInfo<VNKSelectButton>& t) {
  using C = VNKSelectButton;
  t.field("selectedButton", &C::selectedButton)
      .field("previousButton", &C::previousButton)
      .field("forceSelect", &C::forceSelect)
      .op("RevertSelection", &C::RevertSelection);
}
