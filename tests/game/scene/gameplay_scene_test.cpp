// The city scene as the game ships it: loaded through the engine's loader, then checked for what
// the player's code takes for granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/player/player_tps_controller.h"
#include "game/weapons/guns.h"
#include "game/world_options.h"
#include "platform/temp_folder.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Loads the GamePlay scene into a new world before each fixture test and finds the player by tag
// and its controller by type; if either is absent, the test body does not run. The tests then read
// what was loaded: bounds and layers for the city, references for camera, HUD and guns, the bone
// tree for the ragdoll, the navigation mesh for roof and street. SetUp takes no step, so a test
// that depends on start-up code steps the world itself. The last test uses no scene and runs the
// city generator in check mode.
class GamePlayScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Capture is on before the load, so messages logged while the scene is wired up can still be
    // searched by a test.
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    engine::Status s = world.scenes().LoadScene("GamePlay");
    // A fatal failure in SetUp skips the test body, which is why the tests use `player` and
    // `controller` without checking them again.
    ASSERT_TRUE(s.ok) << s.message;
    player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    controller = player->GetComponent<Player_Tps_Controller>();
    ASSERT_NE(controller, nullptr);
  }
  void TearDown() override { engine::Log::Reset(); }

  std::vector<GameObject*> Buildings() { return world.FindGameObjectsWithTag("Buildings"); }

  // Declared before `world`, whose initialiser needs the path. Members are destroyed in reverse
  // order, so the folder also outlives the world.
  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
  GameObject* player = nullptr;
  Player_Tps_Controller* controller = nullptr;
};

TEST_F(GamePlayScene, CityIsAStreetGridOfBuildingsOverFourHundredMetres) {
  auto buildings = Buildings();
  ASSERT_GE(buildings.size(), 100u);
  // Starts from a real building's box, so the union holds buildings and nothing else. Meeting the
  // same building again in the loop leaves it unchanged.
  engine::Bounds city = buildings.front()->GetComponent<engine::BoxCollider>()->bounds();
  int low = 0;
  std::set<float> columns, rows;
  for (GameObject* b : buildings) {
    EXPECT_EQ(b->layer(), engine::LayerMask::NameToLayer("Buildings")) << b->path();
    auto* box = b->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << b->path();
    engine::Bounds bb = box->bounds();
    city.Encapsulate(bb);
    // Compares the height of the box itself, not how high its top is above the street.
    if (bb.size().y <= 4.0f) ++low;
  }
  EXPECT_GE(city.size().x, 380.0f);
  EXPECT_GE(city.size().z, 380.0f);
  EXPECT_GE(low, 5) << "some roofs must be low enough to climb";

  // Blocks: one raised sidewalk slab each, on a grid of at least 6 by 6.
  GameObject* sidewalks = world.FindAnyNamed("Sidewalks");
  ASSERT_NE(sidewalks, nullptr);
  // The sets keep distinct exact floats: slabs in one column must share the very same x, or they
  // count as two columns. Only the distinct values are counted, so 36 slabs on a full 6 by 6 grid
  // give 6 and 6.
  for (int i = 0; i < sidewalks->transform().childCount(); ++i) {
    Vector3 p = sidewalks->transform().GetChild(i)->position();
    columns.insert(p.x);
    rows.insert(p.z);
  }
  EXPECT_GE(columns.size(), 6u);
  EXPECT_GE(rows.size(), 6u);
  GameObject* ground = world.FindAnyNamed("Ground");
  ASSERT_NE(ground, nullptr);
  engine::Bounds g = ground->GetComponent<engine::BoxCollider>()->bounds();
  EXPECT_GE(g.size().x, 400.0f);
  EXPECT_GE(g.size().z, 400.0f);
}

TEST_F(GamePlayScene, PlayerStartsOnTheGroundInAStreetAndStaysThere) {
  // The static instance must be the controller found on the tagged player, since other code can
  // reach it without going through the scene.
  EXPECT_EQ(Player_Tps_Controller::tps_controller.get(), controller);
  Vector3 start = player->transform().position();
  for (GameObject* b : Buildings()) {
    engine::Bounds box = b->GetComponent<engine::BoxCollider>()->bounds();
    // Adding 2 to the full size moves each face out by 1 m, so testing the single point 0.9 m
    // above the feet stands in for the whole capsule.
    engine::Bounds bb(box.center, box.size() + Vector3(2, 2, 2));  // the capsule and a margin
    EXPECT_FALSE(bb.Contains(start + Vector3(0, 0.9f, 0))) << "inside " << b->path();
  }
  // The ray starts 1 m above the spawn point and is 2 m long, so it ends 1 m below it. Starting
  // higher keeps the origin out of the slab, and the mask means that only a Ground layer surface
  // counts.
  auto below = engine::Physics::Raycast(world, start + Vector3(0, 1, 0), Vector3(0, -1, 0), 2.0f,
                                        engine::LayerMask::GetMask({"Ground"}));
  ASSERT_TRUE(below.has_value()) << "nothing to stand on under the spawn point";
  EXPECT_NEAR(below->point.y, start.y, 0.1f);

  // 120 steps of 1/60 s are two seconds, time enough for a fall or a push out of a collider to
  // show.
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
  Vector3 now = player->transform().position();
  EXPECT_NEAR(now.y, start.y, 0.3f) << "fell through or was pushed off the sidewalk";
  // Height is zeroed on both sides because it has its own tolerance above; this one measures drift
  // along the ground.
  EXPECT_LT((Vector3(now.x, 0, now.z) - Vector3(start.x, 0, start.z)).magnitude(), 0.5f);
}

TEST_F(GamePlayScene, CameraRigAndHudAreWiredToTheController) {
  engine::Camera* cam = engine::Camera::main(world);
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject().tag(), "MainCamera");
  EXPECT_EQ(controller->main_cam.get(), cam);
  ASSERT_TRUE(controller->camera_pivot);
  EXPECT_EQ(cam->transform().parent(), &controller->camera_pivot->transform());
  ASSERT_TRUE(controller->crosshair);

  // The list holds the addresses of the fields, so `*text` asks whether the reference is set, not
  // whether the label has any words in it.
  for (auto* text :
       {&controller->total_score_gameplay, &controller->total_score_market,
        &controller->total_score_Quiz, &controller->Total_gems, &controller->total_health_text_show,
        &controller->total_stamina_text_show, &controller->show_price_btn_health_text,
        &controller->show_price_btn_stamina_text})
    EXPECT_TRUE(*text);
  EXPECT_TRUE(controller->player_health_bar);
  EXPECT_TRUE(controller->player_stamina_bar);
  for (auto* panel :
       {&controller->lose_panel, &controller->health_reward_panel,
        &controller->stamina_reward_panel, &controller->instant_action_gun_combo_panel,
        &controller->car_drive_btn, &controller->kick_btn, &controller->drive_car_ui})
    EXPECT_TRUE(*panel);
  EXPECT_GE(controller->money_informer_text.size(), 2u);
  // Searches what has been logged since SetUp cleared the capture, which includes the scene load.
  EXPECT_FALSE(engine::Log::CapturedContains("has no operation"))
      << "a button is bound to an operation nobody has";
}

TEST_F(GamePlayScene, StartUpShowsTheSceneHealthStaminaAndMoney) {
  // The labels are compared after one frame, so the controller's start-up has had its chance to
  // fill them in.
  world.Step(1.0f / 60);
  EXPECT_EQ(controller->default_saved_health, 100);
  EXPECT_EQ(controller->default_saved_stamina, 100);
  EXPECT_EQ(controller->total_health_text_show->text, "100%");
  EXPECT_EQ(controller->total_stamina_text_show->text, "100%");
  EXPECT_EQ(controller->total_score_gameplay->text, "$0");
}

TEST_F(GamePlayScene, GunsAreNamedKindsThatDifferAndAFirstPistolIsAffordable) {
  const auto& guns = controller->guns;
  ASSERT_GE(guns.size(), 6u);
  std::set<std::string> names;
  std::set<int32_t> damages, ranges, clips, prices;
  // Stays -1 if no gun is called Pistol. That value would pass the price limit below, so the check
  // for the required names is what catches a missing pistol.
  int32_t pistol_price = -1;
  for (const Guns& g : guns) {
    ASSERT_TRUE(g.Gun);
    std::string name = g.name();
    bool kind = false;
    // The name must equal one of the enum's names exactly; one match is enough to set `kind`.
    for (const auto& item : engine::EnumNames<Enum_Guns>::items) kind |= name == item.second;
    EXPECT_TRUE(kind) << name << " is not a gun kind";
    names.insert(name);
    damages.insert(g.damage);
    ranges.insert(g.gun_Range);
    clips.insert(g.clip_size);
    prices.insert(g.gun_prize);
    // Starting values may equal their ceilings but not exceed them.
    EXPECT_LE(g.damage, g.max_damage_reach) << name;
    EXPECT_LE(g.clip_size, g.max_clipsize_reach) << name;
    EXPECT_LE(g.gun_Range, g.max_gunrange_reach) << name;
    EXPECT_TRUE(g.gun_price_text && g.buy_btn && g.Eqp_btn && g.damage_increment_btn) << name;
    EXPECT_TRUE(g.muzzleEffectPlace && g.muzzle_Effect) << name;
    if (name == "Pistol") pistol_price = g.gun_prize;
  }
  for (const char* must : {"Pistol", "Rifle", "Shotgun"}) EXPECT_TRUE(names.count(must)) << must;
  // A set drops duplicates, so equal sizes prove that no two guns share a name. The same holds for
  // prices below, while damage, range and clip size may repeat as long as four values differ.
  EXPECT_EQ(names.size(), guns.size());
  EXPECT_GE(damages.size(), 4u);
  EXPECT_GE(ranges.size(), 4u);
  EXPECT_GE(clips.size(), 4u);
  EXPECT_EQ(prices.size(), guns.size());
  // Fatal because the last check divides by this amount.
  ASSERT_GT(controller->how_much_person_can_pay, 0);
  // The pistol may cost at most five payments: at 50 a payment, 250 passes and 251 fails.
  EXPECT_LE(pistol_price, 5 * controller->how_much_person_can_pay);
  // Whole-number division gives the number of Money objects wanted: a price of 250 at 50 each asks
  // for at least 5 in the scene.
  EXPECT_GE(world.FindGameObjectsWithTag("Money").size(),
            static_cast<size_t>(pistol_price / controller->how_much_person_can_pay));
}

TEST_F(GamePlayScene, PlayerAnimatorHasWhatThePlayersCodeNames) {
  auto* animator = player->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(animator->controller());
  std::vector<std::string> params = {
      "Forward",          "Turn",         "Jump",         "JumpLeg",        "floatClimb",
      "Crouch",           "OnGround",     "IsClimbing",   "isClimbing",     "isChatpar",
      "has_gun",          "Have_Bullets", "Reloading",    "Equip_Rifles",   "Equip_Pistols",
      "Melee_attack",     "Melee_Combo1", "Melee_Combo2", "Melee_Combo3",   "Melee_Combo4",
      "drive_car",        "exit_car",     "Fly",          "GetUpFromBelly", "GetUpFromBack",
      "player_hit_impact"};
  // Each gun's name is also an animator parameter, so a gun added to the controller needs a
  // parameter of the same name.
  for (const Guns& g : controller->guns) params.push_back(g.name());
  for (const auto& p : params) EXPECT_TRUE(animator->HasParameter(p)) << p;
  for (const char* s : {"Grounded", "GroundedWithBigGuns", "GroundedWithShortGuns", "SuperKick",
                        "transform_football", "throwRope"})
    EXPECT_TRUE(animator->HasState(-1, s) || animator->HasState(0, s)) << s;
  // The ragdoll blends layers 1 and 2 back in.
  EXPECT_GE(animator->layerCount(), 3);

  // Binding checks every event against the operations of the player's components.
  world.Step(1.0f / 60);
  // Compared with an empty string rather than tested for emptiness, so a failure prints the
  // animator's own message.
  EXPECT_EQ(animator->status(), "");
  EXPECT_TRUE(animator->GetBoneTransform(engine::HumanBodyBones::Spine));
  EXPECT_TRUE(animator->GetBoneTransform(engine::HumanBodyBones::RightHand));
}

TEST_F(GamePlayScene, RagdollBonesAreKinematicJointedBodiesUnderTheFirstChild) {
  // The skeleton is found by position, not by name: putting another child before it under the
  // player breaks this lookup.
  engine::Transform* skeleton = player->transform().GetChild(0);
  ASSERT_NE(skeleton, nullptr);
  int bodies = 0, joints = 0;
  // Depth-first walk with its own stack. The skeleton root is examined too, and children are
  // pushed before the checks on their parent.
  std::vector<engine::Transform*> stack{skeleton};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    if (auto* rb = t->gameObject().GetComponent<engine::Rigidbody>()) {
      ++bodies;
      EXPECT_TRUE(rb->isKinematic) << t->gameObject().path();
      auto* col = t->gameObject().GetComponent<engine::Collider>();
      ASSERT_NE(col, nullptr) << t->gameObject().path();
      EXPECT_FALSE(col->enabled()) << "bone colliders stay off while animated";
    }
    if (auto* j = t->gameObject().GetComponent<engine::CharacterJoint>()) {
      ++joints;
      EXPECT_TRUE(j->connectedBody) << t->gameObject().path();
    }
  }
  EXPECT_GE(bodies, 10);
  // Eleven bodies, for example, must come with ten joints.
  EXPECT_EQ(joints, bodies - 1);  // every bone but the hips hangs from another
  for (auto* point : {&controller->Left_hand, &controller->Right_hand, &controller->Left_foot,
                      &controller->Right_foot, &controller->spine})
    EXPECT_TRUE(*point);
}

TEST_F(GamePlayScene, RoofsAreNotOnTheNavigationMesh) {
  GameObject* tallest = nullptr;
  float top = 0;
  for (GameObject* b : Buildings()) {
    float y = b->GetComponent<engine::BoxCollider>()->bounds().max().y;
    // The strict comparison keeps the first of equally tall buildings, and a top at or below zero
    // is never chosen.
    if (y > top) top = y, tallest = b;
  }
  ASSERT_NE(tallest, nullptr);
  Vector3 roof = tallest->GetComponent<engine::BoxCollider>()->bounds().center;
  roof.y = top;
  // The search reaches only 2 m, and the tallest roof is used so that the street far below cannot
  // be the surface it finds.
  EXPECT_FALSE(engine::NavMesh::SamplePosition(world, roof, 2.0f).has_value())
      << "the roof of " << tallest->path() << " became walkable";
  Vector3 feet = player->transform().position();
  auto street = engine::NavMesh::SamplePosition(world, feet, 1.0f);
  ASSERT_TRUE(street.has_value()) << "the sidewalk at the spawn point is not walkable";
}

TEST(GamePlayGenerator, ReproducesTheCommittedFilesByteForByte) {
  std::string src = BOROUGH_SOURCE_DIR;
  // The quotes keep a source path with spaces in one piece for the shell.
  std::string cmd = "python3 '" + src + "/tools/make_city.py' --check '--root=" + src + "'";
  // Zero means the script ran and reported no difference; a machine without python3 fails here as
  // well.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

}  // namespace
