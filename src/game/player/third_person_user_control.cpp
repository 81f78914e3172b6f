/*
 * Turns player input into one ThirdPersonCharacter::Move call per physics step. Start finds the
 * main camera and the components on the same object; Update and FixedUpdate both latch a jump
 * press in m_Jump, and FixedUpdate clears it once Move has received it, so one press asks for one
 * jump.
 */
#include "game/player/third_person_user_control.h"

#include "engine/input/input.h"
#include "engine/physics/camera.h"
#include "engine/reflect/statics.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"
#include "game/ui/pause_functionality.h"

BOROUGH_REGISTER(ThirdPersonUserControl);
BOROUGH_STATIC(ThirdPersonUserControl, tp_usercontrol);

void ThirdPersonUserControl::Describe(engine::TypeInfo<ThirdPersonUserControl>& t) {
  using T = ThirdPersonUserControl;
  t.field("m_Character", &T::m_Character)
      .field("m_Cam", &T::m_Cam)
      .field("m_CamForward", &T::m_CamForward)
      .field("m_Move", &T::m_Move)
      .field("m_Jump", &T::m_Jump)
      .field("ragdoll", &T::ragdoll);
}

void ThirdPersonUserControl::Awake() {
  if (!tp_usercontrol) tp_usercontrol = this;
}

void ThirdPersonUserControl::Start() {
  if (engine::Camera* cam = engine::Camera::main(world())) {
    m_Cam = &cam->transform();
  } else {
    engine::Log::Warning(
        "Warning: no main camera found. Third person character needs a Camera tagged "
        "\"MainCamera\", for camera-relative controls.");
  }
  m_Character = GetComponent<ThirdPersonCharacter>();
  ragdoll = GetComponent<RagdollHelper>();
}

// The press is also caught here: a frame with no physics step would otherwise lose it, since
// a press lasts one frame.
void ThirdPersonUserControl::Update() {
  if (!m_Jump) m_Jump = engine::InputOf(world()).GetButtonDown("Jump");
}

void ThirdPersonUserControl::FixedUpdate() {
  // While ragdolled or paused the step ends before Move, so the motor neither steers nor updates
  // its animator.
  if ((ragdoll && ragdoll->ragdolled()) || Pause_functionality::pause) return;
  engine::InputService& in = engine::InputOf(world());
  if (!m_Jump) m_Jump = in.GetButtonDown("Jump");
  const float h = in.GetAxis("Horizontal");
  const float v = in.GetAxis("Vertical");
  const bool crouch = in.GetKey("c");

  if (m_Cam) {
    const engine::Vector3 f = m_Cam->forward();
    // Levelled and brought back to unit length, so looking up or down does not slow the walk.
    m_CamForward = engine::Vector3(f.x, 0.0f, f.z).normalized();
    const engine::Vector3 right = m_Cam->right();
    // Running ignores v and always goes forward: h = 0 gives length 2, and h = 1 with a level
    // camera gives about 2.83, which Move cuts back to 2.
    if (Player_Tps_Controller::run_player)
      m_Move = (m_CamForward * 1.0f + right * h) * 2.0f;
    else
      m_Move = m_CamForward * v + right * h;
  } else {
    // Without a camera the axes are the world's own, and the run flag has no effect.
    m_Move = engine::Vector3::forward() * v + engine::Vector3::right() * h;
  }

  if (m_Character) m_Character->Move(m_Move, crouch, m_Jump);
  m_Jump = false;
}
