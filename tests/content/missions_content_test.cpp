// The city's missions and bounties as the game ships them: every mission and encounter part is
// placed somewhere the player meets it, every place to reach is on the walkable mesh, and the
// bounty chain pays and moves on through panels a player can tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/missions/ambush_triggers.h"
#include "game/missions/arrival_triggers.h"
#include "game/missions/delegate_creator_mission_based.h"
#include "game/missions/delegate_subscriber_mission_based.h"
#include "game/missions/generic_dialogues.h"
#include "game/missions/mission_check.h"
#include "game/missions/mission_generic_system.h"
#include "game/missions/mission_guide.h"
#include "game/missions/mission_manager.h"
#include "game/population/encounter_triggers.h"
#include "game/population/kill_counters.h"
#include "platform/temp_folder.h"
#include "support/past_tutorial.h"
#include "support/world_options.h"

namespace {

using engine::GameObject;

// gtest builds a new fixture for each test, so every test here loads its own GamePlay scene and
// none sees what another changed in the world.
class MissionsContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before LoadScene so that the scene starts up in a world already past the tutorial.
    support::PastTheTutorial(world);
    engine::Status s = world.scenes().LoadScene("GamePlay");
    // A fatal failure in SetUp makes gtest skip the test body, so no test searches a scene that
    // did not load.
    ASSERT_TRUE(s.ok()) << s.message;
  }

  // Counts the components of type T in the loaded scene. Passing true takes in inactive objects
  // too, so a part that waits switched off still counts as placed.
  template <class T>
  size_t Placed() {
    return world.FindObjectsOfType<T>(true).size();
  }

  // Must stay declared before world: members are built in declaration order and world's
  // initializer reads progress.path(). Destruction runs the other way, so the world is gone before
  // its folder.
  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
};

TEST_F(MissionsContent, EveryMissionAndEncounterPartIsPlaced) {
  struct Row {
    const char* name;
    size_t placed;
  };
  const Row rows[] = {
      {"MissionManager", Placed<MissionManager>()},
      {"Mission_Guide_and_next_destination_On_mission_based",
       Placed<Mission_Guide_and_next_destination_On_mission_based>()},
      {"Delegate_Creator_mission_based", Placed<Delegate_Creator_mission_based>()},
      {"Delegate_Subscriber_mission_based", Placed<Delegate_Subscriber_mission_based>()},
      {"MissionCheck", Placed<MissionCheck>()},
      {"Trigger_Judge_player_mission_based", Placed<Trigger_Judge_player_mission_based>()},
      {"After_Dialogue_system", Placed<After_Dialogue_system>()},
      {"TriggerEnter", Placed<TriggerEnter>()},
      {"SimpleTrigger", Placed<SimpleTrigger>()},
      {"GateOpen", Placed<GateOpen>()},
      {"Enemy_group_switch", Placed<Enemy_group_switch>()},
      {"AllSameNearObjectFindOut", Placed<AllSameNearObjectFindOut>()},
      {"ActiveEnemies", Placed<ActiveEnemies>()},
      {"DetectPlayer", Placed<DetectPlayer>()},
      {"Jude_collider_active_enemies_gameobjects",
       Placed<Jude_collider_active_enemies_gameobjects>()},
      {"EnemyCount", Placed<EnemyCount>()},
      {"CopCount", Placed<CopCount>()},
      {"EnemyDCount", Placed<EnemyDCount>()},
      {"EnemyHandlerScript", Placed<EnemyHandlerScript>()},
  };
  // EXPECT rather than ASSERT, so one run names every part that is missing instead of stopping at
  // the first.
  for (const Row& r : rows) EXPECT_GT(r.placed, 0u) << r.name;
}

TEST_F(MissionsContent, EveryPlaceToReachIsOnTheWalkableMesh) {
  // The stages carry the guide's markers; the encounters are told by their trigger boxes.
  std::vector<engine::Component*> places;
  for (const char* root : {"Missions", "Bounties"}) {
    GameObject* top = world.Find(root);
    ASSERT_NE(top, nullptr) << root;
    // The size before each root is kept so that each must add at least one marker of its own.
    // Without it, markers found under Missions would hide a Bounties root that has none.
    const size_t before = places.size();
    for (auto* m : top->GetComponentsInChildren<engine::MinimapMarker>(true)) places.push_back(m);
    EXPECT_GT(places.size(), before) << root;
  }
  GameObject* encounters = world.Find("Encounters");
  ASSERT_NE(encounters, nullptr);
  for (auto* box : encounters->GetComponentsInChildren<engine::BoxCollider>(true))
    if (box->isTrigger) places.push_back(box);
  for (engine::Component* c : places) {
    const engine::Vector3 at = c->transform().position();
    // Tests the object's own transform position, not the centre of its box. The last argument is
    // how far the mesh may lie from that point: a place 1 unit off passes, one 2 units off fails.
    EXPECT_TRUE(engine::NavMesh::SamplePosition(world, at, 1.5f).has_value())
        << c->gameObject().name() << " at " << at.x << ", " << at.z;
  }
}

// A counter's reward panel is a guide; its Continue opens the next bounty, except the last one's,
// since the chain has no step past its last.
TEST_F(MissionsContent, EachBountyPaysOnAGuideWhoseContinueMovesTheChainOn) {
  auto* chain = world.FindObjectOfType<MissionManager>(true);
  ASSERT_NE(chain, nullptr);
  // Two missions are the fewest that exercise both outcomes below, a panel that moves the chain on
  // and a last one that does not.
  ASSERT_GE(chain->Missions.size(), 2u);
  for (size_t k = 0; k < chain->Missions.size(); ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(chain->Missions[k]);
    std::vector<KillReward*> payers = chain->Missions[k]->GetComponentsInChildren<KillReward>(true);
    ASSERT_FALSE(payers.empty());
    for (KillReward* payer : payers) {
      ASSERT_TRUE(payer->GetMoney);
      EXPECT_NE(payer->GetMoney->GetComponent<Mission_Guide_panel>(), nullptr);
      // Summed over every button in the panel, inactive ones included, so two buttons that both
      // advance the chain fail just as a missing one does.
      int moves = 0;
      for (engine::Button* b : payer->GetMoney->GetComponentsInChildren<engine::Button>(true))
        for (const engine::UIBinding& binding : b->onClick.bindings)
          if (binding.op == "MissionActivate") ++moves;
      // With three missions, k = 0 and k = 1 expect one binding and k = 2 expects none.
      EXPECT_EQ(moves, k + 1 < chain->Missions.size() ? 1 : 0);
    }
  }
}

}  // namespace
