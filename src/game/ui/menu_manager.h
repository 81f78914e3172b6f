#pragma once
// The main menu's play and level selection: the consent panel, the level buttons that start the
// loading bar on a scene, the quality buttons, the outside pages and the button sound.
#include <cstdint>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"

class menu_manager : public engine::Behaviour {
  BOROUGH_TYPE(menu_manager, engine::Behaviour)
 public:
  int32_t getting_score = 0;
  int32_t random_int_value = 0;
  engine::Ref<engine::Text> text_mesh_money_score;
  engine::Ref<engine::Text> text_mesh_reward_money_decide_text;
  engine::Ref<engine::GameObject> settings_panel;
  engine::Ref<engine::GameObject> loading_panel;
  engine::Ref<engine::GameObject> gdpr_panel;
  engine::Ref<engine::GameObject> Selection_panel;
  engine::Ref<engine::AudioSource> audio_source;
  engine::Ref<engine::AudioClip> btn_sound_clip;
  // The scene the loading bar loads: the city until a level button names another.
  static inline std::string scene_name = "GamePlay";

  void Start() override;

  void Play_btn();
  void back();
  void gdpr_yes();
  void firstscene();
  // The city's level button: the loading bar loads the city again after a story visit.
  void cityscene();
  void low_quality_seeting();
  void verylow_quality_seeting();
  void privacy_policy_btn();
  void youtube_sharing_btn();
  void Exit_Game();
  void play_btn_sound();
  void test();

  static void Describe(engine::TypeInfo<menu_manager>& t);

 private:
  void SetQuality(int level);
};
