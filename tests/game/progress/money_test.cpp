/*
 * Checks how money reaches the stored balance and how pickups and the guide line behave. Each test
 * loads a small scene from JSON, steps the world so that its components start, then calls the
 * trigger handlers directly instead of moving bodies into each other. The balance under
 * progress_keys::score is the state they share: the manager's start bonus and the cash points both
 * add to it, and the money text shows it. The later tests follow objects that remove themselves,
 * and a line that is planned again at intervals.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"
#include "game/progress/cash_manager.h"
#include "game/progress/collectable.h"
#include "game/progress/money_spawned_for_player.h"
#include "game/progress/progress_keys.h"
#include "support/progress_fixture.h"

namespace {

using engine::Value;
constexpr float kFrame = 1.0f / 60;

class Money : public game_test::ProgressFixture {
 protected:
  // Takes the objects without their enclosing brackets. It steps no frame, so nothing has been
  // stepped yet when it returns and each test decides how much time passes.
  void Load(const std::string& objects) {
    const std::string doc = R"({"name": "money", "objects": [)" + objects + "]}";
    engine::Status s = world_.scenes().LoadFromJson(Value::parse(doc), "money.json");
    ASSERT_TRUE(s) << s.message;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest whole frame. 14.9 s is 894 frames, and a product a hair below
  // that would otherwise be cut to 893.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // The object and its collider must be in the loaded scene, since neither pointer is checked.
  engine::Collider& ColliderOf(const char* name) {
    return *world_.FindAnyNamed(name)->GetComponent<engine::Collider>();
  }
  std::string TextOf(const char* name) {
    return world_.FindAnyNamed(name)->GetComponent<engine::Text>()->text;
  }
};

const char* kCashScene = R"(
  {"name": "Text", "components": [{"type": "Text"}]},
  {"name": "Manager", "components": [{"type": "Cash_Manager", "score_text": "/Text#Text"}]},
  {"name": "Walker", "tag": "Player", "components": [{"type": "SphereCollider"}]},
  {"name": "Car", "tag": "AI_Cars", "components": [{"type": "SphereCollider"}]},
  {"name": "Point", "components": [{"type": "SphereCollider", "isTrigger": true},
                                   {"type": "Get_Money_from_missions", "money": 250}]})";

TEST_F(Money, EachStartOfASceneWithACashManagerCreditsItsBonus) {
  // A balance that isn't zero shows that the bonus is added, not written over it: 5 + 80000 =
  // 80005, and 160005 after the second start.
  progress_keys::score.Set(5);
  Load(kCashScene);
  Frames(1);
  EXPECT_EQ(progress_keys::score.Get(), 80005);
  EXPECT_EQ(TextOf("Text"), "$80005");
  EXPECT_EQ(Cash_Manager::cash.get(), world_.FindObjectOfType<Cash_Manager>());
  Load(kCashScene);  // the scene again: a second start, a second bonus
  Frames(1);
  EXPECT_EQ(progress_keys::score.Get(), 160005);
  EXPECT_EQ(Cash_Manager::cash.get(), world_.FindObjectOfType<Cash_Manager>())
      << "the first manager went with its scene";
}

TEST_F(Money, TheBonusStopsAtTheLargestBalance) {
  // Only 10 below the 32-bit limit, so a plain addition of the 80000 bonus would overflow.
  progress_keys::score.Set(std::numeric_limits<int32_t>::max() - 10);
  Load(kCashScene);
  Frames(1);
  EXPECT_EQ(progress_keys::score.Get(), std::numeric_limits<int32_t>::max());
}

TEST_F(Money, ACashPointPaysThePlayerOnceAndSwitchesOff) {
  Load(kCashScene);
  Frames(1);
  // Set after the first frame, when the bonus is already in, so that the balance from here on
  // holds the point's payment alone.
  progress_keys::score.Set(0);
  auto* point = world_.FindObjectOfType<Get_Money_from_missions>();
  point->OnTriggerEnter(ColliderOf("Car"));  // only the player takes it
  EXPECT_EQ(progress_keys::score.Get(), 0);
  EXPECT_TRUE(point->gameObject().activeSelf());
  // Two of the player's colliders report the same entry in one physics step.
  point->OnTriggerEnter(ColliderOf("Walker"));
  // The point is already switched off, but a direct call still reaches its handler. The component
  // itself has to refuse the second payment, or the balance would be 500.
  point->OnTriggerEnter(ColliderOf("Walker"));
  EXPECT_EQ(progress_keys::score.Get(), 250);
  EXPECT_EQ(TextOf("Text"), "$250");
  EXPECT_FALSE(point->gameObject().activeSelf());
}

TEST_F(Money, ACashPointWithoutACashManagerStillPays) {
  // With no manager there is neither a bonus nor a money text, so the 40 has to reach the store
  // without going through Cash_Manager::cash.
  Load(R"({"name": "Walker", "tag": "Player", "components": [{"type": "SphereCollider"}]},
          {"name": "Point", "components": [{"type": "Get_Money_from_missions", "money": 40}]})");
  Frames(1);
  world_.FindObjectOfType<Get_Money_from_missions>()->OnTriggerEnter(ColliderOf("Walker"));
  EXPECT_EQ(progress_keys::score.Get(), 40);
  EXPECT_FALSE(engine::Log::CapturedContains("NullReference"));
}

TEST_F(Money, ACashDropLastsFifteenSecondsFromEachEnable) {
  Load(R"({"name": "Drop", "tag": "Money", "components": [{"type": "money_spawned_for_player"}]})");
  // A Ref turns false once its object is destroyed, so it can still be asked after the drop has
  // gone; a plain pointer would dangle.
  engine::Ref<engine::GameObject> drop = world_.FindAnyNamed("Drop");
  Seconds(14.9f);
  EXPECT_TRUE(drop);
  Seconds(0.2f);
  EXPECT_FALSE(drop) << "gone 15 s after it appeared";
}

// A ground with a navigation mesh, the player and a goal 20 m away.
const char* kGuideScene = R"(
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [60, 1, 60]}, {"type": "NavMeshStatic"}]},
  {"name": "Walker", "position": [0, 0, -10]},
  {"name": "Goal", "position": [0, 0, 10], "components": [
    {"type": "SphereCollider", "isTrigger": true},
    {"type": "Collectable", "Spawner": "/Spawner#CollectableSpawner"}]},
  {"name": "Other", "position": [5, 0, 0], "components": [
    {"type": "SphereCollider", "isTrigger": true},
    {"type": "Collectable", "Spawner": "/Spawner#CollectableSpawner"}]},
  {"name": "Passer", "components": [{"type": "SphereCollider"}]},
  {"name": "Spawner", "components": [{"type": "LineRenderer"},
    {"type": "CollectableSpawner", "Player": "/Walker#Transform", "Path": "#LineRenderer",
     "nav": "/Goal"}]})";

TEST_F(Money, TheGuideLineLeadsFromThePlayerToTheGoalAndFollowsThePlayer) {
  Load(kGuideScene);
  Frames(2);
  auto* line = world_.FindObjectOfType<engine::LineRenderer>();
  ASSERT_GE(line->positionCount(), 2);
  // The line floats 1.25 above the ground. Its ends are compared within half a metre, since the
  // points come from a path over the navigation mesh and need not match exactly.
  const engine::Vector3 up(0.0f, 1.25f, 0.0f);
  EXPECT_LT((line->GetPosition(0) - (engine::Vector3(0, 0, -10) + up)).magnitude(), 0.5f);
  EXPECT_LT(
      (line->GetPosition(line->positionCount() - 1) - (engine::Vector3(0, 0, 10) + up)).magnitude(),
      0.5f);

  // The new place is about 12.8 m from the old start. Two frames later the line still begins near
  // the old one, and 0.3 s more is enough for a new plan to catch up.
  world_.FindAnyNamed("Walker")->transform().set_position({-8, 0, 0});
  Frames(2);
  EXPECT_GT((line->GetPosition(0) - (engine::Vector3(-8, 0, 0) + up)).magnitude(), 1.0f)
      << "not before the next plan";
  Seconds(0.3f);
  EXPECT_LT((line->GetPosition(0) - (engine::Vector3(-8, 0, 0) + up)).magnitude(), 0.5f);
}

TEST_F(Money, ACollectableGoesToAnyColliderOnceAndTheLineEndsWithItsGoal) {
  Load(kGuideScene);
  Frames(2);
  auto* line = world_.FindObjectOfType<engine::LineRenderer>();
  engine::Ref<engine::GameObject> other = world_.FindAnyNamed("Other");
  auto* item = other->GetComponent<Collectable>();
  const float yaw = other->transform().eulerAngles().y;
  Seconds(0.5f);
  EXPECT_NEAR(other->transform().eulerAngles().y - yaw, 10.0f, 0.5f) << "20 degrees a second";

  // Not only the player takes it; two reports in one step take it once.
  item->OnTriggerEnter(ColliderOf("Passer"));
  // The item has been taken but is still there until the next frame, so this call is valid and
  // must change nothing. After that frame item must not be used again.
  item->OnTriggerEnter(ColliderOf("Passer"));
  EXPECT_TRUE(item->taken());
  Frames(1);
  EXPECT_FALSE(other);
  EXPECT_GE(line->positionCount(), 2) << "the line restarts, still to the goal";

  // The spawner's nav names Goal, so taking Other left a line to draw. Once Goal is taken, the
  // next plan finds no target and empties the line.
  engine::Ref<engine::GameObject> goal = world_.FindAnyNamed("Goal");
  goal->GetComponent<Collectable>()->OnTriggerEnter(ColliderOf("Passer"));
  Frames(1);
  EXPECT_FALSE(goal);
  Seconds(0.3f);
  EXPECT_EQ(line->positionCount(), 0) << "no line to a goal that is gone";
}

}  // namespace
