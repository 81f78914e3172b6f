#pragma once
// The value records of the mission chain: one `Missions` entry per story mission, in story order,
// and one `dialogues_and_destinations` entry per conversation of a dialogue point.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"

struct Missions {
  BOROUGH_RECORD(Missions)

  std::string mission_name;  // the mission's identity and the name of its clear file
  int32_t mission_number = 0;
  bool mission_cleared = false;
  int32_t mission_clear_reward = 0;  // dollars
  engine::Ref<engine::GameObject> current_misssion_gameobject;
  engine::Ref<engine::GameObject> Next_misssion_gameobject;  // may be none

  static void Describe(engine::RecordInfo<Missions>& r) {
    r.field("mission_name", &Missions::mission_name)
        .field("mission_number", &Missions::mission_number)
        .field("mission_cleared", &Missions::mission_cleared)
        .field("mission_clear_reward", &Missions::mission_clear_reward)
        .field("current_misssion_gameobject", &Missions::current_misssion_gameobject)
        .field("Next_misssion_gameobject", &Missions::Next_misssion_gameobject);
  }
};

struct dialogues_and_destinations {
  BOROUGH_RECORD(dialogues_and_destinations)

  std::vector<std::string> dialogues;                // the lines of one conversation
  engine::Ref<engine::GameObject> Next_Destination;  // may be none
  bool destination_covered = false;

  static void Describe(engine::RecordInfo<dialogues_and_destinations>& r) {
    r.field("dialogues", &dialogues_and_destinations::dialogues)
        .field("Next_Destination", &dialogues_and_destinations::Next_Destination)
        .field("destination_covered", &dialogues_and_destinations::destination_covered);
  }
};
