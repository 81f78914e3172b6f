#pragma once
// The gun catalogue's data: the gun kinds, the range grades, the record of one gun as the player
// controller's `guns` array holds it, and the showroom's catalogue entry.
#include <cstdint>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

enum class Enum_Guns : int32_t {
  Pistol = 0,
  Rifle = 1,
  MachineGun = 2,
  Blaster = 3,
  Flamer = 4,
  Pulser = 5,
  Rivolver = 6,
  RPG = 7,
  PDR = 8,
  Shotgun = 9,
  Smg3 = 10,
  RPGFinal = 11,
  Thumper = 12,
  Chainsaw = 13,
};

// Range grades in world units; the values are not consecutive.
enum class Enum_Range : int32_t { Low = 15, Normal = 35, High = 100 };

BOROUGH_ENUM(Enum_Guns, {Enum_Guns::Pistol, "Pistol"}, {Enum_Guns::Rifle, "Rifle"},
             {Enum_Guns::MachineGun, "MachineGun"}, {Enum_Guns::Blaster, "Blaster"},
             {Enum_Guns::Flamer, "Flamer"}, {Enum_Guns::Pulser, "Pulser"},
             {Enum_Guns::Rivolver, "Rivolver"}, {Enum_Guns::RPG, "RPG"}, {Enum_Guns::PDR, "PDR"},
             {Enum_Guns::Shotgun, "Shotgun"}, {Enum_Guns::Smg3, "Smg3"},
             {Enum_Guns::RPGFinal, "RPGFinal"}, {Enum_Guns::Thumper, "Thumper"},
             {Enum_Guns::Chainsaw, "Chainsaw"});
BOROUGH_ENUM(Enum_Range, {Enum_Range::Low, "Low"}, {Enum_Range::Normal, "Normal"},
             {Enum_Range::High, "High"});

// One gun. Its object's name is the gun's name and the key of its file, its market buttons and
// its animator flag. The first five numbers and the owned flag are the gun's saved state; the
// rest is scene data.
struct Guns {
  BOROUGH_RECORD(Guns)

  engine::Ref<engine::GameObject> Gun;
  int32_t gun_prize = 0;
  int32_t total_bullets = 0;
  int32_t clip_size = 0;
  int32_t damage = 0;
  int32_t gun_Range = 0;
  int32_t how_much_bullets_add = 0;
  int32_t how_much_damage_add = 0;
  int32_t how_much_clipsize_add = 0;
  int32_t how_much_range_add = 0;
  int32_t max_damage_reach = 0;
  int32_t max_clipsize_reach = 0;
  int32_t max_gunrange_reach = 0;
  int32_t bullets_gain_cost = 0;
  int32_t damage_gain_cost = 0;
  int32_t clipsize_gain_cost = 0;
  int32_t range_gain_cost = 0;
  int32_t offsetX_for_spine = 0;
  int32_t offsetY_for_spine = 0;
  int32_t offsetZ_for_spine = 0;
  engine::Ref<engine::AudioClip> fire_sound;
  engine::Ref<engine::AudioClip> reload_sound;
  engine::Ref<engine::GameObject> muzzleEffectPlace;
  engine::Ref<engine::GameObject> muzzle_Effect;
  engine::Ref<engine::Text> gun_price_text;
  engine::Ref<engine::Text> gun_damage_text_store;
  engine::Ref<engine::Text> gun_max_damage_text_store;
  engine::Ref<engine::Text> damage_increment_cost_text_store;
  engine::Ref<engine::Button> damage_increment_btn;
  engine::Ref<engine::Text> gun_clipsize_text_store;
  engine::Ref<engine::Text> gun_max_clipsize_text_store;
  engine::Ref<engine::Text> clipsize_increment_cost_text_store;
  engine::Ref<engine::Button> clipsize_increment_btn;
  engine::Ref<engine::Text> gun_bullets_text_store;
  engine::Ref<engine::Text> bullets_increment_cost_text_store;
  engine::Ref<engine::Button> bullets_increment_btn;
  engine::Ref<engine::Text> gun_range_text_store;
  engine::Ref<engine::Text> gun_max_range_text_store;
  engine::Ref<engine::Text> range_increment_cost_text_store;
  engine::Ref<engine::Button> range_increment_btn;
  engine::Ref<engine::Button> buy_btn;
  engine::Ref<engine::GameObject> Eqp_btn;
  bool equipped_gun_bool = false;

  // The gun object's name; empty while the entry has no live object.
  std::string name() const;

  static void Describe(engine::RecordInfo<Guns>& r);
};

// The showroom's catalogue entry (the main menu's gun shop). `name` is also the store key of its
// unlock flag; `unLocked` is filled at start.
struct GunBluePrints {
  BOROUGH_RECORD(GunBluePrints)

  std::string name;
  int32_t index = 0;
  int32_t price = 0;
  int32_t gems = 0;
  int32_t Damage = 0;
  int32_t target = 0;
  int32_t power = 0;
  int32_t magazine = 0;
  bool unLocked = false;

  static void Describe(engine::RecordInfo<GunBluePrints>& r);
};

// A record the game declares with its range grade; nothing reads or writes it beyond scene data.
struct Save_and_load_file {
  BOROUGH_RECORD(Save_and_load_file)

  int32_t damage_save = 0;
  int32_t bullets_save = 0;
  int32_t bullets_in_clip_save = 0;
  int32_t clipsize_save = 0;
  Enum_Range range_Save = Enum_Range::Low;
  std::string button_equipped_save;
  bool loaded = false;

  static void Describe(engine::RecordInfo<Save_and_load_file>& r);
};
