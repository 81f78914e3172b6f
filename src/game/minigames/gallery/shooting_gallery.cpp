/*
 * Runs a timed shooting round: buttonsOff hides the controls and starts the clock, Update counts
 * it down to the time-up panel, and buttonsOn brings the controls back with a full, stopped clock.
 */
#include "game/minigames/gallery/shooting_gallery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "game/ui/widgets.h"

BOROUGH_REGISTER(ShootingGallery);

using widgets::SetText;
using widgets::Show;

// Times below zero show as zero and minutes wrap at 60; 75.5 seconds gives "1:15.50".
std::string ShootingGallery::ClockText(float seconds) {
  const float t = std::max(seconds, 0.0f);
  const int minutes = static_cast<int>(t / 60.0f) % 60;
  return fmt::format("{}:{:.2f}", minutes, std::fmod(t, 60.0f));
}

void ShootingGallery::Update() {
  if (!galleryshootBool) return;
  galleryTimer -= world().time.deltaTime;
  if (galleryTimer <= kBlinkFrom) Show(blinkerPanel, true);
  // Clearing galleryshootBool makes Update return early from the next frame on, so one round
  // counts one time-up.
  if (galleryTimer <= 0.0f) {
    Show(galleryTimeUpPanel, true);
    Show(blinkerPanel, false);
    galleryshootBool = false;
    ++timeups_;
  }
  ShowClock();
}

void ShootingGallery::ShowControls(bool on) {
  Show(Move, on);
  for (auto* b : {&Button1, &Button2, &Button3, &Button4, &Button5}) Show(*b, on);
}

void ShootingGallery::ShowClock() {
  SetText(galleryShootText, ClockText(galleryTimer));
}

void ShootingGallery::buttonsOff() {
  ShowControls(false);
  UI_Manager::MN = false;
  galleryTimer = kRoundSeconds;
  galleryshootBool = true;
  ++rounds_;
  ShowClock();
}

void ShootingGallery::buttonsOn() {
  ShowControls(true);
  UI_Manager::MN = false;
  galleryTimer = kRoundSeconds;
  galleryshootBool = false;
  ShowClock();
}

// Replaces whatever time is left; whether the clock runs still depends on galleryshootBool.
void ShootingGallery::AddTime() {
  galleryTimer = kExtraSeconds;
  ShowClock();
}
