#include "app/run_tally.h"

#include <algorithm>
#include "app/autopilot.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_tps_controller.h"
#include "game/player/visible_invisible_object_script.h"

namespace app {

namespace {
constexpr float kBlowReach = 4.0f;  // a person losing health farther off was not hit by fists

// Where the shot just fired went: 1 a person, 2 a gallery target, 0 anything else.
int ShotLanded(engine::World& world, const Player_Tps_Controller& p) {
  if (!p.main_cam || !p.crosshair) return 0;
  const engine::Vector3 from = p.main_cam->transform().position();
  const engine::Vector3 dir = p.crosshair->transform().position() - from;
  if (dir.sqrMagnitude() <= 0.0f) return 0;
  auto hit = engine::Physics::Raycast(world, from, dir, static_cast<float>(p.range_selected),
                                      p.layer_to_shoot);
  if (!hit) return 0;
  const engine::GameObject& go = hit->collider->gameObject();
  if (go.tag().find(p.must_have_enemy) != std::string::npos) return 1;
  return Autopilot::IsGalleryTarget(go) ? 2 : 0;
}
}  // namespace

void RunTally::AfterFrame(engine::World& world) {
  if (world_ != &world) {
    Detach();
    world_ = &world;
    world.AddObserver(this);
    for (engine::GameObject* go : world.AllObjects()) Watch(*go);
  }
  CountTicTacToe();
  Player_Tps_Controller* p = Player_Tps_Controller::tps_controller.get();
  if (!p) return;
  if (owned_.size() != p->guns.size()) owned_.assign(p->guns.size(), true);
  for (size_t i = 0; i < p->guns.size(); ++i) {
    const bool owned = p->guns[i].equipped_gun_bool;
    if (started_ && owned && !owned_[i]) ++tally_.purchases;
    owned_[i] = owned;
  }

  // A shot both sounds and empties a round; a magazine cut short by re-equipping only does the
  // latter, and a sound alone may be another gun's on the street.
  int64_t sounded = 0;
  if (auto* audio = world.FindService<engine::AudioService>()) {
    std::string fire = p->fire_sound_selected ? p->fire_sound_selected->name() : "";
    if (fire.starts_with("clip:")) fire.erase(0, 5);
    const std::string me = p->gameObject().path();
    audio->PlaysSince(sounds_seen_, [&](const engine::PlayRecord& r) {
      if (!fire.empty() && r.clip == fire && r.source.starts_with(me)) ++sounded;
    });
  }
  int64_t fired = 0;
  if (started_ && p->gun_name_selected == gun_ && p->bullets_in_clip < clip_)
    fired = std::min<int64_t>(clip_ - p->bullets_in_clip, sounded);
  gun_ = p->gun_name_selected;
  clip_ = p->bullets_in_clip;
  tally_.shots += fired;
  if (fired > 0) {
    // The line as the frame began, for a target that drops out of the way once hit.
    const int landed = aimed_ ? aimed_ : ShotLanded(world, *p);
    if (landed == 1) tally_.person_hits += fired;
    if (landed == 2) tally_.target_hits += fired;
  }

  const engine::Vector3 me = p->transform().position();
  for (const auto& [id, ref] : healths_) {
    Generic_Health_System* h = ref.get();
    if (!h || !h->gameObject().activeInHierarchy()) continue;
    engine::GameObject& go = h->gameObject();
    auto* ragdoll = go.GetComponent<RagdollHelper>();
    const Person now{h->health, ragdoll && ragdoll->ragdolled()};
    auto [it, fresh] = people_.try_emplace(go.id(), now);
    if (!fresh && started_) {
      const Person& was = it->second;
      if (now.health < was.health && fired == 0 &&
          (go.transform().position() - me).magnitude() <= kBlowReach)
        ++tally_.melee_hits;
      if (was.health > 0 && now.health <= 0) ++tally_.kills;
      if (!was.ragdolled && now.ragdolled) ++tally_.ragdolls;
    }
    it->second = now;
  }
  CountProps();
  aimed_ = p->gun_name_selected.empty() ? 0 : ShotLanded(world, *p);
  started_ = true;
  CountQuiz();
}

void RunTally::CountQuiz() {
  // A controller gone with its scene keeps what it counted; a new one counts on from there.
  if (!quiz_) quiz_before_ = tally_;
  const Vennick::VNKGameController* q = quiz_.get();
  if (!q) return;
  tally_.quiz_rounds = quiz_before_.quiz_rounds + q->roundsStarted();
  tally_.quiz_right = quiz_before_.quiz_right + q->answersRight();
  tally_.quiz_wrong = quiz_before_.quiz_wrong + q->answersWrong();
  tally_.quiz_pay = quiz_before_.quiz_pay + q->paid();
}

// A result on the tic-tac-toe panel is a game over; the panel clears it a few seconds later, and
// the autopilot starts no game while one still shows, so each result appears on its own.
void RunTally::CountTicTacToe() {
  const TicTacToeSettings* s = tictactoe_.get();
  const std::string now = s && s->gameOverText ? s->gameOverText->text : std::string();
  if (started_ && now != tictactoe_result_ && !now.empty()) {
    TicTacToeTally& t = tally_.tictactoe;
    if (now == "DRAW" || now == "PLAYER 1 WINS" || now == "PLAYER 2 WINS") ++t.games;
    if (now == "DRAW") ++t.draws;
    if (now == "PLAYER 1 WINS") ++t.wins;
    if (now == "PLAYER 2 WINS") ++t.losses;
  }
  tictactoe_result_ = now;
}

void RunTally::CountProps() {
  std::erase_if(zones_, [this](const engine::Ref<visible_invisible_object_script>& ref) {
    const visible_invisible_object_script* zone = ref.get();
    if (!zone) return true;
    if (zone->all_child.empty()) return false;  // not started yet
    for (const engine::Ref<engine::Rigidbody>& body : zone->all_childs_rigid)
      if (body) props_.emplace_back(body, body->isKinematic);
    return true;
  });
  for (auto& [ref, stood] : props_) {
    const engine::Rigidbody* body = ref.get();
    if (!body) continue;
    if (stood && !body->isKinematic) ++tally_.props_knocked;
    if (!stood && body->isKinematic) ++tally_.props_restored;
    stood = body->isKinematic;
  }
}

void RunTally::Detach() {
  if (world_) world_->RemoveObserver(this);
  world_ = nullptr;
  healths_.clear();
  zones_.clear();
  props_.clear();
  zones_seen_.clear();
}

void RunTally::Watch(const engine::GameObject& go) {
  if (!quiz_)
    if (auto* q = go.GetComponent<Vennick::VNKGameController>()) quiz_ = q;
  if (!tictactoe_)
    if (auto* t = go.GetComponent<TicTacToeSettings>()) tictactoe_ = t;
  if (auto* z = go.GetComponent<visible_invisible_object_script>())
    if (zones_seen_.insert(go.id()).second) zones_.emplace_back(z);
  if (!Autopilot::IsPerson(go)) return;
  if (auto* h = go.GetComponent<Generic_Health_System>()) healths_[go.id()] = h;
}

void RunTally::ObjectCreated(const engine::GameObject& go) {
  Watch(go);
}

void RunTally::ObjectDestroyed(const engine::GameObject& go) {
  healths_.erase(go.id());
  people_.erase(go.id());
}

void RunTally::ComponentAdded(const engine::Component& c) {
  if (dynamic_cast<const Generic_Health_System*>(&c) ||
      dynamic_cast<const Vennick::VNKGameController*>(&c) ||
      dynamic_cast<const TicTacToeSettings*>(&c) ||
      dynamic_cast<const visible_invisible_object_script*>(&c))
    Watch(c.gameObject());
}

}  // namespace app
