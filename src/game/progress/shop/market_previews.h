#pragma once
// The small components that dress the shops' preview characters and play the combo preview.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace market_previews {
// The punch, kick and sound events of the combo animations: a preview character plays them with
// nothing to hit, so they reach empty handlers.
inline constexpr std::array<const char*, 16> kComboEvents = {
    "Left_Punch_Sound_Effect", "Right_Punch_Sound_Effect", "Left_Kick_Sound_Effect",
    "Right_Kick_Sound_Effect", "LeftPunchHitAnim",         "RightPunchHitAnim",
    "LeftKickMidHitAnim",      "RightKickMidHitAnim",      "LeftPunchHitRoundAnim",
    "Right_Punch_Overhand",    "LeftKickMidComboHitAnim",  "RightKickDownHitAnim",
    "Hit_Rabbit_Punch_Left",   "Hit_Rabbit_Punch_Right",   "RightKickUpperHitAnim",
    "Mid_kickRound_left"};

template <class T>
void DescribeComboEvents(engine::TypeInfo<T>& t) {
  for (const char* name : kComboEvents) t.op(name, &T::combo_event);
}
}  // namespace market_previews

// Dresses a character in the wardrobe's chosen outfit before its first frame: material slot 3
// takes the outfit's pants, slot 5 its shirt.
class ClothesHolder : public engine::Behaviour {
  BOROUGH_TYPE(ClothesHolder, engine::Behaviour)
 public:
  static constexpr size_t kPantsSlot = 3;
  static constexpr size_t kShirtSlot = 5;

  int32_t currentIndex = 0;
  std::vector<engine::Ref<engine::Texture>> shirts;
  std::vector<engine::Ref<engine::Texture>> pants;
  engine::Ref<engine::Renderer> cloth;

  void Start() override;

  static void Describe(engine::TypeInfo<ClothesHolder>& t) {
    t.field("currentIndex", &ClothesHolder::currentIndex)
        .field("shirts", &ClothesHolder::shirts)
        .field("pants", &ClothesHolder::pants)
        .field("cloth", &ClothesHolder::cloth);
  }
};

// Dresses the market's preview character in the outfit last chosen in the market
// ("Clothes_save") before its first frame.
class market_clothes_start_texture_selection : public engine::Behaviour {
  BOROUGH_TYPE(market_clothes_start_texture_selection, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::Texture>> clothes;
  engine::Ref<engine::Renderer> player_clone;

  void Start() override;
  void combo_event() {}

  static void Describe(engine::TypeInfo<market_clothes_start_texture_selection>& t) {
    t.field("clothes", &market_clothes_start_texture_selection::clothes)
        .field("player_clone", &market_clothes_start_texture_selection::player_clone);
    market_previews::DescribeComboEvents(t);
  }
};

// The market's combo preview: each button plays its combo on the preview character for a second.
class Melee_combat_system_market_ui : public engine::Behaviour {
  BOROUGH_TYPE(Melee_combat_system_market_ui, engine::Behaviour)
 public:
  static constexpr float kReelSeconds = 1.0f;

  engine::Ref<engine::Animator> dummy_player_anim;

  void Show_Reel_combo1() { Show_Reel(1); }
  void Show_Reel_combo2() { Show_Reel(2); }
  void Show_Reel_combo3() { Show_Reel(3); }
  // Sets all three combo booleans false: the end of a reel.
  void Stop_Reel();
  void combo_event() {}

  static void Describe(engine::TypeInfo<Melee_combat_system_market_ui>& t) {
    using C = Melee_combat_system_market_ui;
    t.field("dummy_player_anim", &C::dummy_player_anim)
        .op("Show_Reel_combo1", &C::Show_Reel_combo1)
        .op("Show_Reel_combo2", &C::Show_Reel_combo2)
        .op("Show_Reel_combo3", &C::Show_Reel_combo3)
        .op("Stop_Reel", &C::Stop_Reel);
    market_previews::DescribeComboEvents(t);
  }

 private:
  void Show_Reel(int combo);
};

// The market's gun poster board: the features are hidden each time it is enabled; the store
// opens and closes by its buttons.
class stroreopen : public engine::Behaviour {
  BOROUGH_TYPE(stroreopen, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> guns_poster_features;
  engine::Ref<engine::GameObject> store;

  void OnEnable() override;
  void open_store();
  void cross();

  static void Describe(engine::TypeInfo<stroreopen>& t) {
    t.field("guns_poster_features", &stroreopen::guns_poster_features)
        .field("store", &stroreopen::store)
        .op("open_store", &stroreopen::open_store)
        .op("cross", &stroreopen::cross);
  }
};
