#pragma once
// The scene's wiring of a side job:
// - `JobRound` sits on the root of a job's group of objects. The group is switched on when the
//   player accepts the job (the job car's instruction panel, or a `JobOffer`) and the round runs
//   until the group goes off again: the player left the job car (its exit switches the group
//   off), the job was cancelled on its timer, or it paid (the round switches its group off on
//   the next frame). Ending frees the player (`MN`) and stops the job's timer. A paid run is
//   booked as completed at once (at the pay, when it comes after the group went off), so that a
//   scene left straight away still counts it; a few seconds later an unpaid run is booked as
//   failed, the job's panels are hidden and the job car is put back at its stand. Each run
//   restores the group's objects as the scene made them and switches on the next of its
//   variants (a job's alternative routes, fires or sites), in turn.
// - `JobOffer` is the trigger that starts a job without a car: the player walking in while `MN`
//   is set is asked (its panel); accepting clears `MN`, switches the job's group on and the
//   offer off until the round ends.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

class main_car_ai_script;

class JobRound : public engine::Behaviour {
  BOROUGH_TYPE(JobRound, engine::Behaviour)
 public:
  static constexpr float kSettleDelay = 8.0f;  // seconds: longer than any job's pay takes

  std::string kind;  // the job's name in reports: "taxi", "ambulance", "fire", ...
  std::vector<engine::Ref<engine::GameObject>> variants;
  engine::Ref<engine::GameObject> timer;  // off when the round ends
  int32_t time = 0;  // seconds the round starts `timer` with; 0 leaves the clock to the job
  std::vector<engine::Ref<engine::GameObject>> panels;  // off once the round is settled
  engine::Ref<engine::GameObject> offer;                // on again once the round is settled
  engine::Ref<main_car_ai_script> car;                  // back at its stand after the round
  float carReturn = 12.0f;                              // seconds after the round ends

  // Counted since the scene started.
  int32_t started = 0, completed = 0, failed = 0;
  int32_t pay = 0;       // dollars
  int32_t variant = -1;  // the variant of the current or last run
  bool running = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void Settle();
  void ReturnCar();
  // A job of this round paid `amount`.
  void Paid(int32_t amount);
  // No run under way or still to be booked.
  bool settled() const { return settled_ && !running; }

  static void Describe(engine::TypeInfo<JobRound>& t);

 private:
  std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> made_;  // the scene's states
  bool paid_ = false;
  bool settled_ = true;
  bool booked_ = true;
  void Book();
  engine::Vector3 stand_position_;
  engine::Quaternion stand_rotation_;
};

class JobOffer : public engine::Behaviour {
  BOROUGH_TYPE(JobOffer, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> job;
  // Asked while the player stands in the offer and is free; its button calls Accept. Without
  // one, walking in accepts.
  engine::Ref<engine::GameObject> panel;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Accept();

  static void Describe(engine::TypeInfo<JobOffer>& t);
};
