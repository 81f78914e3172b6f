#pragma once
// The city's opening cutscene, played once per install.
//
// `CutSceneSetting`: when created it shows the cutscene and its skip button (6 seconds later),
// hiding the game interface and switching the HUD manager off, unless "SaveCutScene" already
// holds "SC", when the city starts with its interface at once. 91.76667 seconds after its start
// it stores "SC" and shows `Loading` (a loading screen inside the cutscene's interface, so it only
// runs when the cutscene was watched to its end). `skip` ends the cutscene at once.
// `CutSceneManager` and `TimeLine` are the cutscene's shots: the call on the phone, and the car
// that stops, lets the player out and drives on.
#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/camera.h"

class CutSceneSetting : public engine::Behaviour {
  BOROUGH_TYPE(CutSceneSetting, engine::Behaviour)
 public:
  static constexpr float kSkipAfter = 6.0f;    // seconds before the skip button shows
  static constexpr float kLength = 91.76667f;  // seconds of the whole cutscene

  engine::Ref<engine::GameObject> Loading, CutScene, SideQuests, Map, UI, CutSceneUI, skipbutton,
      cutscene1;
  engine::Ref<engine::Behaviour> _Manager;  // the HUD manager

  void Awake() override;
  void Start() override;
  void skip();

  static void Describe(engine::TypeInfo<CutSceneSetting>& t);

 private:
  engine::Routine ShowSkip();
  engine::Routine Play();
};

class CutSceneManager : public engine::Behaviour {
  BOROUGH_TYPE(CutSceneManager, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> CutScene, missionManager, Dialouge;
  engine::Ref<engine::Animator> playerAnim;
  engine::Ref<engine::Camera> cam;

  void Start() override;

  static void Describe(engine::TypeInfo<CutSceneManager>& t);

 private:
  engine::Routine Sequence();
};

class TimeLine : public engine::Behaviour {
  BOROUGH_TYPE(TimeLine, engine::Behaviour)
 public:
  static constexpr int32_t kDriveOnFrom = 6;  // the path node the car drives on from

  engine::Ref<engine::PathFollower> car;  // the car's path follower
  engine::Ref<engine::GameObject> particle;
  engine::Ref<engine::Transform> player, carOutPosition;
  engine::Ref<engine::Tween> dO;

  void Start() override;

  static void Describe(engine::TypeInfo<TimeLine>& t);

 private:
  engine::Routine Sequence();
};
