/*
 * Moves a character between its standing pose and a limp physics body, and decides which
 * collisions knock it down. Start gathers the bones and the pose to come back to, and
 * set_ragdolled then switches bone bodies, root body, capsule, animator and layer together.
 * Switching back only begins the get-up: LateUpdate places the root and blends the hips frame by
 * frame until FinishGettingUp returns control. The state field decides which switch is accepted,
 * and the object's tag decides whether it is treated as a person, as the player or as neither.
 */
#include "game/health/ragdoll_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "game/health/generic_health_system.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/traffic/main_car_ai_script.h"

BOROUGH_REGISTER(RagdollPartScript);
BOROUGH_REGISTER(RagdollHelper);

namespace {

using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Walks depth first, so the root is the first entry and a parent comes before its children. The
// poses stored here are only initial values; set_ragdolled(false) overwrites them with the fallen
// ones.
void CollectTransforms(Transform& t, std::vector<BodyPart>& out) {
  out.push_back({&t, t.position(), t.rotation()});
  for (Transform* child : t.children()) CollectTransforms(*child, out);
}

Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

// A name that gives a negative layer number leaves the object on its current layer.
void SetLayer(engine::GameObject& go, const char* name) {
  const int layer = engine::LayerMask::NameToLayer(name);
  if (layer >= 0) go.set_layer(layer);
}

}  // namespace

// Matches a part of the tag, so "Enemy_Police" and "Enemy_Civilian" both count as people while
// must_have_enemy is "Enemy".
bool RagdollHelper::IsPerson() const {
  return gameObject().tag().find(must_have_enemy) != std::string::npos;
}

bool RagdollHelper::IsPlayer() const {
  return gameObject().CompareTag("Player");
}

// Gives null without an animator, so callers test the result before using a bone.
Transform* RagdollHelper::Bone(HumanBodyBones b) const {
  return anim ? anim->GetBoneTransform(b) : nullptr;
}

void RagdollHelper::Start() {
  audio_source = GetComponent<engine::AudioSource>();
  // The lists are emptied first so that running Start again does not enter the same bones twice.
  components.clear();
  colliders.clear();
  rest_pose_.clear();
  if (transform().childCount() > 0) {
    engine::GameObject& skeleton = transform().GetChild(0)->gameObject();
    for (auto* rb : skeleton.GetComponentsInChildren<engine::Rigidbody>(true))
      components.emplace_back(rb);
    for (auto* c : skeleton.GetComponentsInChildren<engine::Collider>(true))
      colliders.emplace_back(c);
  }
  // Must follow the filling of both lists, since setKinematic reaches only what they hold. The
  // root's own body and capsule are not under the first child, so they are set separately below.
  setKinematic(true);

  agent = GetComponent<engine::NavMeshAgent>();
  m_rigidbody = GetComponent<engine::Rigidbody>();
  enemy_collider = GetComponent<engine::CapsuleCollider>();
  health_system = GetComponent<Generic_Health_System>();
  enemy_script = GetComponent<EnemySubscribe>();
  // Seated drivers stay kinematic.
  const bool seated =
      IsPerson() && enemy_script && enemy_script->types_of_ai == AI_Types::Sit_in_car;
  if (!seated) {
    if (m_rigidbody) m_rigidbody->isKinematic = false;
    if (enemy_collider) enemy_collider->set_enabled(true);
  }
  bodyParts.clear();
  CollectTransforms(transform(), bodyParts);

  anim = GetComponent<engine::Animator>();
  if (anim) {
    // Only the bones: the guns and hit points hanging from them keep their own poses.
    for (const engine::HumanBone& b : anim->avatar)
      if (b.transform)
        rest_pose_.push_back(
            {b.transform, b.transform->localPosition(), b.transform->localRotation()});
    anim->SetBool("GetUpFromBelly", false);
    anim->SetBool("GetUpFromBack", false);
  }
  // Set last: OnEnable and OnDisable do nothing until the references and the rest pose they rely
  // on have been collected.
  not_first_time = true;
}

// Resets a reused person completely, whatever state it was disabled in: the state goes straight to
// animated without a get-up. The player is not reset here.
void RagdollHelper::OnEnable() {
  if (!not_first_time || !IsPerson()) return;
  if (anim) anim->set_enabled(true);
  if (enemy_script) enemy_script->set_enabled(true);
  SetLayer(gameObject(), "Enemy");
  state = RagdollState::animated;
  setKinematic(true);
  // A recycled body comes back as animated, not as it fell.
  RestoreAnimatedPose();
  if (agent) agent->speed = 0.5f;
  if (anim) {
    anim->SetBool("GetUpFromBelly", false);
    anim->SetBool("GetUpFromBack", false);
  }
}

// Leaves state as it is; the next OnEnable sets it back to animated.
void RagdollHelper::OnDisable() {
  if (!not_first_time || !IsPerson()) return;
  if (enemy_script) enemy_script->set_enabled(false);
  setKinematic(true);
}

void RagdollHelper::setKinematic(bool newValue) {
  for (auto& rb : components)
    if (rb) rb->isKinematic = newValue;
  for (auto& c : colliders)
    if (c) c->set_enabled(!newValue);
}

// Each direction is accepted from one state only, so a second hit on a fallen body changes
// nothing, and a body that is still getting up can be neither dropped again nor raised twice.
void RagdollHelper::set_ragdolled(bool on) {
  if (on) {
    if (state != RagdollState::animated) return;
    setKinematic(false);
    if (IsPerson()) {
      // Takes the weight off the two upper animator layers; delay() gives it back some time after
      // the get-up.
      if (anim)
        for (int layer : {1, 2})
          if (layer < anim->layerCount()) anim->SetLayerWeight(layer, 0.0f);
      if (enemy_script) enemy_script->set_enabled(false);
    }
    if (anim) anim->set_enabled(false);
    SetLayer(gameObject(), "RagdollLayer");
    // The bones now move by themselves. A dynamic root would go on being pulled by gravity and
    // would carry the skeleton's parent transform away with it.
    if (m_rigidbody) m_rigidbody->isKinematic = true;
    // The standing capsule would throw the bones apart and stay in the road as an invisible
    // post; getting up switches it on again.
    if (enemy_collider) enemy_collider->set_enabled(false);
    state = RagdollState::ragdolled;
    if (agent) agent->speed = 0.0f;
    return;
  }
  if (state != RagdollState::ragdolled) return;
  setKinematic(true);
  // LateUpdate measures both the alignment window and the blend from this moment.
  ragdollingEndTime = static_cast<float>(world().time.time);
  if (anim) anim->set_enabled(true);
  state = RagdollState::blendToAnim;
  // World poses are stored before the root is moved below, because moving it carries all the bones
  // along and the place where the body fell would be lost.
  for (BodyPart& b : bodyParts)
    if (b.transform) {
      b.storedPosition = b.transform->position();
      b.storedRotation = b.transform->rotation();
    }
  Transform* left_toes = Bone(HumanBodyBones::LeftToes);
  Transform* right_toes = Bone(HumanBodyBones::RightToes);
  if (left_toes && right_toes)
    ragdolledFeetPosition = 0.5f * (left_toes->position() + right_toes->position());
  if (Transform* head = Bone(HumanBodyBones::Head)) ragdolledHeadPosition = head->position();
  if (Transform* hips = Bone(HumanBodyBones::Hips)) {
    ragdolledHipPosition = hips->position();
    // Hips facing upward mean the body lies on its back: a forward.y of 0.8 picks GetUpFromBack,
    // while 0 or less picks GetUpFromBelly.
    if (anim) anim->SetBool(hips->forward().y > 0.0f ? "GetUpFromBack" : "GetUpFromBelly", true);
  }
  // Without hips there is no body to search the ground under: the root stays where it is.
  if (Bone(HumanBodyBones::Hips)) {
    Vector3 p = transform().position();
    transform().set_position({p.x, kGroundSearchHeight, p.z});
  }
  if (enemy_collider) enemy_collider->set_enabled(true);
  // Only the player gets walking speed back at once. A person's agent keeps the speed of 0 set by
  // the fall until patrolling_now or OnEnable gives it 0.5.
  if (IsPlayer() && agent) agent->speed = 3.5f;
}

// Writes local poses only, so the skeleton takes its standing shape wherever the root is at that
// moment.
void RagdollHelper::RestoreAnimatedPose() {
  for (const RestPose& r : rest_pose_)
    if (r.bone) {
      r.bone->set_localPosition(r.localPosition);
      r.bone->set_localRotation(r.localRotation);
    }
}

// Returns the height of the highest surface under or over p, because the ray starts at
// kGroundSearchHeight and not at p. With hits at 12 and 3 the result is 12; with no usable hit it
// is 0.
float RagdollHelper::GroundBelow(const Vector3& p) const {
  // Triggers are volumes of game logic, not ground to stand on.
  auto hits = engine::Physics::RaycastAll(
      world(), engine::Ray({p.x, kGroundSearchHeight, p.z}, Vector3::down()),
      engine::Mathf::Infinity, engine::Physics::kAllLayers,
      engine::QueryTriggerInteraction::Ignore);
  bool found = false;
  float best = 0.0f;
  for (const auto& hit : hits) {
    // The character's own colliders, the capsule included, lie on the ray too; counting them would
    // stand the root on its own body.
    if (!hit.collider || hit.collider->transform().IsChildOf(transform())) continue;
    if (!found || hit.point.y > best) best = hit.point.y;
    found = true;
  }
  return found ? best : 0.0f;
}

// Shifts the root so that the standing hips come over the fallen ones, then turns it so that feet
// to head points the same way on the ground as it did in the fall. Needs the rest pose to be in
// place already, since it measures the bones as they are now.
void RagdollHelper::AlignRootUnderBody() {
  Transform* hips = Bone(HumanBodyBones::Hips);
  if (!hips) return;
  // With the root at x 10, its hips at x 11 and the fallen hips at x 14, the root goes to x 13.
  // The height from this sum is discarded for the ground height.
  Vector3 place = transform().position() + (ragdolledHipPosition - hips->position());
  place.y = GroundBelow(place);
  transform().set_position(place);

  Transform* head = Bone(HumanBodyBones::Head);
  Transform* left_foot = Bone(HumanBodyBones::LeftFoot);
  Transform* right_foot = Bone(HumanBodyBones::RightFoot);
  if (!head || !left_foot || !right_foot) return;
  // Height is dropped from both directions so that the turn is about the vertical: a body that
  // fell along +x and stands facing +z is turned by 90 degrees.
  const Vector3 fallen = Flat(ragdolledHeadPosition - ragdolledFeetPosition);
  const Vector3 animated =
      Flat(head->position() - 0.5f * (left_foot->position() + right_foot->position()));
  // A body standing upright has no facing to match.
  if (fallen.sqrMagnitude() < 1e-6f || animated.sqrMagnitude() < 1e-6f) return;
  transform().set_rotation(transform().rotation() *
                           Quaternion::FromToRotation(animated.normalized(), fallen.normalized()));
}

void RagdollHelper::LateUpdate() {
  if (state != RagdollState::blendToAnim) return;
  // Has to come first in each frame. The previous frame left the hips partly blended, and both the
  // alignment and the new blend must start from the clean standing pose, or the offsets would add
  // up.
  RestoreAnimatedPose();
  const float now = static_cast<float>(world().time.time);
  // The root is moved only during this short window; afterwards it stays put while the hips blend
  // towards it.
  if (now <= ragdollingEndTime + mecanimToGetUpTransitionTime) AlignRootUnderBody();

  // Share of the fallen pose that is left. With the default times and a get-up begun at 10.0 s it
  // is 1 until 10.05, 0.5 at 10.3 and 0 from 10.55 on. A blend time of zero skips the division and
  // ends the get-up in this frame.
  const float fraction =
      ragdollToMecanimBlendTime > 0.0f
          ? std::clamp(1.0f - (now - ragdollingEndTime - mecanimToGetUpTransitionTime) /
                                  ragdollToMecanimBlendTime,
                       0.0f, 1.0f)
          : 0.0f;
  // Blending the hips is enough to move the body, since the bones below them follow as children in
  // their rest pose.
  if (Transform* hips = Bone(HumanBodyBones::Hips)) {
    for (const BodyPart& b : bodyParts)
      if (b.transform.get() == hips) {
        hips->SetPositionAndRotation(
            Vector3::Lerp(hips->position(), b.storedPosition, fraction),
            Quaternion::Slerp(hips->rotation(), b.storedRotation, fraction));
        break;
      }
  }
  if (fraction <= 0.0f) FinishGettingUp();
}

// Undoes what the fall switched off, by tag: people get their layer and script back, the player
// gets the layer and the on-foot controls. The root body becomes dynamic again for any tag, and
// the get-up flags are cleared so that the next fall can choose afresh.
void RagdollHelper::FinishGettingUp() {
  state = RagdollState::animated;
  if (IsPerson()) {
    SetLayer(gameObject(), "Enemy");
    if (enemy_script) enemy_script->set_enabled(true);
    Invoke("delay", 2.1f);
  } else if (IsPlayer()) {
    SetLayer(gameObject(), "Player");
    if (auto& c = Player_Tps_Controller::tps_controller) {
      if (c->drive_car_ui) c->drive_car_ui->SetActive(false);
      if (c->player_control_ui) c->player_control_ui->SetActive(true);
    }
  }
  if (m_rigidbody) m_rigidbody->isKinematic = false;
  if (anim) {
    anim->SetBool("GetUpFromBelly", false);
    anim->SetBool("GetUpFromBack", false);
  }
}

// A version of set_ragdolled(false) without arguments, so that Invoke can call it by name. It has
// no effect if the body is not ragdolled when the time comes.
void RagdollHelper::player_retrive() {
  set_ragdolled(false);
}

void RagdollHelper::ragdoll_to_anim_with_time() {
  Invoke("player_retrive", 3.0f);
}

// Gives a person back the script and the agent speed that set_ragdolled(true) took away.
void RagdollHelper::patrolling_now() {
  if (!IsPerson()) return;
  if (enemy_script) enemy_script->set_enabled(true);
  if (agent) agent->speed = 0.5f;
}

// Restores the layer weights cleared by the fall. An animator with two layers has only layer 1
// restored, as layer 2 does not exist there.
void RagdollHelper::delay() {
  if (!anim) return;
  for (int layer : {1, 2})
    if (layer < anim->layerCount()) anim->SetLayerWeight(layer, 1.0f);
}

engine::Routine RagdollHelper::recover_ragdoll(int32_t damage) {
  co_await engine::Wait(damage >= 100 ? 5.0f : 3.0f);
  if (health_system) health_system->health_system_ai_ragdoll(damage);
}

// Picks the reaction from the victim's exact tag: civilians flee, while police, gangsters and army
// fight. Any other tag keeps its present type and action. A missing car or car script passes on a
// null driver.
void RagdollHelper::TurnAgainstDriver(engine::GameObject* car_holder) {
  if (!enemy_script) return;
  const std::string& tag = gameObject().tag();
  if (tag == "Enemy_Civilian") {
    enemy_script->types_of_ai = AI_Types::Civilian_AI;
    enemy_script->ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
  } else if (tag == "Enemy_Police" || tag == "Enemy_Gangster" || tag == "Enemy_Army") {
    enemy_script->types_of_ai = tag == "Enemy_Police"     ? AI_Types::Police_AI
                                : tag == "Enemy_Gangster" ? AI_Types::Gangster_AI
                                                          : AI_Types::Army_AI;
    enemy_script->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
  }
  auto* car = car_holder ? car_holder->GetComponent<main_car_ai_script>() : nullptr;
  enemy_script->which_action_behaviour_should_perform_next(car ? car->Player_Driver.get() : nullptr,
                                                           15);
}

void RagdollHelper::OnCollisionEnter(const engine::Collision& collision) {
  // Contacts without a rigidbody end here, so walls and ground without one never knock a character
  // over, however hard it lands.
  if (!collision.rigidbody) return;
  // The impact speed, taken before the contact slowed the other body down.
  const float speed = collision.relativeVelocity.magnitude();
  engine::GameObject* other = collision.collider ? &collision.collider->gameObject() : nullptr;
  auto tagged = [&](const char* t) { return other && other->CompareTag(t); };

  if (IsPerson()) {
    // Comes before the speed test, so even a slow touch by a car plays the sound.
    if ((tagged("AI_Cars") || tagged("Five_Star") || tagged("player_football")) && audio_source)
      audio_source->PlayOneShot(human_collide_car);
    // The ball deals its 100 damage at once, without the wait in recover_ragdoll.
    if (tagged("player_football") && speed > kKnockOverSpeed) {
      if (enemy_script) enemy_script->set_enabled(false);
      set_ragdolled(true);
      if (health_system) health_system->health_system_ai_ragdoll(100);
      AI_Manager::Report_crime();
      return;
    }
    if (speed <= kKnockOverSpeed || !enemy_script) return;
    enemy_script->set_enabled(false);
    set_ragdolled(true);
    // Speeds above 7 and below 18 cost 15, from 18 to below 30 cost 30, and from 30 up cost 100. A
    // hit at exactly 18 therefore costs 30.
    const int32_t damage = speed < 18.0f ? 15 : speed < 30.0f ? 30 : 100;
    if (damage == 100) {
      StartCoroutine(recover_ragdoll(100));
      AI_Manager::Report_crime();
      if (tagged("AI_Cars")) TurnAgainstDriver(&other->transform().root().gameObject());
      return;
    }
    AI_Manager::Report_crime();
    StartCoroutine(recover_ragdoll(damage));
    if (tagged("Player")) {
      enemy_script->which_action_behaviour_should_perform_next(other, 5);
    } else if (tagged("AI_Cars")) {
      // Here the driver is looked up on the car collider's grandparent, while the 100 damage case
      // above uses the topmost object. Too shallow a hierarchy gives null, which TurnAgainstDriver
      // accepts.
      Transform* parent = other->transform().parent();
      Transform* grandparent = parent ? parent->parent() : nullptr;
      TurnAgainstDriver(grandparent ? &grandparent->gameObject() : nullptr);
    }
    return;
  }

  if (IsPlayer()) {
    engine::GameObject* body = collision.gameObject;
    if (speed <= kKnockOverSpeed || !body || body->tag().find("Enemy") != std::string::npos) return;
    set_ragdolled(true);
    auto* c = GetComponent<Player_Tps_Controller>();
    if (!c) c = Player_Tps_Controller::tps_controller.get();
    // The get-up is scheduled only if the call returns more than zero; otherwise the player stays
    // down as far as this method is concerned.
    if (c && c->player_health_functionality(5.0f) > 0.0f) Invoke("player_retrive", 3.0f);
  }
}

// References found by Start and the get-up state are marked Transient, while tuning values and the
// clip are not. The op names player_retrive and delay are the same strings that Invoke is given
// above, so they must change together.
void RagdollHelper::Describe(engine::TypeInfo<RagdollHelper>& t) {
  using R = RagdollHelper;
  t.field("state", &R::state, engine::Transient)
      .field("ragdollToMecanimBlendTime", &R::ragdollToMecanimBlendTime)
      .field("mecanimToGetUpTransitionTime", &R::mecanimToGetUpTransitionTime)
      .field("ragdollingEndTime", &R::ragdollingEndTime, engine::Transient)
      .field("ragdolledHipPosition", &R::ragdolledHipPosition, engine::Transient)
      .field("ragdolledHeadPosition", &R::ragdolledHeadPosition, engine::Transient)
      .field("ragdolledFeetPosition", &R::ragdolledFeetPosition, engine::Transient)
      .field("bodyParts", &R::bodyParts, engine::Transient)
      .field("components", &R::components, engine::Transient)
      .field("colliders", &R::colliders, engine::Transient)
      .field("human_collide_car", &R::human_collide_car)
      .field("audio_source", &R::audio_source, engine::Transient)
      .field("anim", &R::anim, engine::Transient)
      .field("agent", &R::agent, engine::Transient)
      .field("enemy_script", &R::enemy_script, engine::Transient)
      .field("enemy_collider", &R::enemy_collider, engine::Transient)
      .field("m_rigidbody", &R::m_rigidbody, engine::Transient)
      .field("health_system", &R::health_system, engine::Transient)
      .field("not_first_time", &R::not_first_time, engine::Transient)
      .field("must_have_enemy", &R::must_have_enemy)
      .property("ragdolled", &R::ragdolled, &R::set_ragdolled, engine::Transient)
      .op("player_retrive", &R::player_retrive)
      .op("ragdoll_to_anim_with_time", &R::ragdoll_to_anim_with_time)
      .op("patrolling_now", &R::patrolling_now)
      .op("delay", &R::delay)
      .op("recover_ragdoll", &R::recover_ragdoll)
      .op("setKinematic", &R::setKinematic);
}
