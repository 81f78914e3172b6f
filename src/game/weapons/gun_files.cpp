/*
 * Moves a gun's six saved values between its record in the list and a file keyed by the gun's
 * name, and redraws the market from the record. Load_all drives the start-up: it tries Load for
 * each gun, and where that fails Save writes the record's current values through Save_ALL and a
 * second Load brings them back. Market widgets are filled by Load and not by Save, so code that
 * changes a record and saves it has to call Show_in_market itself.
 */
#include "game/weapons/gun_files.h"

#include <string>

#include "game/progress/serialized_objects.h"
#include "game/ui/widgets.h"

namespace gun_files {
namespace {

using widgets::SetInteractable;
using widgets::SetText;

// A cost of 250 reads "+250$".
std::string Cost(int32_t cost) {
  return "+" + std::to_string(cost) + "$";
}
std::string Max(int32_t cap) {
  return "(Max : " + std::to_string(cap) + ")";
}

}  // namespace

void Show_in_market(const Guns& gun) {
  SetText(gun.gun_price_text, std::to_string(gun.gun_prize) + "$");
  SetText(gun.gun_damage_text_store, "Damage : " + std::to_string(gun.damage));
  SetText(gun.damage_increment_cost_text_store, Cost(gun.damage_gain_cost));
  SetText(gun.gun_max_damage_text_store, Max(gun.max_damage_reach));
  SetText(gun.gun_clipsize_text_store, "ClipSize : " + std::to_string(gun.clip_size) + " Bullets");
  SetText(gun.clipsize_increment_cost_text_store, Cost(gun.clipsize_gain_cost));
  SetText(gun.gun_max_clipsize_text_store, Max(gun.max_clipsize_reach));
  SetText(gun.gun_bullets_text_store, "Bullets : " + std::to_string(gun.total_bullets));
  SetText(gun.bullets_increment_cost_text_store, Cost(gun.bullets_gain_cost));
  SetText(gun.gun_range_text_store, "Range : " + std::to_string(gun.gun_Range));
  SetText(gun.range_increment_cost_text_store, Cost(gun.range_gain_cost));
  SetText(gun.gun_max_range_text_store, Max(gun.max_gunrange_reach));

  const bool owned = gun.equipped_gun_bool;
  for (const auto* b : {&gun.damage_increment_btn, &gun.clipsize_increment_btn,
                        &gun.bullets_increment_btn, &gun.range_increment_btn})
    SetInteractable(*b, owned);
  // The upgrade buttons above follow ownership both ways, but this swap from buy to equip goes one
  // way: for a gun that is not owned both buttons stay as they were.
  if (owned) {
    if (engine::Button* buy = gun.buy_btn.get()) buy->gameObject().SetActive(false);
    if (engine::GameObject* eqp = gun.Eqp_btn.get()) eqp->SetActive(true);
  }
}

bool Load(const platform::RecordFiles& files, std::vector<Guns>& guns, std::string_view filename) {
  std::optional<serialized_objects> saved = serialized_objects::Read(files, filename);
  if (!saved) return false;
  for (Guns& gun : guns) {
    // The loop runs on after a match, so entries that share the name all get the values. Caps,
    // step sizes and upgrade costs are not in the file and keep what the record holds.
    if (gun.name() != filename) continue;
    gun.gun_prize = saved->gun_prize_data;
    gun.total_bullets = saved->total_bullets_data;
    gun.clip_size = saved->clip_size_data;
    gun.damage = saved->damage_data;
    gun.gun_Range = saved->gun_range_data;
    gun.equipped_gun_bool = saved->equipped_or_not;
    Show_in_market(gun);
  }
  // True means the file was read, even if no gun in the list bears that name.
  return true;
}

// Five int32_t values stand in a row, so two swapped arguments still compile; keep calls in the
// order shown in Save.
platform::Status Save_ALL(platform::RecordFiles& files, std::string_view filename,
                          int32_t gun_prize, int32_t total_bullets, int32_t clip_size,
                          int32_t damage, int32_t gun_range, bool equipped) {
  serialized_objects o;
  o.gun_prize_data = gun_prize;
  o.total_bullets_data = total_bullets;
  o.clip_size_data = clip_size;
  o.damage_data = damage;
  o.gun_range_data = gun_range;
  o.equipped_or_not = equipped;
  return o.Write(files, filename);
}

platform::Status Save(platform::RecordFiles& files, const Guns& gun) {
  return Save_ALL(files, gun.name(), gun.gun_prize, gun.total_bullets, gun.clip_size, gun.damage,
                  gun.gun_Range, gun.equipped_gun_bool);
}

void Load_all(platform::RecordFiles& files, std::vector<Guns>& guns) {
  // By index: a gun's Load may touch other entries of the same name, never the array's shape.
  for (size_t i = 0; i < guns.size(); ++i) {
    // Held in a local because name() returns a new string and Load takes only a view of it; this
    // one copy serves all three calls.
    const std::string name = guns[i].name();
    if (Load(files, guns, name)) continue;
    Save(files, guns[i]);
    Load(files, guns, name);
  }
}

}  // namespace gun_files
