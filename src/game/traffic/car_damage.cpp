// A car's damage: the smoke at low health, the explosion with its blast, the after-blast and the
// clean-up that returns the wreck to the pool, and what collisions cost the car and the other side.
#include <algorithm>
#include <set>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/widgets.h"

using widgets::Show;

namespace {

// Car_health is set to 100 on each placement and a building takes 10: the ninth such hit leaves 10
// and starts the smoke, the tenth leaves 0 and sets off the explosion.
constexpr float kSmokeHealth = 10.0f;
constexpr float kAfterBlastDelay = 0.2f;
constexpr float kCleanUpDelay = 5.0f;
constexpr float kPartsForce = 2000.0f;
constexpr float kPartsRadius = 25.0f;
// This radius decides who is met at all; the push below is given the smaller kBlastForceRadius,
// while the damage is the same anywhere inside the sphere.
constexpr float kBlastRadius = 15.0f;
constexpr float kBlastForce = 200.0f;
constexpr float kBlastForceRadius = 5.0f;
constexpr float kCarBlastForce = 10.0f;
constexpr int32_t kBlastPersonDamage = 90;
constexpr float kBlastPlayerDamage = 100.0f;
constexpr int32_t kSeatedDriverDamage = 100;
constexpr float kAfterBlastPlayerDamage = 100.0f;
constexpr float kPlayerDrivenCarHit = 5.0f;
constexpr float kTrafficCarHit = 10.0f;
constexpr float kBuildingHit = 10.0f;
// As much as a freshly placed car has, so one fast ball is enough to bring it to zero.
constexpr float kBallHit = 100.0f;
constexpr float kBallFastSpeed = 7.0f;

bool IsCarTag(const std::string& tag) {
  return tag == "AI_Cars" || tag == "Five_Star";
}

// A person without a RagdollHelper is left as is, so callers need not check for one.
void Ragdoll(engine::GameObject& person, bool on) {
  if (auto* ragdoll = person.GetComponent<RagdollHelper>()) ragdoll->set_ragdolled(on);
}

}  // namespace

// Finds the car a collider belongs to, or null. The grandparent is asked first, for colliders that
// stand in a group under the car; other layouts fall back to the search up through the parents.
main_car_ai_script* main_car_ai_script::CarOf(engine::Collider& hit) {
  engine::Transform* parent = hit.transform().parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  if (grand)
    if (auto* car = grand->gameObject().GetComponent<main_car_ai_script>()) return car;
  return hit.gameObject().GetComponentInParent<main_car_ai_script>();
}

// Runs once per unpaused frame and takes one step at a time. A car knocked from 40 straight to -60
// shows its smoke in this frame and explodes in the next, because the smoke branch comes first and
// clears its flag.
void main_car_ai_script::DamageCheck() {
  if (Car_health <= kSmokeHealth && car_health_smoke_bool) {
    Show(car_health_down_smoke, true);
    car_health_smoke_bool = false;
  } else if (Car_health <= 0.0f && explode_once) {
    Explode();
  }
}

// A wreck shot again does not blow up again: the explosion is disarmed here, whoever calls it,
// and re-armed only when the car is placed from the pool.
void main_car_ai_script::Explode() {
  if (!explode_once) return;
  explode_once = false;
  // The wreck's own body is held still while the loose parts fly; OnEnable releases it when the
  // car is used again.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  Show(Exploded_objects_parent, true);
  Show(Body, false);
  Show(Wheel_Meshes, false);
  Show(Wheel_Colliders, false);

  engine::GameObject* seated = Driver.get();
  // The driver counts as seated only while active and directly under the seat, so one who has left
  // the car is not charged for sitting in it.
  if (seated && !(seated->activeInHierarchy() && car_sit_transform &&
                  seated->transform().parent() == &car_sit_transform->transform()))
    seated = nullptr;
  if (seated && !check_player) {
    Ragdoll(*seated, true);
    if (driver_health_system) driver_health_system->health_system_ai_ragdoll(kSeatedDriverDamage);
  }

  Invoke("after_blast", kAfterBlastDelay);

  const engine::Vector3 here = transform().position();
  for (size_t i = 0; i < rigid_for_exploded_objects.size(); ++i)
    if (engine::Rigidbody* part = rigid_for_exploded_objects[i].get()) {
      // A kinematic body ignores forces, so each part is released before it is pushed. Empty
      // entries stand for parts without a body and are skipped.
      part->isKinematic = false;
      part->AddExplosionForce(kPartsForce, here, kPartsRadius);
    }
  Blast();
}

// Each person, the player and each other car is met once, however many colliders it has in the
// sphere: a person with a capsule and a trigger would otherwise take the damage twice. A seated
// driver has had its share already; the player driving this car is hurt by the after-blast.
void main_car_ai_script::Blast() {
  const engine::Vector3 here = transform().position();
  const std::vector<engine::Collider*> hits =
      engine::Physics::OverlapSphere(world(), here, kBlastRadius, engine::Physics::kAllLayers);
  blast_surrounding.clear();
  std::set<engine::ObjectId> met;
  // Ids entered before the loop are left out of the blast: this car must not push itself, and a
  // seated driver would otherwise lose 90 on top of the 100 from Explode.
  met.insert(gameObject().id());
  if (Driver) met.insert(Driver->id());
  if (check_player && Player_Driver) met.insert(Player_Driver->id());
  for (engine::Collider* c : hits) {
    blast_surrounding.emplace_back(c);
    engine::GameObject& obj = c->gameObject();
    const std::string& tag = obj.tag();
    // An empty tag_must would be found inside every tag, so it switches this branch off instead of
    // making everything a person.
    if (!tag_must.empty() && tag.find(tag_must) != std::string::npos) {
      engine::Rigidbody* body = obj.GetComponent<engine::Rigidbody>();
      // The body is tested before the id is entered, so an object without one is passed over and
      // not marked as met.
      if (!body || !met.insert(obj.id()).second) continue;
      body->AddExplosionForce(kBlastForce, here, kBlastForceRadius);
      Ragdoll(obj, true);
      if (auto* health = obj.GetComponent<Generic_Health_System>())
        health->health_system_ai_ragdoll(kBlastPersonDamage);
    } else if (tag == "Player") {
      // The collider may sit on a child of the player, so the object holding the rigidbody is the
      // one that is marked, pushed and hurt.
      engine::Rigidbody* body = c->attachedRigidbody();
      engine::GameObject& owner = body ? body->gameObject() : obj;
      if (!met.insert(owner.id()).second) continue;
      if (body) body->AddExplosionForce(kBlastForce, here, kBlastForceRadius);
      if (auto* player = owner.GetComponent<Player_Tps_Controller>())
        player->player_health_functionality(kBlastPlayerDamage);
    } else if (tag == "AI_Cars") {
      // The car's own object, not the scene group the cars stand in.
      main_car_ai_script* car = obj.GetComponentInParent<main_car_ai_script>();
      engine::Rigidbody* body = car ? car->GetComponent<engine::Rigidbody>() : nullptr;
      // Other cars are only pushed; the blast takes nothing from their Car_health, so one
      // explosion does not set off the next.
      if (!body || !met.insert(car->gameObject().id()).second) continue;
      body->AddExplosionForce(kCarBlastForce, here, kBlastForceRadius);
    }
  }
}

void main_car_ai_script::after_blast() {
  // Puts the clock back to normal speed, with the physics step at 0.02 to match.
  world().time.timeScale = 1.0f;
  world().time.fixedDeltaTime = 0.02f * world().time.timeScale;
  Show(car_health_down_smoke, false);
  if (check_player && car_sit_transform) {
    engine::GameObject* seated = nullptr;
    // The first active child of the seat is taken as the player. The loop ends before anything is
    // done to it, since the SetParent below changes the list being walked.
    for (engine::Transform* child : car_sit_transform->transform().children())
      if (child->gameObject().activeSelf()) {
        seated = &child->gameObject();
        break;
      }
    if (seated)
      if (auto* player = seated->GetComponent<Player_Tps_Controller>()) {
        player->player_things_recover_after_blast();
        Ragdoll(*seated, true);
        // The ragdoll is switched on before the damage and lifted again only when the call returns
        // more than zero.
        if (player->player_health_functionality(kAfterBlastPlayerDamage) > 0.0f)
          Ragdoll(*seated, false);
        // The player has to leave the seat now: clean_up_after_blast switches the whole car off
        // five seconds later, and a child would go inactive with it.
        seated->transform().SetParent(nullptr);
      }
  }
  Invoke("clean_up_after_blast", kCleanUpDelay);
}

void main_car_ai_script::clean_up_after_blast() {
  // The three lists share one index: Start stores a position and a body, or a placeholder, for
  // each part. Skipping an empty part therefore never shifts the others.
  for (size_t i = 0; i < all_exploding_objects.size(); ++i) {
    engine::GameObject* part = all_exploding_objects[i].get();
    if (!part) continue;
    if (i < def_pos_for_exploded_objects.size())
      part->transform().set_localPosition(def_pos_for_exploded_objects[i]);
    if (engine::Transform* parent = part->transform().parent())
      part->transform().set_localRotation(parent->localRotation());
    if (i < rigid_for_exploded_objects.size() && rigid_for_exploded_objects[i]) {
      // Both velocities are cleared while the body is still dynamic, then it is frozen, so the
      // part does not carry its old flight into the next explosion.
      rigid_for_exploded_objects[i]->set_velocity({});
      rigid_for_exploded_objects[i]->set_angularVelocity({});
      rigid_for_exploded_objects[i]->isKinematic = true;
    }
  }
  // Goes back to the value Start read from the scene, whatever the car was used for since.
  mission_car = scene_mission_car_;
  gameObject().SetActive(false);
}

// ----- collisions -----

void main_car_ai_script::PlayCollision(const engine::Ref<engine::AudioClip>& clip) {
  if (car_collision_audiosource) car_collision_audiosource->PlayOneShot(clip);
}

// Moves the effect to the first contact and turns its up axis along the surface normal, so it
// points away from what was hit. Without contacts it stays where it was and does not play.
void main_car_ai_script::MoveParticle(const engine::Collision& collision, bool play) {
  if (collision.contacts.empty()) return;
  const engine::ContactPoint& contact = collision.contacts.front();
  point_hit = contact.point;
  pos = contact.point;
  rot = engine::Quaternion::FromToRotation(engine::Vector3::up(), contact.normal);
  if (collision_particle) collision_particle->transform().SetPositionAndRotation(pos, rot);
  if (play && particle_for_collision) particle_for_collision->Play();
}

void main_car_ai_script::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider) return;
  engine::Collider& hit = *collision.collider;
  engine::GameObject& other = hit.gameObject();
  const std::string& tag = other.tag();
  if (check_player) {
    if (IsCarTag(tag)) {
      // The car that was struck pays, not this one; the test against `this` keeps a contact with
      // one of the car's own colliders from costing it health.
      if (main_car_ai_script* car = CarOf(hit); car && car != this)
        car->Car_health -= kPlayerDrivenCarHit;
      MoveParticle(collision, true);
      PlayCollision(car_collide_sound);
    }
    if (tag == "dynamic_obj_player") {
      // Scenery of this kind gets its body only when the player first hits it; the check keeps a
      // second hit from adding another.
      if (!other.GetComponent<engine::Rigidbody>()) other.AddComponent<engine::Rigidbody>();
    } else if (tag == "Buildings") {
      Car_health -= kBuildingHit;
      PlayCollision(human_collide_sound);
      if (particle_for_collision) particle_for_collision->Play();
    } else if (tag == "props") {
      // The prop is taken out of its group before its body is released, so it no longer moves with
      // its former parent.
      other.transform().SetParent(nullptr);
      if (engine::Rigidbody* body = hit.attachedRigidbody()) body->isKinematic = false;
      if (particle_for_collision) particle_for_collision->Play();
      PlayCollision(car_collide_sound);
    }
    // The traffic rules below must not run as well, or a struck car would lose 5 and then 10.
    return;
  }
  if (IsCarTag(tag)) {
    if (main_car_ai_script* car = CarOf(hit); car && car != this) car->Car_health -= kTrafficCarHit;
    MoveParticle(collision, false);
    PlayCollision(car_collide_sound);
  } else if (tag == "Buildings") {
    Car_health -= kBuildingHit;
    PlayCollision(human_collide_sound);
  } else if (tag == "player_football") {
    // The ball's own speed before the contact: the relative velocity plus this car's.
    const engine::Vector3 mine = car_rigidbody ? car_rigidbody->velocity() : engine::Vector3();
    if ((collision.relativeVelocity + mine).magnitude() > kBallFastSpeed) {
      Car_health -= kBallHit;
      PlayCollision(human_collide_sound);
      AI_Manager::Report_crime();
    }
  }
}
