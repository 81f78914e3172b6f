// The player controller's gun market: loading and saving the per-gun files, buying a gun and its
// four upgrades. Everything here touches only the catalogue, the money and the market widgets.
#include <cstdint>
#include <limits>
#include <string>

#include "game/missions/tutorial_ingame.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/ui/widgets.h"
#include "game/weapons/gun_files.h"
#include "game/weapons/gun_selection.h"

namespace {

using widgets::SetInteractable;
using widgets::SetText;
using widgets::Show;

// Takes all four buttons at once, so a gun's upgrades are enabled or disabled together. The list
// holds addresses, which avoids copying the button references.
void SetUpgradesInteractable(const Guns& gun, bool on) {
  for (const auto* b : {&gun.damage_increment_btn, &gun.clipsize_increment_btn,
                        &gun.bullets_increment_btn, &gun.range_increment_btn})
    SetInteractable(*b, on);
}

// Clamps a 64-bit result into the 32-bit range of the gun's fields instead of letting it wrap:
// 2147483647 + 30 comes in as 2147483677 and leaves as 2147483647.
int32_t Saturate(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Linear search where the first match wins. Records without a Gun object are skipped before their
// name is asked for. The result points into the vector, so it holds only while the vector is
// neither resized nor reordered.
Guns* Find(std::vector<Guns>& guns, const std::string& name) {
  for (Guns& gun : guns)
    if (gun.Gun && gun.name() == name) return &gun;
  return nullptr;
}

// A failed write is only logged: the money and the gun's numbers in memory keep their new values.
void Report(const platform::Status& s, const std::string& name) {
  if (!s.ok()) engine::Log::Errorf("Gun file \"{}\" was not written: {}", name, s.message);
}

// One market upgrade: what it costs, which number it raises by how much, its cap (none for the
// bullet stock), the read-out it redraws, and whether it refills the magazine in hand.
struct Upgrade {
  // Pointers to members let one ApplyUpgrade serve the four upgrades; each names a field of
  // whichever gun is being upgraded.
  int32_t Guns::*cost;
  int32_t Guns::*value;
  int32_t Guns::*add;
  int32_t Guns::*cap;  // null: no cap
  engine::Ref<engine::Text> Guns::*text;
  const char* prefix;
  const char* suffix;
  bool refills_magazine;
};

// With no cap, only Saturate limits the stock.
constexpr Upgrade kBullets{&Guns::bullets_gain_cost,
                           &Guns::total_bullets,
                           &Guns::how_much_bullets_add,
                           nullptr,
                           &Guns::gun_bullets_text_store,
                           "Bullets : ",
                           "",
                           true};
constexpr Upgrade kDamage{&Guns::damage_gain_cost,
                          &Guns::damage,
                          &Guns::how_much_damage_add,
                          &Guns::max_damage_reach,
                          &Guns::gun_damage_text_store,
                          "Damage : ",
                          "",
                          false};
// A larger clip changes how the stock splits into magazines, so this one refills as the bullet
// upgrade does.
constexpr Upgrade kClipsize{&Guns::clipsize_gain_cost,
                            &Guns::clip_size,
                            &Guns::how_much_clipsize_add,
                            &Guns::max_clipsize_reach,
                            &Guns::gun_clipsize_text_store,
                            "ClipSize : ",
                            " Bullets",
                            true};
constexpr Upgrade kRange{&Guns::range_gain_cost,
                         &Guns::gun_Range,
                         &Guns::how_much_range_add,
                         &Guns::max_gunrange_reach,
                         &Guns::gun_range_text_store,
                         "Range : ",
                         "",
                         false};

}  // namespace

// The clip size comes as an argument instead of from the record, so the caller decides which one
// the selection gets. Everything else is copied from the gun, including its equipped flag as it
// stands at the time of the call.
void gun_selection::Copy_to_selected(Player_Tps_Controller& c, const Guns& gun, int32_t clip_size) {
  c.gun_name_selected = gun.name();
  c.Gun_Selected = gun.Gun;
  c.fire_sound_selected = gun.fire_sound;
  c.reload_sound_selected = gun.reload_sound;
  c.total_bullets_selected = gun.total_bullets;
  c.clip_size_selected = clip_size;
  c.damage_selected = gun.damage;
  c.range_selected = gun.gun_Range;
  c.gun_prize_selected = gun.gun_prize;
  c.offset_X_selected = gun.offsetX_for_spine;
  c.offset_y_selected = gun.offsetY_for_spine;
  c.offset_Z_selected = gun.offsetZ_for_spine;
  c.muzzle_effect_selected = gun.muzzle_Effect;
  c.muzzle_effect_place_selected = gun.muzzleEffectPlace;
  c.equipped_selected = gun.equipped_gun_bool;
}

void Player_Tps_Controller::Load(std::string filename) {
  platform::RecordFiles* files = Save_Playerpref::files();
  // Without a bound store the short circuit leaves loaded false and guns untouched.
  loaded = files && gun_files::Load(*files, guns, filename);
}

void Player_Tps_Controller::Save_ALL(std::string filename, int32_t gun_prize, int32_t total_bullets,
                                     int32_t clip_size, int32_t damage, int32_t gun_range,
                                     bool equipped) {
  platform::RecordFiles* files = Save_Playerpref::files();
  if (!files) return;  // unbound: already logged by the store
  Report(gun_files::Save_ALL(*files, filename, gun_prize, total_bullets, clip_size, damage,
                             gun_range, equipped),
         filename);
}

// Works in a fixed order: check the price, switch the selection to the new gun, charge, mark it
// equipped, then save. An unknown name or too little money returns before the selection or the
// balance changes.
void Player_Tps_Controller::Buy(std::string name_of_weapon) {
  if (Tutorial_ingame::tutorial_mode && name_of_weapon == "Pistol" && buy_gun_guidence_btn &&
      buy_gun_guidence_btn->activeSelf()) {
    buy_gun_guidence_btn->SetActive(false);
    Show(exit_market_guidence, true);
  }
  // Read afresh from the store, so the price check doesn't rely on an older copy in the
  // controller.
  getting_score = progress_keys::score.Get();
  Guns* found = Find(guns, name_of_weapon);
  if (!found) return;
  Guns& gun = *found;
  // Having exactly the price is enough: 500 buys a gun that costs 500.
  if (getting_score < gun.gun_prize) {
    // Nothing changes, not even the other guns' models: the gun in hand stays shown.
    engine::Log::Info("Not enough cash");
    return;
  }
  // Compares addresses, not names, because found points into this same vector.
  for (Guns& other : guns)
    if (&other != &gun) Show(other.Gun, false);

  // Selection, with the record's own clip size.
  if (!gun_name_selected.empty()) m_Animator->SetBool(gun_name_selected, false);
  // Overwrites gun_name_selected, so the previous gun's animator flag has to be cleared before
  // this call, while its name is still known.
  gun_selection::Copy_to_selected(*this, gun, gun.clip_size);
  Show(gun.Gun, true);
  // Needs the selected totals just copied, and has to run before the counter texts below read
  // bullets_in_clip.
  bullet_clips_calculation_startup(total_bullets_selected, clip_size_selected);

  melee_attack = false;
  // The price is widened before it is negated, so the negation can't overflow; the balance
  // function adds, hence the minus sign.
  getting_score =
      Save_Playerpref::Add_to_balance(progress_keys::score.name, -int64_t{gun.gun_prize});
  show_score_or_money();

  if (engine::Button* buy = gun.buy_btn.get()) buy->gameObject().SetActive(false);
  Show(gun.Eqp_btn, true);
  gun.equipped_gun_bool = true;
  // Copy_to_selected took the flag before the purchase set it, so the selected copy is raised
  // separately. Both must be true before the save below, which writes the selected one.
  equipped_selected = true;
  SetUpgradesInteractable(gun, true);
  Save_ALL(gun_name_selected, gun_prize_selected, total_bullets_selected, clip_size_selected,
           damage_selected, range_selected, equipped_selected);

  Show(bullets_counter_object, true);
  SetText(bullets_in_clip_remain, std::to_string(bullets_in_clip));
  SetText(total_bullets, " / " + std::to_string(total_bullets_selected));
  // Shows the icon whose object name equals the weapon's name and hides the rest; an empty
  // reference gives false without being followed.
  for (const engine::Ref<engine::GameObject>& icon : instant_selection_icons)
    Show(icon, icon && icon->name() == name_of_weapon);
}

namespace {

// Shared path of the four upgrade buttons. All checks come before the first change, so a refused
// upgrade costs nothing and writes nothing. After that the value is raised, its text redrawn, the
// magazine refilled if needed, the money taken and the gun's file saved.
void ApplyUpgrade(Player_Tps_Controller& c, const std::string& name, const Upgrade& u) {
  c.getting_score = progress_keys::score.Get();
  Guns* found = Find(c.guns, name);
  if (!found) return;
  Guns& gun = *found;
  // Added in 64 bits, so that neither the cap test nor Saturate ever sees a wrapped sum.
  const int64_t raised = int64_t{gun.*u.value} + gun.*u.add;
  // Only a gun marked as equipped can be upgraded, however much money there is.
  if (c.getting_score < gun.*u.cost || !gun.equipped_gun_bool) return;
  // A step that would pass the cap is refused whole, not shortened: with 95, a step of 10 and a
  // cap of 100, 105 is refused and the value stays 95. Landing exactly on the cap is allowed.
  if (u.cap && raised > gun.*u.cap) return;
  gun.*u.value = Saturate(raised);
  SetText(gun.*u.text, u.prefix + std::to_string(gun.*u.value) + u.suffix);

  // Only the gun in hand has a magazine to refill: refilling from another gun's numbers would
  // give the gun in hand that gun's stock and write it into the wrong file.
  if (u.refills_magazine && !c.gun_name_selected.empty() && c.gun_name_selected == name) {
    // Uses the gun's record, which already holds the raised value, so the refill includes the
    // bullets or clip size just bought.
    c.bullet_clips_calculation_startup(gun.total_bullets, gun.clip_size);
    if (engine::GameObject* counter = c.bullets_counter_object.get()) counter->SetActive(true);
    SetText(c.bullets_in_clip_remain, std::to_string(c.bullets_in_clip));
    SetText(c.total_bullets, " / " + std::to_string(c.total_bullets_selected));
  }

  c.getting_score =
      Save_Playerpref::Add_to_balance(progress_keys::score.name, -int64_t{gun.*u.cost});
  c.show_score_or_money();
  // Writes the record of the upgraded gun, not the selected copies, because that gun need not be
  // the one in hand.
  c.Save_ALL(name, gun.gun_prize, gun.total_bullets, gun.clip_size, gun.damage, gun.gun_Range,
             gun.equipped_gun_bool);
}

}  // namespace

void Player_Tps_Controller::bullets_increment_store(std::string name_of_weapon) {
  ApplyUpgrade(*this, name_of_weapon, kBullets);
}

void Player_Tps_Controller::damage_increment_store(std::string name_of_weapon) {
  ApplyUpgrade(*this, name_of_weapon, kDamage);
}

void Player_Tps_Controller::clipsize_increment_store(std::string name_of_weapon) {
  ApplyUpgrade(*this, name_of_weapon, kClipsize);
}

void Player_Tps_Controller::gunrange_increment_store(std::string name_of_weapon) {
  ApplyUpgrade(*this, name_of_weapon, kRange);
}
