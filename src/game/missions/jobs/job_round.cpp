/*
 * Takes a job from acceptance to settlement. JobOffer clears `MN` and activates the group; its
 * JobRound then restores the recorded objects, picks a variant and starts the clock. A pay
 * reported through Paid makes Update switch the group off, and OnDisable frees the player and
 * schedules Settle and ReturnCar. The flags `running`, `paid_`, `booked_` and `settled_` carry a
 * run through these steps, with `booked_` keeping it from being counted twice.
 */
#include "game/missions/jobs/job_round.h"

#include "engine/physics/rigidbody.h"
#include "game/missions/jobs/job_pay.h"
#include "game/missions/mission_timers.h"
#include "game/progress/save_playerpref.h"
#include "game/traffic/main_car_ai_script.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets.h"

BOROUGH_REGISTER(JobRound);
BOROUGH_REGISTER(JobOffer);

using widgets::Show;

namespace {
// Walks all descendants, parents before their children, and notes each one's own active flag. The
// root is left out, so restoring the list never toggles the group itself.
void Record(engine::Transform& t,
            std::vector<std::pair<engine::Ref<engine::GameObject>, bool>>& out) {
  for (engine::Transform* child : t.children()) {
    out.emplace_back(&child->gameObject(), child->gameObject().activeSelf());
    Record(*child, out);
  }
}
}  // namespace

void JobRound::Describe(engine::TypeInfo<JobRound>& t) {
  t.field("kind", &JobRound::kind)
      .field("variants", &JobRound::variants)
      .field("timer", &JobRound::timer)
      .field("time", &JobRound::time)
      .field("panels", &JobRound::panels)
      .field("offer", &JobRound::offer)
      .field("car", &JobRound::car)
      .field("carReturn", &JobRound::carReturn)
      .field("started", &JobRound::started, engine::Transient)
      .field("completed", &JobRound::completed, engine::Transient)
      .field("failed", &JobRound::failed, engine::Transient)
      .field("pay", &JobRound::pay, engine::Transient)
      .field("variant", &JobRound::variant, engine::Transient)
      .field("running", &JobRound::running, engine::Transient)
      .op("Settle", &JobRound::Settle)
      .op("ReturnCar", &JobRound::ReturnCar);
}

// The states and the car's pose are taken here because later runs change both; they are what each
// new run and ReturnCar go back to.
void JobRound::Awake() {
  Record(transform(), made_);
  if (main_car_ai_script* c = car.get()) {
    stand_position_ = c->transform().position();
    stand_rotation_ = c->transform().rotation();
  }
}

void JobRound::OnEnable() {
  // A round settling still books its own result before this one starts.
  if (!settled_) Settle();
  for (auto& [go, on] : made_)
    if (go) go->SetActive(on);
  if (!variants.empty()) {
    // Has to follow the restore above, which would overwrite the choice. Starting from -1, three
    // variants run 0, 1, 2, 0, and just the chosen one is shown.
    variant = (variant + 1) % static_cast<int32_t>(variants.size());
    for (size_t i = 0; i < variants.size(); ++i)
      Show(variants[i], static_cast<int32_t>(i) == variant);
  }
  if (time > 0 && timer) {
    timer->SetActive(true);
    if (auto* clock = timer->GetComponent<MissionClock>()) clock->time = static_cast<float>(time);
  }
  // A job car kept off until its job is accepted comes out at its stand.
  if (main_car_ai_script* c = car.get(); c && !c->gameObject().activeSelf()) ReturnCar();
  ++started;
  // The flags are reset only after the previous run was settled at the top, since Book reads
  // `paid_` to choose its counter.
  running = true;
  paid_ = false;
  settled_ = false;
  booked_ = false;
}

// A job that paid is over: its group goes off on the next frame (the pay may come from a delayed
// call after the group is already off).
void JobRound::Update() {
  if (running && paid_) gameObject().SetActive(false);
}

void JobRound::OnDisable() {
  // Without a run under way there is nothing to end, so no player is freed and no settlement
  // scheduled.
  if (!running) return;
  running = false;
  UI_Manager::MN = true;
  Show(timer, false);
  // A paid run is complete at once: the player may leave the scene before the settle delay ends.
  if (paid_) Book();
  Invoke("Settle", kSettleDelay);
  Invoke("ReturnCar", carReturn);
}

void JobRound::Settle() {
  if (settled_) return;
  settled_ = true;
  Book();
  for (const auto& p : panels) Show(p, false);
  // When OnEnable settles the previous run the group is already active again, so the offer stays
  // hidden.
  if (!gameObject().activeSelf()) Show(offer, true);
}

void JobRound::Book() {
  if (booked_) return;
  booked_ = true;
  // The conditional yields the counter itself, so the increment lands on `completed` for a paid
  // run and on `failed` otherwise.
  ++(paid_ ? completed : failed);
}

void JobRound::Paid(int32_t amount) {
  pay = Save_Playerpref::Saturating_add(pay, amount);
  paid_ = true;
  if (!running && !settled_) Book();  // the pay came after the group went off
}

void JobRound::ReturnCar() {
  main_car_ai_script* c = car.get();
  // The car stays where it is while the player drives it or is still parented to it, and also when
  // `explode_once` is false.
  if (!c || c->check_player || side_jobs::PlayerInside(c->gameObject()) || !c->explode_once) return;
  // An inactive car passes this test even during a run, which is how OnEnable brings it out.
  if (running && c->gameObject().activeSelf()) return;  // in use
  c->transform().SetPositionAndRotation(stand_position_, stand_rotation_);
  // Zeroing both velocities keeps the car from leaving its stand with the motion it had when it
  // was left.
  if (auto* body = c->GetComponent<engine::Rigidbody>()) {
    body->set_position(stand_position_);
    body->set_rotation(stand_rotation_);
    body->set_velocity(engine::Vector3::zero());
    body->set_angularVelocity(engine::Vector3::zero());
  }
  c->gameObject().SetActive(true);
}

void JobOffer::Describe(engine::TypeInfo<JobOffer>& t) {
  t.field("job", &JobOffer::job, engine::Required)
      .field("panel", &JobOffer::panel)
      .op("Accept", &JobOffer::Accept);
}

void JobOffer::OnTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !other.CompareTag(side_jobs::kPlayerTag) || !UI_Manager::MN) return;
  if (panel)
    Show(panel, true);
  else
    Accept();
}

void JobOffer::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(side_jobs::kPlayerTag)) Show(panel, false);
}

void JobOffer::Accept() {
  // `MN` is tested again because it may have changed between the panel opening and its button
  // being pressed.
  if (!UI_Manager::MN || !gameObject().activeInHierarchy()) return;
  UI_Manager::MN = false;
  Show(panel, false);
  gameObject().SetActive(false);
  Show(job, true);
}
