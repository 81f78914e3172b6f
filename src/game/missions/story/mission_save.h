#pragma once
// The story menu. Before its first frame it reads the story's progress marks; `Menu` resumes
// the story at the furthest stage whose mark matches (each later stage overrides the earlier):
// from the beginning without marks, after the prologue with "First", at the second level with
// "second", at the third with "third", at the fifth with "fourth", and in free play with
// "fifth". The touch controls come back a few seconds after a resume.
#include <string>

#include "engine/core/engine.h"

class MissionSave : public engine::Behaviour {
  BOROUGH_TYPE(MissionSave, engine::Behaviour)
 public:
  // What each mark must hold for the menu to resume past it.
  static constexpr const char* kFirst = "First";
  static constexpr const char* kSecond = "second";
  static constexpr const char* kThird = "third";
  static constexpr const char* kFourth = "fourth";
  static constexpr const char* kFifth = "fifth";

  std::string first, seconds, third, fourth, fifth;  // the marks as read at start
  engine::Ref<engine::GameObject> _first, second, env, menuPanel, _startDia;
  engine::Ref<engine::GameObject> level1, level2, level3, level4, level5;
  engine::Ref<engine::GameObject> controls, lastscene, points, enjoyfree;

  void Start() override;
  void Menu();
  void rateUS();
  void MoreApps();
  void Exit();

  static void Describe(engine::TypeInfo<MissionSave>& t);

 private:
  engine::Routine ShowControls(float delay);
};
