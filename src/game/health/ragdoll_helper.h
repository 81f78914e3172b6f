#pragma once
// Switches a humanoid between animation and its physical ragdoll, and back through a get-up.
//
// The skeleton is the root's first child: its bone bodies are kinematic with their colliders off
// while animated. Writing true to `ragdolled` (only from `animated`) hands the bones to physics;
// writing false (only from `ragdolled`) stores the fallen pose, picks the get-up from the hips'
// facing and starts `blendToAnim`: in late work the root is moved under the fallen body onto the
// highest ground below it, and the hips blend from the fallen pose into the animated one over
// `ragdollToMecanimBlendTime`. Calls that do not match the state are ignored.
//
// The animator here poses no bones: the skeleton's pose captured before the first frame is the
// animated pose the bones return to when the body gets up.
//
// It also judges collisions of fast bodies with the character: cars and the robot ball knock
// people over and hurt them; anything fast that is not a person knocks the player over.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

class EnemySubscribe;
class Generic_Health_System;

enum class RagdollState : int32_t { animated = 0, ragdolled = 1, blendToAnim = 2 };
BOROUGH_ENUM(RagdollState, {RagdollState::animated, "animated"},
             {RagdollState::ragdolled, "ragdolled"}, {RagdollState::blendToAnim, "blendToAnim"});

// One transform of the character and its pose when the ragdoll was switched off.
struct BodyPart {
  BOROUGH_RECORD(BodyPart)
  engine::Ref<engine::Transform> transform;
  engine::Vector3 storedPosition;
  engine::Quaternion storedRotation;
  static void Describe(engine::RecordInfo<BodyPart>& r) {
    r.field("transform", &BodyPart::transform)
        .field("storedPosition", &BodyPart::storedPosition)
        .field("storedRotation", &BodyPart::storedRotation);
  }
};

// Marks a body part.
class RagdollPartScript : public engine::Behaviour {
  BOROUGH_TYPE(RagdollPartScript, engine::Behaviour)
 public:
  static void Describe(engine::TypeInfo<RagdollPartScript>&) {}
};

class RagdollHelper : public engine::Behaviour {
  BOROUGH_TYPE(RagdollHelper, engine::Behaviour)
 public:
  // Where the root goes while the body gets up, above everything in the city, so that the ground
  // search starts over the highest roof.
  static constexpr float kGroundSearchHeight = 570.0f;
  // Faster than this (units per second) a hit knocks a character over.
  static constexpr float kKnockOverSpeed = 7.0f;

  RagdollState state = RagdollState::animated;
  float ragdollToMecanimBlendTime = 0.5f;
  float mecanimToGetUpTransitionTime = 0.05f;
  float ragdollingEndTime = -100.0f;
  engine::Vector3 ragdolledHipPosition, ragdolledHeadPosition, ragdolledFeetPosition;
  std::vector<BodyPart> bodyParts;                         // the root included
  std::vector<engine::Ref<engine::Rigidbody>> components;  // the skeleton's bone bodies
  std::vector<engine::Ref<engine::Collider>> colliders;    // and their colliders
  engine::Ref<engine::AudioClip> human_collide_car;
  engine::Ref<engine::AudioSource> audio_source;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<EnemySubscribe> enemy_script;  // people only
  engine::Ref<engine::CapsuleCollider> enemy_collider;
  engine::Ref<engine::Rigidbody> m_rigidbody;
  engine::Ref<Generic_Health_System> health_system;
  bool not_first_time = false;
  std::string must_have_enemy = "Enemy";

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // True while ragdolled or getting up.
  bool ragdolled() const { return state != RagdollState::animated; }
  void set_ragdolled(bool on);

  void player_retrive();
  // Stands the character up 3 s later.
  void ragdoll_to_anim_with_time();
  void patrolling_now();
  void delay();
  // Waits 5 s for damage of 100 or more, else 3 s, then applies the damage: a survivor gets up.
  engine::Routine recover_ragdoll(int32_t damage);
  // Bone bodies kinematic = newValue; bone colliders enabled = !newValue.
  void setKinematic(bool newValue);

  static void Describe(engine::TypeInfo<RagdollHelper>& t);

 private:
  struct RestPose {
    engine::Ref<engine::Transform> bone;
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
  };
  bool IsPerson() const;
  bool IsPlayer() const;
  engine::Transform* Bone(engine::HumanBodyBones b) const;
  void RestoreAnimatedPose();
  void AlignRootUnderBody();
  float GroundBelow(const engine::Vector3& p) const;
  void FinishGettingUp();
  void TurnAgainstDriver(engine::GameObject* car_holder);
  std::vector<RestPose> rest_pose_;  // the avatar's bones as animated
};
