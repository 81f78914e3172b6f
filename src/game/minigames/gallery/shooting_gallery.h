#pragma once
// The gallery's stand: entering it hides the player's joystick and action buttons, takes the
// player off the mission list and starts a two-minute clock shown on the range; the last twenty
// seconds show the blinker, the end shows the time-up panel. Leaving shows the controls again and
// stops the clock.
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/ui/ui_manager.h"

class ShootingGallery : public engine::Behaviour {
  BOROUGH_TYPE(ShootingGallery, engine::Behaviour)
 public:
  static constexpr float kRoundSeconds = 120.0f;
  static constexpr float kExtraSeconds = 60.0f;  // what AddTime sets, whatever was left
  static constexpr float kBlinkFrom = 20.0f;     // seconds left when the blinker shows

  engine::Ref<engine::GameObject> Move;
  engine::Ref<engine::GameObject> Button1, Button2, Button3, Button4, Button5;
  bool galleryshootBool = false;  // the clock runs
  engine::Ref<engine::Text> galleryShootText;
  float galleryTimer = kRoundSeconds;  // seconds left
  engine::Ref<engine::GameObject> galleryTimeUpPanel;
  engine::Ref<engine::GameObject> blinkerPanel;
  engine::Ref<UI_Manager> uI_Manager;

  void Update() override;
  void buttonsOff();
  void buttonsOn();
  void AddTime();

  // "m:s.ss": whole minutes (modulo 60), then the seconds within the minute with two decimals;
  // time past the end reads 0.
  static std::string ClockText(float seconds);
  // Rounds started by buttonsOff, and clocks run out, since the scene loaded.
  int64_t rounds() const { return rounds_; }
  int64_t timeups() const { return timeups_; }

  static void Describe(engine::TypeInfo<ShootingGallery>& t) {
    t.field("Move", &ShootingGallery::Move)
        .field("Button1", &ShootingGallery::Button1)
        .field("Button2", &ShootingGallery::Button2)
        .field("Button3", &ShootingGallery::Button3)
        .field("Button4", &ShootingGallery::Button4)
        .field("Button5", &ShootingGallery::Button5)
        .field("galleryshootBool", &ShootingGallery::galleryshootBool)
        .field("galleryShootText", &ShootingGallery::galleryShootText)
        .field("galleryTimer", &ShootingGallery::galleryTimer)
        .field("galleryTimeUpPanel", &ShootingGallery::galleryTimeUpPanel)
        .field("blinkerPanel", &ShootingGallery::blinkerPanel)
        .field("uI_Manager", &ShootingGallery::uI_Manager)
        .op("buttonsOff", &ShootingGallery::buttonsOff)
        .op("buttonsOn", &ShootingGallery::buttonsOn)
        .op("AddTime", &ShootingGallery::AddTime);
  }

 private:
  void ShowControls(bool on);
  void ShowClock();
  int64_t rounds_ = 0;
  int64_t timeups_ = 0;
};
