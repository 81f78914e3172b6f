/*
 * Drives a grappling rope through a few flags shared by the per-frame update and delayed calls.
 * startRope raises isRendering; Update then casts, draws the line and schedules controlPlayer,
 * which permits one frame of pulling through movePlayer. On arrival the body is frozen and
 * controlUpdate hands over to the character motor by setting isClimbed. jumpFromWall undoes that
 * state and gives the body back to physics.
 */
#include "game/weapons/rope_functionality.h"

#include "engine/physics/physics.h"
#include "engine/reflect/statics.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_tps_controller.h"
#include "game/player/third_person_character.h"

BOROUGH_REGISTER(ropeFunctionality);
BOROUGH_STATIC(ropeFunctionality, instance);

namespace {

constexpr float kPullSpeed = 60.0f;  // units per second while a rope is out
constexpr float kPullDelay = 0.7f;   // seconds from the first hold to the pull
constexpr float kArrival = 1.5f;     // units from the hit point to the character
}  // namespace

void ropeFunctionality::Describe(engine::TypeInfo<ropeFunctionality>& t) {
  using R = ropeFunctionality;
  t.field("player", &R::player, engine::Required)
      .field("playerAnimation", &R::playerAnimation, engine::Required)
      .field("playerRigidbody", &R::playerRigidbody, engine::Required)
      .field("tp_character", &R::tp_character, engine::Required)
      .field("playerHand", &R::playerHand, engine::Required)
      .field("crossHair", &R::crossHair, engine::Required)
      .field("lineRenderer", &R::lineRenderer, engine::Required)
      .field("speed", &R::speed)
      .field("range", &R::range)
      .field("distance", &R::distance, engine::Transient)
      .field("cam", &R::cam, engine::Transient)
      .field("isRendering", &R::isRendering, engine::Transient)
      .field("movePlayer", &R::movePlayer, engine::Transient)
      .field("layerMask", &R::layerMask)
      .field("playerJump", &R::playerJump)
      .field("hit_point", &R::hit_point, engine::Transient)
      .op("startRope", &R::startRope)
      .op("jumpFromWall", &R::jumpFromWall)
      .op("controlPlayer", &R::controlPlayer)
      .op("controlUpdate", &R::controlUpdate);
}

void ropeFunctionality::Awake() {
  if (!instance) instance = this;
}

void ropeFunctionality::Start() {
  cam = engine::Camera::main(world());
  isRendering = false;
  movePlayer = false;
  lineRenderer->set_enabled(false);
}

void ropeFunctionality::startRope() {
  // A ragdolled character has its standing collider off: made dynamic now, its body would fall
  // through the ground. The throw that was on its way comes to nothing.
  if (const auto* ragdoll = player->gameObject().GetComponent<RagdollHelper>();
      ragdoll && ragdoll->ragdolled())
    return;
  lineRenderer->set_enabled(true);
  isRendering = true;
  // A previous arrival may have left the body kinematic and the speed at 0; this and the speed
  // below undo both, or the new rope could not pull.
  playerRigidbody->isKinematic = false;
  playerAnimation->SetBool("jumpFromWall", false);
  speed = kPullSpeed;
}

void ropeFunctionality::Update() {
  // The crosshair is projected to the screen and back into a ray, so the rope goes where the
  // player sees it and not straight ahead from the hand.
  if (cam) ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(crossHair->position()));
  if (isRendering) {
    // The cast reaches twice the field: a range of 50 gives 100 units. Triggers are ignored, so
    // the rope passes through them.
    const auto hit = engine::Physics::Raycast(world(), ray, static_cast<float>(range) * 2.0f,
                                              layerMask, engine::QueryTriggerInteraction::Ignore);
    if (hit) {
      hit_point = hit->point;
      hit_normal = hit->normal;
      lineRenderer->set_positionCount(2);
      lineRenderer->SetPosition(0, playerHand->position());
      lineRenderer->SetPosition(1, hit_point);
      distance = (hit_point - tp_character->transform().position()).magnitude();
      // Scheduled again on every frame with a hit. The first call lands 0.7 s after the rope holds
      // and later ones follow at frame pace, which keeps renewing the movePlayer flag that each
      // pull clears.
      Invoke("controlPlayer", kPullDelay);
      if (distance <= kArrival) {
        // Calls to controlPlayer still queued at this point can raise movePlayer again; a speed of
        // 0 makes their step zero, so the player stays on the wall.
        speed = 0.0f;
        movePlayer = false;
        playerRigidbody->set_velocity(engine::Vector3());
        playerRigidbody->isKinematic = true;
        lineRenderer->set_enabled(false);
        playerAnimation->SetBool("isClimbing", true);
        Player_Tps_Controller::isflying = false;
        ThirdPersonCharacter* motor = ThirdPersonCharacter::tp_character.get();
        if (motor) motor->m_IsGrounded = false;
        // Turns the player against the surface normal, flattened so the body stays upright: a
        // normal of (0.6, 0.8, 0) gives (-0.6, 0, 0). A floor or ceiling leaves nearly nothing,
        // and the rotation is then kept.
        engine::Vector3 face = -hit_normal;
        face.y = 0.0f;
        if (face.sqrMagnitude() > 1e-8f)
          player->set_rotation(engine::Quaternion::LookRotation(face, engine::Vector3::up()));
        controlUpdate();
      }
    } else {
      isRendering = false;
      playerAnimation->SetBool("isNot", true);
      lineRenderer->set_enabled(false);
      if (ThirdPersonCharacter* motor = ThirdPersonCharacter::tp_character.get())
        motor->m_IsGrounded = true;
    }
  }
  if (movePlayer) {
    // At 60 units per second a frame of 0.02 s moves 1.2 units. MoveTowards stops at the hit point
    // instead of passing it.
    player->set_position(engine::Vector3::MoveTowards(player->position(), hit_point,
                                                      speed * world().time.deltaTime));
    // The permission lasts one frame; without another controlPlayer call the pull stops.
    movePlayer = false;
  }
}

void ropeFunctionality::controlPlayer() {
  movePlayer = true;
}

// Ends the rope without touching the line or the body, which the arrival branch has already dealt
// with.
void ropeFunctionality::controlUpdate() {
  movePlayer = false;
  isRendering = false;
  if (ThirdPersonCharacter* motor = ThirdPersonCharacter::tp_character.get())
    motor->isClimbed = true;
}

void ropeFunctionality::jumpFromWall() {
  playerAnimation->SetBool("jumpFromWall", true);
  // Must come before the push, since a kinematic body doesn't respond to forces. The acceleration
  // mode makes the push independent of the body's mass.
  playerRigidbody->isKinematic = false;
  playerRigidbody->AddForce(-transform().forward() * playerJump, engine::ForceMode::Acceleration);
  if (ThirdPersonCharacter* motor = ThirdPersonCharacter::tp_character.get()) {
    motor->isClimbed = false;
    motor->m_IsGrounded = true;
  }
  isRendering = false;
  movePlayer = false;
  lineRenderer->set_enabled(false);
  playerAnimation->SetBool("isClimbing", false);
}
