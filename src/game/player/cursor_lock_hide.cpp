/*
 * Hides the pointer once but renews the lock each frame, overriding any release elsewhere.
 */
#include "game/player/cursor_lock_hide.h"

#include "engine/input/input.h"

BOROUGH_REGISTER(CursorLockHide);

void CursorLockHide::Start() {
  engine::InputOf(world()).cursorVisible = false;
}

void CursorLockHide::Update() {
  engine::InputOf(world()).lockState = engine::CursorLockMode::Locked;
}
