#include "game/missions/tutorial/small_tutorial.h"

#include "game/ui/widgets.h"

BOROUGH_REGISTER(small_tutorial);

void small_tutorial::OnTriggerEnter(engine::Collider& other) {
  // Contacts reach switched-off components too; a trigger already used stays quiet.
  if (!other.CompareTag("Player") || !gameObject().activeInHierarchy()) return;
  world().time.timeScale = 0.0f;
  widgets::Show(small_tutorial_panel, true);
}

void small_tutorial::off_tutorial() {
  world().time.timeScale = 1.0f;
  widgets::Show(small_tutorial_panel, false);
  gameObject().SetActive(false);
}
