/*
 * Resolves a gun's name from its object and describes the three gun records to the engine, field
 * by field. Each Describe pairs a string with a member pointer and touches no values itself. The
 * name ties a catalogue entry to its saved state: gun_files compares it with the file name when
 * loading and passes it on as the key when saving.
 */
#include "game/weapons/guns.h"

// Asked of the object at each call, so renaming the object changes the key under which the gun is
// next loaded and saved. Entries without a live object all give the same empty name, so the name
// tells apart only entries whose object exists.
std::string Guns::name() const {
  engine::GameObject* go = Gun.get();
  return go ? go->name() : std::string();
}

// Covers far more than the gun's file does: the file holds only gun_prize, total_bullets,
// clip_size, damage, gun_Range and equipped_gun_bool. A new member has to be added here to be
// described, and also to Load and Save_ALL in gun_files if it must outlast a session. Bullets have
// a step and a cost but no cap field, unlike damage, clip size and range.
void Guns::Describe(engine::RecordInfo<Guns>& r) {
  r.field("Gun", &Guns::Gun)
      .field("gun_prize", &Guns::gun_prize)
      .field("total_bullets", &Guns::total_bullets)
      .field("clip_size", &Guns::clip_size)
      .field("damage", &Guns::damage)
      .field("gun_Range", &Guns::gun_Range)
      .field("how_much_bullets_add", &Guns::how_much_bullets_add)
      .field("how_much_damage_add", &Guns::how_much_damage_add)
      .field("how_much_clipsize_add", &Guns::how_much_clipsize_add)
      .field("how_much_range_add", &Guns::how_much_range_add)
      .field("max_damage_reach", &Guns::max_damage_reach)
      .field("max_clipsize_reach", &Guns::max_clipsize_reach)
      .field("max_gunrange_reach", &Guns::max_gunrange_reach)
      .field("bullets_gain_cost", &Guns::bullets_gain_cost)
      .field("damage_gain_cost", &Guns::damage_gain_cost)
      .field("clipsize_gain_cost", &Guns::clipsize_gain_cost)
      .field("range_gain_cost", &Guns::range_gain_cost)
      .field("offsetX_for_spine", &Guns::offsetX_for_spine)
      .field("offsetY_for_spine", &Guns::offsetY_for_spine)
      .field("offsetZ_for_spine", &Guns::offsetZ_for_spine)
      .field("fire_sound", &Guns::fire_sound)
      .field("reload_sound", &Guns::reload_sound)
      .field("muzzleEffectPlace", &Guns::muzzleEffectPlace)
      .field("muzzle_Effect", &Guns::muzzle_Effect)
      .field("gun_price_text", &Guns::gun_price_text)
      .field("gun_damage_text_store", &Guns::gun_damage_text_store)
      .field("gun_max_damage_text_store", &Guns::gun_max_damage_text_store)
      .field("damage_increment_cost_text_store", &Guns::damage_increment_cost_text_store)
      .field("damage_increment_btn", &Guns::damage_increment_btn)
      .field("gun_clipsize_text_store", &Guns::gun_clipsize_text_store)
      .field("gun_max_clipsize_text_store", &Guns::gun_max_clipsize_text_store)
      .field("clipsize_increment_cost_text_store", &Guns::clipsize_increment_cost_text_store)
      .field("clipsize_increment_btn", &Guns::clipsize_increment_btn)
      .field("gun_bullets_text_store", &Guns::gun_bullets_text_store)
      .field("bullets_increment_cost_text_store", &Guns::bullets_increment_cost_text_store)
      .field("bullets_increment_btn", &Guns::bullets_increment_btn)
      .field("gun_range_text_store", &Guns::gun_range_text_store)
      .field("gun_max_range_text_store", &Guns::gun_max_range_text_store)
      .field("range_increment_cost_text_store", &Guns::range_increment_cost_text_store)
      .field("range_increment_btn", &Guns::range_increment_btn)
      .field("buy_btn", &Guns::buy_btn)
      .field("Eqp_btn", &Guns::Eqp_btn)
      .field("equipped_gun_bool", &Guns::equipped_gun_bool);
}

// Here `name` is a plain stored string, not a lookup like Guns::name(), so an entry keeps its name
// without any scene object.
void GunBluePrints::Describe(engine::RecordInfo<GunBluePrints>& r) {
  r.field("name", &GunBluePrints::name)
      .field("index", &GunBluePrints::index)
      .field("price", &GunBluePrints::price)
      .field("gems", &GunBluePrints::gems)
      .field("Damage", &GunBluePrints::Damage)
      .field("target", &GunBluePrints::target)
      .field("power", &GunBluePrints::power)
      .field("magazine", &GunBluePrints::magazine)
      .field("unLocked", &GunBluePrints::unLocked);
}

// range_Save is the one enum among these fields; its grades are 15, 35 and 100, so its default,
// Low, is 15 and not 0.
void Save_and_load_file::Describe(engine::RecordInfo<Save_and_load_file>& r) {
  r.field("damage_save", &Save_and_load_file::damage_save)
      .field("bullets_save", &Save_and_load_file::bullets_save)
      .field("bullets_in_clip_save", &Save_and_load_file::bullets_in_clip_save)
      .field("clipsize_save", &Save_and_load_file::clipsize_save)
      .field("range_Save", &Save_and_load_file::range_Save)
      .field("button_equipped_save", &Save_and_load_file::button_equipped_save)
      .field("loaded", &Save_and_load_file::loaded);
}
