/*
 * Handles the menu's level choice, consent, quality and money offer. The level buttons hand their
 * choice to the loading bar through the static scene_name, which outlives this object, and then
 * show the loading panel. Start draws one bonus amount that is both displayed and later paid out
 * by test. The menu panel itself belongs to MainMenu and is reached through its static instance.
 */
#include "game/ui/menu_manager.h"

#include <string>

#include "engine/reflect/statics.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"
#include "game/ui/main_menu.h"
#include "game/ui/outside_pages.h"
#include "game/ui/widgets.h"
#include "platform/platform_service.h"

BOROUGH_REGISTER(menu_manager);
BOROUGH_STATIC(menu_manager, scene_name);

namespace {
using widgets::SetText;
using widgets::Show;

platform::AppServices& App(engine::World& world) {
  return world.Service<platform::PlatformService>().appServices();
}

// The menu panel of the running main menu, which the play button swaps for the level selection.
engine::Ref<engine::GameObject> MenuPanel() {
  // No running main menu yields an empty reference, so callers pass the result on without checking
  // it.
  if (MainMenu* menu = MainMenu::instance.get()) return menu->menuPanel;
  return {};
}
}  // namespace

void menu_manager::Describe(engine::TypeInfo<menu_manager>& t) {
  t.field("getting_score", &menu_manager::getting_score, engine::Transient)
      .field("random_int_value", &menu_manager::random_int_value, engine::Transient)
      .field("text_mesh_money_score", &menu_manager::text_mesh_money_score)
      .field("text_mesh_reward_money_decide_text",
             &menu_manager::text_mesh_reward_money_decide_text)
      .field("settings_panel", &menu_manager::settings_panel)
      .field("loading_panel", &menu_manager::loading_panel)
      .field("gdpr_panel", &menu_manager::gdpr_panel)
      .field("Selection_panel", &menu_manager::Selection_panel)
      .field("audio_source", &menu_manager::audio_source)
      .field("btn_sound_clip", &menu_manager::btn_sound_clip)
      .op("Play_btn", &menu_manager::Play_btn)
      .op("back", &menu_manager::back)
      .op("gdpr_yes", &menu_manager::gdpr_yes)
      .op("firstscene", &menu_manager::firstscene)
      .op("cityscene", &menu_manager::cityscene)
      .op("low_quality_seeting", &menu_manager::low_quality_seeting)
      .op("verylow_quality_seeting", &menu_manager::verylow_quality_seeting)
      .op("privacy_policy_btn", &menu_manager::privacy_policy_btn)
      .op("youtube_sharing_btn", &menu_manager::youtube_sharing_btn)
      .op("Exit_Game", &menu_manager::Exit_Game)
      .op("play_btn_sound", &menu_manager::play_btn_sound)
      .op("test", &menu_manager::test);
}

void menu_manager::Start() {
  getting_score = progress_keys::score.Get();
  SetText(text_mesh_money_score, "$" + std::to_string(getting_score));
  // Only the millisecond part of the clock seeds the generator: 1700000123456 gives seed 456.
  // There are thus at most 1000 different draws.
  engine::Random draw(static_cast<uint32_t>(world().clock().UnixMillis() % 1000));
  // The upper bound is exclusive, so the offer runs from 500 to 1999.
  random_int_value = draw.Range(500, 2000);
  SetText(text_mesh_reward_money_decide_text, "+" + std::to_string(random_int_value) + "$");
  // Any non-empty stored text counts as consent. Without it the panel is left in the state the
  // scene gave it.
  if (!progress_keys::gdpr.Get().empty()) Show(gdpr_panel, false);
}

void menu_manager::Play_btn() {
  Show(MenuPanel(), false);
  Show(Selection_panel, true);
}

void menu_manager::back() {
  Show(MenuPanel(), true);
  Show(Selection_panel, false);
}

void menu_manager::gdpr_yes() {
  Show(gdpr_panel, false);
  // Start tests only that this value isn't empty, so the panel stays hidden on later visits.
  progress_keys::gdpr.Set("gdpr");
}

void menu_manager::firstscene() {
  // The name has to be set before the loading panel appears, because the loading bar reads it when
  // it starts. The same order holds in cityscene.
  scene_name = "first";
  Show(Selection_panel, false);
  Show(loading_panel, true);
}

void menu_manager::cityscene() {
  scene_name = "GamePlay";
  Show(Selection_panel, false);
  Show(loading_panel, true);
}

// Changes only the platform's quality level. The in-game presets also alter population limits and
// the camera distance, which these menu buttons leave alone. Levels 2 and 3 are the platform
// levels that the Low and VeryLow presets use.
void menu_manager::SetQuality(int level) {
  world().app.SetQualityLevel(level);
  Show(settings_panel, false);
}

void menu_manager::low_quality_seeting() {
  SetQuality(2);
}

void menu_manager::verylow_quality_seeting() {
  SetQuality(3);
}

void menu_manager::privacy_policy_btn() {
  App(world()).OpenURL(outside_pages::kPrivacyDocument);
}

void menu_manager::youtube_sharing_btn() {
  App(world()).OpenURL(outside_pages::kVideoChannel);
}

void menu_manager::Exit_Game() {
  App(world()).Quit();
}

void menu_manager::play_btn_sound() {
  if (audio_source) audio_source->PlayOneShot(btn_sound_clip);
}

// Pays exactly the amount Start displayed. The amount isn't drawn again here, so a repeated call
// adds the same sum: an offer of 700 takes a balance of 300 to 1000.
void menu_manager::test() {
  getting_score = Save_Playerpref::Add_to_balance(progress_keys::score.name, random_int_value);
  SetText(text_mesh_money_score, "$" + std::to_string(getting_score));
}
