/*
 * Turns the current state of a World into one drawable picture: the camera is placed first, the
 * map is built for the area it shows, then the HUD is built or emptied. The picture receives
 * pointers into the scene, so the scene must outlive any drawing of it, and the next Compose
 * changes what they show. SaveSnapshot keeps to this by drawing before its local scene goes away.
 */
#include "app/view_scene.h"

#include "engine/render/snapshot.h"

namespace app {

using engine::render::Rgba;

engine::render::MapStyle CityMapStyle() {
  engine::render::MapStyle s;
  s.background = {52, 70, 52, 255};
  s.surfaces = {{"Ground", "Road", {58, 58, 62, 255}},
                {"Ground", "Sidewalk", {150, 146, 136, 255}},
                {"Ground", "", {74, 96, 66, 255}},
                {"Buildings", "", {150, 96, 78, 255}},
                {"Props", "", {120, 110, 90, 255}}};
  s.surfaceDefault = {110, 110, 118, 255};
  s.tags = {{"Player", {255, 255, 255, 255}},
            {"player_football", {255, 255, 255, 255}},
            {"AI_Cars", {40, 120, 255, 255}},
            {"Money", {60, 230, 60, 255}}};
  s.playerTags = {"Player", "player_football"};
  s.paths = {{"Path_maker", "nodes", {255, 255, 255, 110}, true}};
  return s;
}

ViewScene::ViewScene(engine::World& world) : model_(world, CityMapStyle()), hud_model_(world) {}

void ViewScene::Compose(int width, int height, engine::render::Picture& picture) {
  camera_.width = width;
  camera_.height = height;
  // Must come before Visible(), which would otherwise give the area around the previous centre.
  if (follow) model_.PlayerPosition(camera_.centre);
  // A margin of a few metres keeps shapes that reach into the view from outside.
  engine::Rect visible = camera_.Visible();
  // The origin moves back by 8 and the size grows by 16, so a span of 100 to 300 becomes 92 to
  // 308.
  visible = {visible.x - 8, visible.y - 8, visible.width + 16, visible.height + 16};
  model_.Build(visible, map_);
  if (show_hud)
    hud_model_.Build(width, height, hud_);
  else
    hud_.items.clear();
  picture.map = &map_;
  picture.camera = camera_;
  picture.style = &model_.style();
  picture.hud = show_hud ? &hud_ : nullptr;
  picture.selected = selected.get();
}

engine::Status SaveSnapshot(engine::World& world, const std::string& path, int width, int height) {
  ViewScene scene(world);
  engine::render::Picture picture;
  scene.Compose(width, height, picture);
  return engine::render::SavePng(picture, width, height, path);
}

}  // namespace app
