#pragma once
// The story levels' scripted scenes: the phone call that opens the story, the level starts, the
// two talks with the man in the park, Lucie's scene and the robot that follows the player.
// Each plays a timed sequence that switches cameras, dialogue boxes, characters and the controls
// on and off and plays character animations by name; the ones that start when the player
// arrives play once at a time (an arrival while the scene plays is ignored).
#include <cstdint>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider.h"

// The phone rings, the player answers, and the call's dialogue shows over a moved viewport.
class FirstDialouge : public engine::Behaviour {
  BOROUGH_TYPE(FirstDialouge, engine::Behaviour)
 public:
  engine::Ref<engine::AudioSource> phonering;
  engine::Ref<engine::Animator> playerAnim;
  engine::Ref<engine::GameObject> phone, UI, Dialouge;
  engine::Ref<engine::Camera> cam;

  void Start() override;

  static void Describe(engine::TypeInfo<FirstDialouge>& t);

 private:
  engine::Routine Sequence();
};

class Level1 : public engine::Behaviour {
  BOROUGH_TYPE(Level1, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> StartInstruction, UI;

  void Start() override;

  static void Describe(engine::TypeInfo<Level1>& t);
};

// Puts the player (`game`) at this object's position and switches itself off: a level's start.
class Level2 : public engine::Behaviour {
  BOROUGH_TYPE(Level2, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> game;

  void Start() override;

  static void Describe(engine::TypeInfo<Level2>& t);
};

class Level2End : public engine::Behaviour {
  BOROUGH_TYPE(Level2End, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> controls, robot, camguy, _D1, _D2, Level2, Level3;
  engine::Ref<engine::Animator> guy1anim;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<Level2End>& t);

 private:
  engine::Routine Sequence();
  bool playing_ = false;
};

class GuyoneTherapy : public engine::Behaviour {
  BOROUGH_TYPE(GuyoneTherapy, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> controls, robot, camguy, _D1, _D2, NextCam, NextPointe,
      NextInstruction, NextPoint, oldpoint;
  engine::Ref<engine::Animator> guy1anim;
  engine::Ref<engine::Behaviour> source;  // the scene's sound, silenced after the first line
  float wait = 3.0f;                      // seconds on the next camera

  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<GuyoneTherapy>& t);

 private:
  engine::Routine Sequence();
  bool playing_ = false;
};

class Level3 : public engine::Behaviour {
  BOROUGH_TYPE(Level3, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> SC, luciecam, _Level3, loverm, Alex, oA, nA, Ecame, Enemies,
      lucie, part4, Sadmsg;
  engine::Ref<engine::Behaviour> audioSource, love;
  engine::Ref<engine::Animator> cam;

  void OnEnable() override;

  static void Describe(engine::TypeInfo<Level3>& t);

 private:
  engine::Routine Meeting();
  engine::Routine Attack();
};

// The robot that follows the player, and falls when it walks into the zone tagged "End".
class sadrobot : public engine::Behaviour {
  BOROUGH_TYPE(sadrobot, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> ani;
  engine::Ref<engine::GameObject> cam, came2, cube, plane, level3end, lvl4;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Describe(engine::TypeInfo<sadrobot>& t);

 private:
  engine::Routine Fall();
  bool fallen_ = false;
};
