#pragma once
// Gangsters waiting at a fake destination:
// - `SimpleTrigger` and `TriggerEnter` spring their gang while the player stands inside and is
//   free for a mission, once until the player leaves; while a mission object is on they stay
//   disarmed with the fake destination hidden. `TriggerEnter` also takes the player's freedom
//   (`MN`) for the fight and gives it back when the player leaves.
// - `GateOpen`: the player's arrival pauses the game on a guide; its button opens the gate and
//   lets the enemies out.
// - `Enemy_group_switch`: switches its enemy group on before its first frame.
#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class UI_Manager;

class SimpleTrigger : public engine::Behaviour {
  BOROUGH_TYPE(SimpleTrigger, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Gangsters, fakeDest, mission;
  engine::Ref<UI_Manager> ui_m;
  bool Detect = true;

  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<SimpleTrigger>& t);
};

class TriggerEnter : public engine::Behaviour {
  BOROUGH_TYPE(TriggerEnter, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Gangsters, fakeDest, missions, shootGallary;
  engine::Ref<engine::Transform> player, poistion;
  engine::Ref<UI_Manager> ui_manager;
  bool Detect = true;

  void Update() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<TriggerEnter>& t);
};

class GateOpen : public engine::Behaviour {
  BOROUGH_TYPE(GateOpen, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Enemy, GuidePanel, gameUI;
  engine::Ref<engine::Animator> gateAnim;

  void OnTriggerEnter(engine::Collider& other) override;
  void ExitPanel();

  static void Describe(engine::TypeInfo<GateOpen>& t);
};

class Enemy_group_switch : public engine::Behaviour {
  BOROUGH_TYPE(Enemy_group_switch, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> Enemies;

  void Start() override;

  static void Describe(engine::TypeInfo<Enemy_group_switch>& t) {
    t.field("Enemies", &Enemy_group_switch::Enemies);
  }
};
