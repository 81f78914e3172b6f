#pragma once
// The loading screens. `Loading` loads the scene of build index `_index` in the background two
// seconds after it first shows. `Change_Scene_Loading_bar` loads the scene the menu names
// (menu_manager.scene_name) a second after it first shows, holding the new scene back until the
// load reports 0.9 and filling its bar to the progress over 0.9 meanwhile.
#include <cstdint>

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"

class Loading : public engine::Behaviour {
  BOROUGH_TYPE(Loading, engine::Behaviour)
 public:
  int32_t _index = 0;

  void Start() override;
  void SceneLoader();
  void load();

  static void Describe(engine::TypeInfo<Loading>& t) {
    t.field("_index", &Loading::_index)
        .op("SceneLoader", &Loading::SceneLoader)
        .op("load", &Loading::load);
  }

 private:
  engine::Routine LoadInBackground();
};

class Change_Scene_Loading_bar : public engine::Behaviour {
  BOROUGH_TYPE(Change_Scene_Loading_bar, engine::Behaviour)
 public:
  static constexpr float LOAD_READY_PERCENTAGE = 0.9f;
  engine::Ref<engine::Image> loadingProgbar;
  // The running scene load; empty until it starts.
  engine::Ref<engine::AsyncOperation> operation;

  void Start() override;

  static void Describe(engine::TypeInfo<Change_Scene_Loading_bar>& t) {
    t.field("loadingProgbar", &Change_Scene_Loading_bar::loadingProgbar);
  }

 private:
  engine::Routine ChangeScene(std::string scene);
};
