/*
 * Two scene loaders built as coroutines that poll a load once per frame. One starts a load by
 * build index and simply waits for it, while the other takes a scene name, holds activation back
 * and releases it from inside its own loop. Both look at the operation's status only once the loop
 * has ended.
 */
#include "game/ui/loading.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/scene/scene_manager.h"
#include "game/ui/menu_manager.h"

BOROUGH_REGISTER(Loading);
BOROUGH_REGISTER(Change_Scene_Loading_bar);

void Loading::Start() {
  Invoke("SceneLoader", 2.0f);
}

void Loading::SceneLoader() {
  StartCoroutine(LoadInBackground());
}

engine::Routine Loading::LoadInBackground() {
  engine::Ref<engine::AsyncOperation> op(world().scenes().LoadSceneAsync(_index));
  while (op && !op->isDone) {
    engine::Log::Debug("Loading progress " + std::to_string(op->progress));
    co_await engine::NextFrame();
  }
  if (op && !op->status) engine::Log::Errorf("Loading: {}", op->status.message);
}

void Loading::load() {
  if (engine::Status s = world().scenes().LoadScene("GamePlay"); !s)
    engine::Log::Errorf("Loading.load: {}", s.message);
}

void Change_Scene_Loading_bar::Start() {
  // The name is copied into the coroutine, so a change to the static during the one-second wait
  // doesn't alter this load.
  StartCoroutine(ChangeScene(menu_manager::scene_name));
}

engine::Routine Change_Scene_Loading_bar::ChangeScene(std::string scene) {
  co_await engine::Wait(1.0f);
  operation = engine::Ref<engine::AsyncOperation>(world().scenes().LoadSceneAsync(scene));
  if (engine::AsyncOperation* op = operation.get()) op->allowSceneActivation = false;
  while (operation && !operation->isDone) {
    engine::AsyncOperation& op = *operation;
    // A progress of 0.45 gives 0.45 / 0.9 = 0.5, half a bar; the clamp stops values above 0.9 from
    // overfilling it.
    const float fill = std::clamp(op.progress / LOAD_READY_PERCENTAGE, 0.0f, 1.0f);
    if (loadingProgbar) loadingProgbar->set_fillAmount(fill);
    if (op.progress >= LOAD_READY_PERCENTAGE) {
      // Lifts the hold set before the loop.
      op.allowSceneActivation = true;
      if (loadingProgbar) loadingProgbar->set_fillAmount(1.0f);
    }
    co_await engine::NextFrame();
  }
  if (operation && !operation->status)
    engine::Log::Errorf("Change_Scene_Loading_bar: {}", operation->status.message);
}
