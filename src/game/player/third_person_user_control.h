#pragma once
// The player's input reader: once per physics step turns the move joystick into a move relative
// to the main camera and hands it to the motor; while running it runs straight ahead of the
// camera at double strength, steering with the horizontal input. `tp_usercontrol` is the first
// reader created.
#include "engine/core/engine.h"

class ThirdPersonCharacter;
class RagdollHelper;

class ThirdPersonUserControl : public engine::Behaviour {
  BOROUGH_TYPE(ThirdPersonUserControl, engine::Behaviour)
 public:
  static inline engine::Ref<ThirdPersonUserControl> tp_usercontrol;

  engine::Ref<ThirdPersonCharacter> m_Character;
  engine::Ref<engine::Transform> m_Cam;  // null without a main camera: world axes
  engine::Vector3 m_CamForward;
  engine::Vector3 m_Move;
  bool m_Jump = false;
  engine::Ref<RagdollHelper> ragdoll;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  static void Describe(engine::TypeInfo<ThirdPersonUserControl>& t);
};
