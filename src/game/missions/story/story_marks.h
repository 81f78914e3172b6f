#pragma once
// The scripts that write the story's progress marks, each with the string its scene gives it
// (the story menu matches "First", "third", "fourth" and "fifth").
//
// `FirstScene`: 6 seconds after its start shows `cut`, marks "firstscene" and switches itself off.
// `level2Manager`: at its start shows `level2start` and marks "thirdscene"; 4 seconds later the
// instructions and the controls come on and the opening camera goes.
// `Level4Manage`: two camera shots, the sad news, then the fifth level's interface, its goal and
// the gun message, and the mark "fourthscene".
// `Last`: the closing panel after 10 seconds; 4 seconds later the mark "fifthscene", the closing
// text and a reload of the level, whose menu then resumes in free play.
#include <string>

#include "engine/core/engine.h"

class FirstScene : public engine::Behaviour {
  BOROUGH_TYPE(FirstScene, engine::Behaviour)
 public:
  std::string first = "First";
  engine::Ref<engine::GameObject> cut;

  void Start() override;

  static void Describe(engine::TypeInfo<FirstScene>& t);

 private:
  engine::Routine Sequence();
};

class level2Manager : public engine::Behaviour {
  BOROUGH_TYPE(level2Manager, engine::Behaviour)
 public:
  std::string third = "third";
  engine::Ref<engine::GameObject> level2start, _Instruction, _controls, _cam1;

  void Start() override;

  static void Describe(engine::TypeInfo<level2Manager>& t);

 private:
  engine::Routine Sequence();
};

class Level4Manage : public engine::Behaviour {
  BOROUGH_TYPE(Level4Manage, engine::Behaviour)
 public:
  std::string fourth = "fourth";
  engine::Ref<engine::GameObject> cam1, cam2, sadPanel, ui, chota, pp, dest, gunmsg;

  void Start() override;

  static void Describe(engine::TypeInfo<Level4Manage>& t);

 private:
  engine::Routine Sequence();
};

class Last : public engine::Behaviour {
  BOROUGH_TYPE(Last, engine::Behaviour)
 public:
  std::string fifth = "fifth";
  engine::Ref<engine::GameObject> panel, text;

  void Start() override;

  static void Describe(engine::TypeInfo<Last>& t);

 private:
  engine::Routine Sequence();
};
