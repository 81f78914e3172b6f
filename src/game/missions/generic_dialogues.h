#pragma once
// A dialogue point. Each visit of the player serves its next conversation not yet covered: the
// game stands still while each line is typed into the mission system's text box one character
// per rendered frame, and the next-line button moves on. After the last line the conversation's
// next destination opens, and the mission is cleared when that was the point's last conversation
// and its destination is named "Complete"; then the point switches itself off.
// `After_Dialogue_system`: a button that hands over to the man with the money.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/missions/missions_records.h"

class Mission_Generic_System;

class Generic_Dialogues : public engine::Behaviour {
  BOROUGH_TYPE(Generic_Dialogues, engine::Behaviour)
 public:
  static constexpr const char* kCompleteName = "Complete";

  std::vector<dialogues_and_destinations> dialogue_destination;
  int32_t index = 0;  // the line within the current conversation
  engine::Ref<Mission_Generic_System> missions_system;
  engine::Ref<engine::GameObject> btn;  // the next-line button
  engine::Ref<engine::GameObject> dialogues_bg_img;
  std::vector<std::string> dialogues_selected;  // the current conversation

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Next_Dialogue();
  // A conversation is under way at this point.
  bool talking() const { return talking_; }

  static void Describe(engine::TypeInfo<Generic_Dialogues>& t);

 private:
  dialogues_and_destinations* FirstUncovered();
  void TypeLine();
  engine::Routine Type(std::string line);
  void Finish();
  bool talking_ = false;
  int listener_ = -1;
};

class After_Dialogue_system : public engine::Behaviour {
  BOROUGH_TYPE(After_Dialogue_system, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> money_man;

  void Get_money_from_man();

  static void Describe(engine::TypeInfo<After_Dialogue_system>& t) {
    t.field("money_man", &After_Dialogue_system::money_man)
        .op("Get_money_from_man", &After_Dialogue_system::Get_money_from_man);
  }
};
