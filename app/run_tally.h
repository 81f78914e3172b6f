#pragma once
// What a run did, counted from the game's state after every frame, without the game's help:
// guns bought (a record turning owned), bullets used (the magazine in hand going down as the
// gun in hand sounds), where
// each shot went (the game's own line, camera through crosshair, cast again), blows that cost a
// person health while no shot was fired, people killed and people fallen as ragdolls; the
// prop zones' props knocked loose and put back; and tic-tac-toe games, each seen as a result
// appearing on the screen's panel.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/health/generic_health_system.h"
#include "game/minigames/quiz/vnk_game_controller.h"
#include "game/minigames/tictactoe/tictactoe_settings.h"
#include "game/player/visible_invisible_object_script.h"

namespace app {

// Tic-tac-toe games ended, by their result from player 1's ("X") side: the side the autopilot
// plays against the computer.
struct TicTacToeTally {
  int64_t games = 0;
  int64_t wins = 0;
  int64_t draws = 0;
  int64_t losses = 0;
};

struct Tally {
  int64_t purchases = 0;
  int64_t shots = 0;
  int64_t person_hits = 0;
  int64_t target_hits = 0;
  int64_t melee_hits = 0;
  int64_t kills = 0;
  int64_t ragdolls = 0;
  // The quiz: rounds started, answers right and wrong, and the dollars its answers paid (less
  // those they took).
  int64_t quiz_rounds = 0;
  int64_t quiz_right = 0;
  int64_t quiz_wrong = 0;
  int64_t quiz_pay = 0;
  TicTacToeTally tictactoe;
  int64_t props_knocked = 0;   // zone props knocked loose (turned from kinematic to dynamic)
  int64_t props_restored = 0;  // zone props put back in place (kinematic again)
};

// The people it watches come from the World's events (objects created and destroyed, components
// added), after one look at what is there when it starts, so a frame costs what the people cost.
class RunTally final : public engine::WorldObserver {
 public:
  RunTally() = default;
  RunTally(const RunTally&) = delete;
  RunTally& operator=(const RunTally&) = delete;
  ~RunTally() override { Detach(); }
  void AfterFrame(engine::World& world);
  // Stops watching the World; call it before the World goes.
  void Detach();
  const Tally& tally() const { return tally_; }

  void ObjectCreated(const engine::GameObject& go) override;
  void ObjectDestroyed(const engine::GameObject& go) override;
  void ComponentAdded(const engine::Component& c) override;

 private:
  struct Person {
    int32_t health = 0;
    bool ragdolled = false;
  };
  void CountQuiz();
  void CountTicTacToe();

  Tally tally_;
  engine::Ref<Vennick::VNKGameController> quiz_;
  Tally quiz_before_;  // what quiz controllers gone since counted
  bool started_ = false;
  std::vector<bool> owned_;
  std::string gun_;
  int32_t clip_ = 0;
  void Watch(const engine::GameObject& go);
  void CountProps();
  engine::World* world_ = nullptr;
  uint64_t sounds_seen_ = 0;
  int aimed_ = 0;  // where a shot would have gone at the end of the last frame
  std::map<engine::ObjectId, Person> people_;
  std::map<engine::ObjectId, engine::Ref<Generic_Health_System>> healths_;  // by creation
  // Zones whose props are not read yet (a zone records them at its start-up), and each zone
  // prop's body with whether it stood (kinematic) after the last frame.
  std::vector<engine::Ref<visible_invisible_object_script>> zones_;
  std::vector<std::pair<engine::Ref<engine::Rigidbody>, bool>> props_;
  std::set<engine::ObjectId> zones_seen_;  // a zone is met by its object and by its component
  engine::Ref<TicTacToeSettings> tictactoe_;
  std::string tictactoe_result_;  // the result shown at the end of the last frame
};

}  // namespace app
