#pragma once
// The training level's judge of the player's weapon: a `Shoot` check wants a gun chosen on the
// quick-select panel, a `Melee` check bare hands. A second after the level starts it shows the
// instruction for the kind the player has not chosen; once the player comes within
// `kWarningDistance` of the target still holding the wrong kind, the last warning follows
// `kWarningDelay` seconds later, once.
#include "engine/core/engine.h"

class Shooting_Mele : public engine::Behaviour {
  BOROUGH_TYPE(Shooting_Mele, engine::Behaviour)
 public:
  enum class MissionType : int32_t { Melee = 0, Shoot = 1 };
  static constexpr float kWarningDistance = 20.0f;  // units from the target
  static constexpr float kInstructionDelay = 1.0f;  // seconds after the start
  static constexpr float kWarningDelay = 3.0f;      // seconds after coming near

  MissionType mission_type = MissionType::Melee;
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> target;
  float dist = 0.0f;
  bool Check = false;
  engine::Ref<engine::GameObject> InstuctionLevel;    // choose a gun
  engine::Ref<engine::GameObject> InstructionLevel1;  // choose bare hands
  engine::Ref<engine::GameObject> LastWarning;        // still no gun near the target
  engine::Ref<engine::GameObject> LastWarning1;       // still armed near the target

  void Start() override;
  void Update() override;
  // The warning panels' buttons.
  void ok();
  void ok1();

  static void Describe(engine::TypeInfo<Shooting_Mele>& t);

 private:
  engine::Routine Instruct();
  engine::Routine ShowLater(engine::Ref<engine::GameObject> panel);
};

BOROUGH_ENUM(Shooting_Mele::MissionType, {Shooting_Mele::MissionType::Melee, "Melee"},
             {Shooting_Mele::MissionType::Shoot, "Shoot"});
