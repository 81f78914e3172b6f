// The outfit market: buying, choosing and previewing the outfits of `clothes_system`.
#include <string>
#include <vector>

#include "game/player/player_helpers.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/save_playerpref.h"

using player_helpers::Show;

namespace {
// The market outfit whose texture is named `name`; null when there is none.
const clothes_store_system* Outfit(const std::vector<clothes_store_system>& outfits,
                                   const std::string& name) {
  for (const clothes_store_system& outfit : outfits)
    if (outfit.texture && outfit.texture->assetName() == name) return &outfit;
  return nullptr;
}
}  // namespace

// Owned: chosen and put on the preview. Not owned and affordable: bought and chosen, the preview
// left as it was until the outfit is chosen again. Otherwise nothing happens.
void Player_Tps_Controller::change_material_texture(std::string texture_to_be_selected) {
  const std::string& name = texture_to_be_selected;
  getting_score = progress_keys::score.Get();
  const clothes_store_system* outfit = Outfit(clothes_system, name);
  if (!outfit) {
    engine::Log::Warningf("change_material_texture: no market outfit named \"{}\"", name);
    return;
  }
  const std::string key = progress_keys::Outfit_bought_key(name);
  if (Save_Playerpref::Get_Save_string(key) == name) {
    progress_keys::Clothes_save.Set(name);
    if (Player_clone_render_market)
      Player_clone_render_market->material().mainTexture = outfit->texture;
    return;
  }
  if (getting_score < outfit->amount_to_buy_this_dress) return;
  progress_keys::Clothes_save.Set(name);
  Save_Playerpref::Save_string(key, name);
  getting_score = Save_Playerpref::Add_to_balance(Enum_save_var::score,
                                                  -int64_t{outfit->amount_to_buy_this_dress});
  show_score_or_money();
  Show(outfit->buy_button, false);
  Show(outfit->equipped_btn, true);
}

void Player_Tps_Controller::just_show_reel_on_player(std::string texture_to_be_selected) {
  const clothes_store_system* outfit = Outfit(clothes_system, texture_to_be_selected);
  if (outfit && Player_clone_render_market)
    Player_clone_render_market->material().mainTexture = outfit->texture;
}
