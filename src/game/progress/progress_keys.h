#pragma once
// Every key of the progress store the game uses, with its value type and what a read yields when
// the key is absent. Readers and writers use these instead of spelling the names; keys built
// from scene data (blueprint names, quiz questions, tutorial steps) have functions below.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/progress/save_playerpref.h"

template <class T, class Absent = T>
struct Store_key {
  using value_type = T;
  std::string_view name;
  Absent absent{};

  T Get() const { return Get(absent); }
  T Get(Absent def) const;
  void Set(const T& value) const;
  bool Exists() const { return Save_Playerpref::Has_key(name); }
  void Delete() const { Save_Playerpref::delete_playerpref(name); }
};

using Int_key = Store_key<int32_t>;
using Float_key = Store_key<float>;
using String_key = Store_key<std::string, std::string_view>;

template <>
inline int32_t Int_key::Get(int32_t def) const {
  return Save_Playerpref::Get_Save_int(name, def);
}
template <>
inline void Int_key::Set(const int32_t& value) const {
  Save_Playerpref::Save_int(name, value);
}
template <>
inline float Float_key::Get(float def) const {
  return Save_Playerpref::Get_Save_float(name, def);
}
template <>
inline void Float_key::Set(const float& value) const {
  Save_Playerpref::Save_float(name, value);
}
template <>
inline std::string String_key::Get(std::string_view def) const {
  return Save_Playerpref::Get_Save_string(name, def);
}
template <>
inline void String_key::Set(const std::string& value) const {
  Save_Playerpref::Save_string(name, value);
}

namespace progress_keys {

// Balances.
inline constexpr Int_key score{Enum_save_var::score};
inline constexpr Int_key Gems{"Gems"};

// Player state. The saved position has two defaults, one per reader.
inline constexpr Float_key PlayerX{"PlayerX", 1.0f};
inline constexpr Float_key PlayerY{"PlayerY", 154.6f};
inline constexpr Float_key PlayerZ{"PlayerZ", 1.0f};
inline constexpr float kPlayerY_ui_manager_default = 154.6f;
inline constexpr float kPlayerY_revive_default = 160.6f;
inline constexpr String_key ONETIME{"ONETIME"};
inline constexpr std::string_view kONETIME_saved = "1Save";
inline constexpr Int_key health{"health"};
inline constexpr Int_key stamina{"stamina"};
inline constexpr Int_key health_inc_price{"health_inc_price"};
inline constexpr Int_key stamina_inc_price{"stamina_inc_price"};

// Purchases and selections.
inline constexpr Int_key SelectedGun{"SelectedGun"};
inline constexpr Int_key SelectedCloth{"SelectedCloth"};
inline constexpr String_key Clothes_save{"Clothes_save"};
inline constexpr String_key Combo2{"Combo2"};
inline constexpr String_key Combo3{"Combo3"};

// Missions, story and tutorial.
inline constexpr Int_key Mission{"Mission"};
inline constexpr String_key firstscene{"firstscene"};
inline constexpr String_key secondscene{"secondscene"};  // read by the story menu, never written
inline constexpr String_key thirdscene{"thirdscene"};
inline constexpr String_key fourthscene{"fourthscene"};
inline constexpr String_key fifthscene{"fifthscene"};
inline constexpr String_key SaveCutScene{"SaveCutScene"};
inline constexpr std::string_view kSaveCutScene_seen = "SC";
inline constexpr String_key Tutorial_ingame{"Tutorial_ingame"};
inline constexpr std::string_view kTutorial_ingame_done = "1";

// Settings.
inline constexpr Float_key music_Key{"music_Key", 1.0f};
inline constexpr Float_key sfx_Key{"sfx_Key", 1.0f};
inline constexpr String_key gdpr{"gdpr"};

// Reward routing: what the next rewarded advert pays, then the pending-reward flags.
inline constexpr Int_key Reward{"Reward"};
inline constexpr Int_key AdGems{"AdGems"};
inline constexpr Int_key AdHealth{"AdHealth"};
inline constexpr Int_key AdStamina{"AdStamina"};
inline constexpr Int_key AdQA{"AdQA"};
inline constexpr Int_key AdTime{"AdTime"};
inline constexpr Int_key Health{"Health"};
inline constexpr Int_key Stamina{"Stamina"};
inline constexpr Int_key QA{"QA"};
inline constexpr Int_key Time{"Time"};

// Quiz.
inline constexpr Int_key CheckQ{"CheckQ"};

// Keys named by scene data. Integer: a blueprint's unlock flag (its name), a quiz question asked
// (its text), a quiz category won. Float: a scene's best quiz score. String: an in-game outfit
// bought (its texture name), a tutorial step continued (its save_key).
inline std::string Blueprint_unlock_key(std::string_view blueprint_name) {
  return std::string(blueprint_name);
}
inline std::string Quiz_question_key(std::string_view question) {
  return std::string(question);
}
inline std::string Quiz_high_score_key(std::string_view scene_name) {
  return std::string(scene_name) + "HighScore";
}
inline std::string Quiz_completed_key(std::string_view category) {
  return std::string(category) + "Completed";
}
inline std::string Outfit_bought_key(std::string_view texture_name) {
  return std::string(texture_name);
}
inline std::string Tutorial_step_key(std::string_view save_key) {
  return std::string(save_key);
}

}  // namespace progress_keys
