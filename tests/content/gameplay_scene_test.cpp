// The city scene as the game ships it: loaded through the engine's loader, then checked for what
// the player's code takes for granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/health/generic_health_system.h"
#include "game/health/ragdoll_helper.h"
#include "game/player/player_melee_table.h"
#include "game/player/player_tps_controller.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/progress/cash_manager.h"
#include "game/traffic/path_maker.h"
#include "game/weapons/guns.h"
#include "platform/temp_folder.h"
#include "support/past_tutorial.h"
#include "support/world_options.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Loads the city into a new world for each test and checks it from two sides. Some tests only read
// the loaded scene: its layout, the references of the controller, the nodes of the walking and
// driving loops. Others step the world at 60 frames a second or create people from prefabs, to see
// that physics, animators and start-up code work with that data. The last test stands apart from
// the fixture and runs the city's generator script.
class GamePlayScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Capturing starts before the scene is loaded, because later checks search the log for
    // complaints made during loading.
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    // Has to be done before LoadScene, so that the scene starts up with the tutorial already
    // behind it.
    support::PastTheTutorial(world);
    engine::Status s = world.scenes().LoadScene("GamePlay");
    ASSERT_TRUE(s.ok()) << s.message;
    player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    controller = player->GetComponent<Player_Tps_Controller>();
    ASSERT_NE(controller, nullptr);
  }
  // Runs even when SetUp failed, so the capture doesn't carry over into the next test.
  void TearDown() override { engine::Log::Reset(); }

  std::vector<GameObject*> Buildings() { return world.FindGameObjectsWithTag("Buildings"); }

  // Declared before the world, which is built with this folder's path. Members are destroyed in
  // reverse order, so the world is gone before the folder is.
  platform_test::TempFolder progress;
  engine::World world{game_test::InFolder(progress.path())};
  GameObject* player = nullptr;
  Player_Tps_Controller* controller = nullptr;
};

TEST_F(GamePlayScene, CityIsAStreetGridOfBuildingsOverFourHundredMetres) {
  auto buildings = Buildings();
  ASSERT_GE(buildings.size(), 100u);
  engine::Bounds city = buildings.front()->GetComponent<engine::BoxCollider>()->bounds();
  int low = 0;
  // Sets keep only distinct values, so their sizes count the columns and rows of the grid. This
  // needs slabs of one column to share exactly the same x, and those of one row the same z.
  std::set<float> columns, rows;
  for (GameObject* b : buildings) {
    EXPECT_EQ(b->layer(), engine::LayerMask::NameToLayer("Buildings")) << b->path();
    auto* box = b->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << b->path();
    engine::Bounds bb = box->bounds();
    city.Encapsulate(bb);
    if (bb.size().y <= 4.0f) ++low;
  }
  EXPECT_GE(city.size().x, 380.0f);
  EXPECT_GE(city.size().z, 380.0f);
  EXPECT_GE(low, 5) << "some roofs must be low enough to climb";

  // Blocks: one raised sidewalk slab each, on a grid of at least 6 by 6.
  GameObject* sidewalks = world.FindAnyNamed("Sidewalks");
  ASSERT_NE(sidewalks, nullptr);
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
  EXPECT_EQ(Player_Tps_Controller::tps_controller.get(), controller);
  Vector3 start = player->transform().position();
  for (GameObject* b : Buildings()) {
    engine::Bounds box = b->GetComponent<engine::BoxCollider>()->bounds();
    // Two more in size is one unit more on each side. The point tested is 0.9 above the feet,
    // about the middle of a standing body.
    engine::Bounds bb(box.center, box.size() + Vector3(2, 2, 2));  // the capsule and a margin
    EXPECT_FALSE(bb.Contains(start + Vector3(0, 0.9f, 0))) << "inside " << b->path();
  }
  // The ray starts 1 above the feet and is 2 long, so it finds ground down to 1 below them; the
  // check after it narrows that to 0.1.
  auto below = engine::Physics::Raycast(world, start + Vector3(0, 1, 0), Vector3(0, -1, 0), 2.0f,
                                        engine::LayerMask::GetMask({"Ground"}));
  ASSERT_TRUE(below.has_value()) << "nothing to stand on under the spawn point";
  EXPECT_NEAR(below->point.y, start.y, 0.1f);

  // Two seconds of play without input, long enough for a fall or a push out of a collider to show.
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
  Vector3 now = player->transform().position();
  EXPECT_NEAR(now.y, start.y, 0.3f) << "fell through or was pushed off the sidewalk";
  // Height is left out here, since it has its own check above with its own tolerance.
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

  // The list holds pointers to the controller's references, and each check asks whether that
  // reference was filled in by the scene.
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
  // Works only because the fixture captures the log from before the load.
  EXPECT_FALSE(engine::Log::CapturedContains("has no operation"))
      << "a button is bound to an operation nobody has";
}

TEST_F(GamePlayScene, StartUpShowsTheSceneHealthStaminaAndMoney) {
  // The texts are read only after a first step, when the start-up code has had its turn to fill
  // them in.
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
  // Stays -1 if no gun is called Pistol. The price checks below would then pass, but the check for
  // the three required names fails.
  int32_t pistol_price = -1;
  for (const Guns& g : guns) {
    ASSERT_TRUE(g.Gun);
    std::string name = g.name();
    bool kind = false;
    // The gun's object name must equal one of the enum's names exactly, since other code finds
    // guns by that text.
    for (const auto& item : engine::EnumNames<Enum_Guns>::items) kind |= name == item.second;
    EXPECT_TRUE(kind) << name << " is not a gun kind";
    names.insert(name);
    damages.insert(g.damage);
    ranges.insert(g.gun_Range);
    clips.insert(g.clip_size);
    prices.insert(g.gun_prize);
    // Each value must start at or below the highest its upgrades may reach.
    EXPECT_LE(g.damage, g.max_damage_reach) << name;
    EXPECT_LE(g.clip_size, g.max_clipsize_reach) << name;
    EXPECT_LE(g.gun_Range, g.max_gunrange_reach) << name;
    EXPECT_TRUE(g.gun_price_text && g.buy_btn && g.Eqp_btn && g.damage_increment_btn) << name;
    EXPECT_TRUE(g.muzzleEffectPlace && g.muzzle_Effect) << name;
    if (name == "Pistol") pistol_price = g.gun_prize;
  }
  for (const char* must : {"Pistol", "Rifle", "Shotgun"}) EXPECT_TRUE(names.count(must)) << must;
  // The set is as large as the list only if no name occurs twice. Prices must all differ in the
  // same way, while damage, range and clip size need only four distinct values each.
  EXPECT_EQ(names.size(), guns.size());
  EXPECT_GE(damages.size(), 4u);
  EXPECT_GE(ranges.size(), 4u);
  EXPECT_GE(clips.size(), 4u);
  EXPECT_EQ(prices.size(), guns.size());
  ASSERT_GT(controller->how_much_person_can_pay, 0);
  // The pistol may cost at most five times what one person can pay.
  EXPECT_LE(pistol_price, 5 * controller->how_much_person_can_pay);
  // The fixed cash points near the start pay for it.
  const engine::Vector3 start = player->transform().position();
  int64_t near_start = 0;
  for (Get_Money_from_missions* point : world.FindObjectsOfType<Get_Money_from_missions>())
    if ((point->transform().position() - start).magnitude() < 30.0f) near_start += point->money;
  // The cash points within 30 units of the start must together cover the pistol, so a new player
  // can buy it without robbing anyone.
  EXPECT_GE(near_start, pistol_price);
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
  // Every gun also needs an animator parameter of its own name, so a gun added to the scene
  // without one fails here.
  for (const Guns& g : controller->guns) params.push_back(g.name());
  for (const auto& p : params) EXPECT_TRUE(animator->HasParameter(p)) << p;
  for (const char* s : {"Grounded", "GroundedWithBigGuns", "GroundedWithShortGuns", "SuperKick",
                        "transform_football", "throwRope"})
    EXPECT_TRUE(animator->HasState(-1, s) || animator->HasState(0, s)) << s;
  // The ragdoll blends layers 1 and 2 back in.
  EXPECT_GE(animator->layerCount(), 3);

  // Binding checks every event against the operations of the player's components.
  world.Step(1.0f / 60);
  // Read after the step, because binding happens when the animator first runs; an empty status
  // means it found nothing to report.
  EXPECT_EQ(animator->status(), "");
  EXPECT_TRUE(animator->GetBoneTransform(engine::HumanBodyBones::Spine));
  EXPECT_TRUE(animator->GetBoneTransform(engine::HumanBodyBones::RightHand));
}

TEST_F(GamePlayScene, RagdollBonesAreKinematicJointedBodiesUnderTheFirstChild) {
  engine::Transform* skeleton = player->transform().GetChild(0);
  ASSERT_NE(skeleton, nullptr);
  int bodies = 0, joints = 0;
  // Walks the whole skeleton with a stack of its own: each bone taken off puts its children on, so
  // bones at any depth are reached without recursion.
  std::vector<engine::Transform*> stack{skeleton};
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
    if (auto* rb = t->gameObject().GetComponent<engine::Rigidbody>()) {
      ++bodies;
      EXPECT_TRUE(rb->isKinematic) << t->gameObject().path();
      auto* col = t->gameObject().GetComponent<engine::Collider>();
      // A body without a collider ends the test here, because the next line reads the collider.
      ASSERT_NE(col, nullptr) << t->gameObject().path();
      EXPECT_FALSE(col->enabled()) << "bone colliders stay off while animated";
    }
    if (auto* j = t->gameObject().GetComponent<engine::CharacterJoint>()) {
      ++joints;
      EXPECT_TRUE(j->connectedBody) << t->gameObject().path();
    }
  }
  // Keeps the joint count below from passing on a skeleton with almost no bodies.
  EXPECT_GE(bodies, 10);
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
    // Finds the tallest building, so that nothing at street level lies within the 2 units searched
    // around its roof.
    if (y > top) top = y, tallest = b;
  }
  ASSERT_NE(tallest, nullptr);
  Vector3 roof = tallest->GetComponent<engine::BoxCollider>()->bounds().center;
  roof.y = top;
  EXPECT_FALSE(engine::NavMesh::SamplePosition(world, roof, 2.0f).has_value())
      << "the roof of " << tallest->path() << " became walkable";
  Vector3 feet = player->transform().position();
  // The counterpart to the roof check: with an empty mesh the roof would pass too, so the street
  // must be found on it.
  auto street = engine::NavMesh::SamplePosition(world, feet, 1.0f);
  ASSERT_TRUE(street.has_value()) << "the sidewalk at the spawn point is not walkable";
}

// ----- people and their loops -----

std::vector<Path_maker*> LoopsUnder(engine::World& world, const char* group) {
  // Gives an empty list when the group is missing, and leaves out children without a Path_maker.
  // The callers therefore check the size first, or their loops would pass without testing
  // anything.
  std::vector<Path_maker*> out;
  GameObject* g = world.FindAnyNamed(group);
  if (!g) return out;
  for (int i = 0; i < g->transform().childCount(); ++i)
    if (auto* p = g->transform().GetChild(i)->gameObject().GetComponent<Path_maker>())
      out.push_back(p);
  return out;
}

// Twice the signed area of the loop seen from above: negative when it runs clockwise.
float SignedArea(const Path_maker& p) {
  // Adds up the cross products of neighbouring nodes, with the last joined to the first. For (x,
  // z) nodes (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1 and 0, which makes 2 for a square of
  // area 1; the reverse order gives -2.
  float a = 0;
  const int n = p.node_count();
  for (int k = 0; k < n; ++k) {
    Vector3 u = p.optimized_list_of_nodes[k]->position();
    Vector3 v = p.optimized_list_of_nodes[(k + 1) % n]->position();
    a += u.x * v.z - v.x * u.z;
  }
  return a;
}

// Compares x and z only, so a node above or below the slab counts as over it, and so does one
// exactly on the edge. The scene must have a Sidewalks object whose children all carry a box
// collider.
bool OverSidewalk(engine::World& world, Vector3 at) {
  GameObject* sidewalks = world.FindAnyNamed("Sidewalks");
  for (int i = 0; i < sidewalks->transform().childCount(); ++i) {
    engine::Bounds b = sidewalks->transform()
                           .GetChild(i)
                           ->gameObject()
                           .GetComponent<engine::BoxCollider>()
                           ->bounds();
    if (at.x >= b.min().x && at.x <= b.max().x && at.z >= b.min().z && at.z <= b.max().z)
      return true;
  }
  return false;
}

// Every loop: direct-child nodes with small triggers on the layer the manager searches, evenly
// spaced all the way round (the last node leads back to the first).
void ExpectLoopNodes(const Path_maker& p, const std::set<int>& layers, float min_gap,
                     float max_gap) {
  const std::string where = p.gameObject().path();
  ASSERT_GE(p.node_count(), 8) << where;
  // The node list must be exactly as long as the list of direct children. A node with children of
  // its own would make it longer.
  ASSERT_EQ(p.node_count(), p.transform().childCount()) << where << ": nodes have children";
  for (int k = 0; k < p.node_count(); ++k) {
    engine::Transform& n = *p.optimized_list_of_nodes[k];
    EXPECT_TRUE(layers.count(n.gameObject().layer())) << n.gameObject().path();
    auto* c = n.gameObject().GetComponent<engine::Collider>();
    ASSERT_NE(c, nullptr) << n.gameObject().path();
    EXPECT_TRUE(c->isTrigger) << n.gameObject().path();
    // The limit is on the diagonal of the trigger's bounds, so a cube may be at most about 1.15 on
    // a side.
    EXPECT_LE(c->bounds().size().magnitude(), 2.0f) << n.gameObject().path();
    // The modulo pairs the last node with the first, so the closing stretch is held to the same
    // limits as the others.
    const float gap = Vector3::Distance(
        n.position(), p.optimized_list_of_nodes[(k + 1) % p.node_count()]->position());
    EXPECT_GE(gap, min_gap) << n.gameObject().path();
    EXPECT_LE(gap, max_gap) << n.gameObject().path();
  }
}

TEST_F(GamePlayScene, WalkingLoopsCircleEveryBlockOnItsSidewalk) {
  auto walks = LoopsUnder(world, "Walks");
  GameObject* sidewalks = world.FindAnyNamed("Sidewalks");
  ASSERT_EQ(walks.size(), static_cast<size_t>(sidewalks->transform().childCount()));
  const int pathnodes = engine::LayerMask::NameToLayer("PathNodes");
  const int ground = engine::LayerMask::GetMask({"Ground", "Buildings"});
  std::set<std::string> slabs;
  for (Path_maker* p : walks) {
    ExpectLoopNodes(*p, {pathnodes}, 10.0f, 15.0f);
    // Either direction will do for walkers; only an area of zero, as of a path that returns along
    // itself, is refused.
    EXPECT_NE(SignedArea(*p), 0.0f) << "a loop folded on itself";
    for (auto& n : p->optimized_list_of_nodes) {
      // The ray starts 2 above the node and reaches 3 below it. Triggers are ignored, so what it
      // finds is something solid to walk on.
      auto hit =
          engine::Physics::Raycast(world, n->position() + Vector3(0, 2, 0), Vector3(0, -1, 0), 5.0f,
                                   ground, engine::QueryTriggerInteraction::Ignore);
      ASSERT_TRUE(hit.has_value()) << n->gameObject().path() << " floats over nothing";
      const std::string under = hit->collider->gameObject().name();
      EXPECT_EQ(under.rfind("Sidewalk_", 0), 0u) << n->gameObject().path() << " is over " << under;
      EXPECT_NEAR(n->position().y, hit->point.y, 0.05f) << n->gameObject().path();
      slabs.insert(under);
    }
  }
  // There are as many loops as slabs, and here every slab turns up under some node, so no block is
  // left without walkers.
  EXPECT_EQ(slabs.size(), static_cast<size_t>(sidewalks->transform().childCount()));
}

TEST_F(GamePlayScene, DrivingLoopsKeepToTheRightInTheRoads) {
  auto lanes = LoopsUnder(world, "Lanes");
  ASSERT_FALSE(lanes.empty());
  std::set<int> layers;
  for (Path_maker* p : lanes) {
    // The nodes may lie on either of two layers; the set filled below shows at the end that both
    // are really used.
    ExpectLoopNodes(*p, {20, 21}, 10.0f, 16.0f);
    // Clockwise round its block: the curb on the driver's right.
    EXPECT_LT(SignedArea(*p), 0.0f) << p->gameObject().path();
    for (auto& n : p->optimized_list_of_nodes) {
      // The node must be clear of every slab in x and z, and the next check holds it to the height
      // of the road.
      EXPECT_FALSE(OverSidewalk(world, n->position())) << n->gameObject().path();
      EXPECT_NEAR(n->position().y, 0.0f, 0.05f) << n->gameObject().path();
      layers.insert(n->gameObject().layer());
    }
  }
  EXPECT_EQ(layers.size(), 2u) << "the forward and the backward lanes";
}

// One row of what a person prefab must turn out to be. With both gun flags false the person must
// carry no gun at all; otherwise each gun it has must match both flags.
struct PersonKind {
  const char* prefab;
  const char* tag;
  AI_Types kind;
  bool small_guns, big_guns;
};

// GoogleTest finds this function by the type's namespace and uses it to name the prefab in failure
// messages; without it the parameter would be printed as raw bytes.
void PrintTo(const PersonKind& k, std::ostream* os) {
  *os << k.prefab;
}

// The first base gives the loaded city and the second gives GetParam, so every row is tested in a
// freshly loaded scene.
class PersonPrefabs : public GamePlayScene, public ::testing::WithParamInterface<PersonKind> {};

TEST_P(PersonPrefabs, LoadWithTheirPartsAndGunsInHand) {
  const PersonKind& k = GetParam();
  std::string error;
  // A prefab that can't be loaded comes back as null with the reason in the error text, which the
  // check prints.
  GameObject* prefab = world.scenes().Prefab(k.prefab, error);
  ASSERT_NE(prefab, nullptr) << error;
  GameObject* p =
      world.Instantiate(*prefab, Vector3(7.5f, 0.17f, -7.5f), engine::Quaternion::identity());
  auto* e = p->GetComponent<EnemySubscribe>();
  ASSERT_NE(e, nullptr);
  e->mission_enemy = true;  // keeps it out of the pool, so that its animator runs
  EXPECT_EQ(p->tag(), k.tag);
  EXPECT_EQ(p->layer(), engine::LayerMask::NameToLayer("Enemy"));
  EXPECT_EQ(e->types_of_ai, k.kind);
  EXPECT_GT(e->how_much_it_can_pay, 0);
  EXPECT_TRUE(e->walksound_1 && e->walksound_2 && e->fight_sound_1 && e->run_sound_3);
  EXPECT_TRUE(e->Left_hand && e->Right_hand && e->Left_foot && e->Right_foot && e->melee_blood);
  // The masks may hold further layers; it is enough that the one named here is among them.
  EXPECT_NE(e->Enemy_Layer & engine::LayerMask::GetMask({"Enemy"}), 0);
  EXPECT_NE(e->shoot_layer & engine::LayerMask::GetMask({"Player"}), 0);
  EXPECT_LT(e->min_time_to_melee_attack, e->max_time_to_melee_attack);
  for (bool part : {p->GetComponent<engine::Rigidbody>() != nullptr,
                    p->GetComponent<engine::CapsuleCollider>() != nullptr,
                    p->GetComponent<engine::NavMeshAgent>() != nullptr,
                    p->GetComponent<engine::AudioSource>() != nullptr,
                    p->GetComponent<Generic_Health_System>() != nullptr,
                    p->GetComponent<RagdollHelper>() != nullptr})
    EXPECT_TRUE(part);
  // Stopping short of 3 m would leave a walker stuck before its first node.
  EXPECT_LT(p->GetComponent<engine::NavMeshAgent>()->stoppingDistance, 3.0f);
  EXPECT_GT(p->GetComponent<Generic_Health_System>()->health, 0);

  auto* animator = p->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  engine::Transform* hand = animator->GetBoneTransform(engine::HumanBodyBones::RightHand);
  ASSERT_NE(hand, nullptr);
  // The list of guns must be empty exactly when the row gives neither small nor big guns, so both
  // a missing and a surplus gun are caught.
  EXPECT_EQ(e->ai_shooting.empty(), !k.small_guns && !k.big_guns);
  for (const ShootingAI& gun : e->ai_shooting) {
    ASSERT_TRUE(gun.Gun_object);
    const std::string name = gun.Gun_object->name();
    bool known = false;
    for (const auto& item : engine::EnumNames<Enum_Guns>::items) known |= name == item.second;
    EXPECT_TRUE(known) << name;
    EXPECT_FALSE(gun.Gun_object->activeSelf()) << name << " shows before a fight";
    // The gun hangs two levels below the hand bone: there is one object between them.
    EXPECT_EQ(gun.Gun_object->transform().parent()->parent(), hand) << name;
    EXPECT_EQ(gun.small_gun, k.small_guns) << name;
    EXPECT_EQ(gun.big_gun, k.big_guns) << name;
    EXPECT_GT(gun.gun_bullets, 0);
    EXPECT_GT(gun.max_reload, 0);
    EXPECT_TRUE(gun.gun_shoot_sound && gun.muzzle_effect_place) << name;
    EXPECT_TRUE(animator->HasParameter(name)) << name;
  }
  int joints = 0;
  for (auto* j : p->GetComponentsInChildren<engine::CharacterJoint>(true)) {
    ++joints;
    ASSERT_TRUE(j->connectedBody) << j->gameObject().path();
    // The joint must connect to the nearest bone above it that has a body, so bones without one
    // are climbed over. With the chain hand, wrist, forearm and no body on the wrist, the hand
    // must hang from the forearm.
    engine::Transform* up = j->transform().parent();
    while (up && !up->gameObject().GetComponent<engine::Rigidbody>()) up = up->parent();
    ASSERT_NE(up, nullptr) << j->gameObject().path();
    EXPECT_EQ(j->connectedBody.get(), up->gameObject().GetComponent<engine::Rigidbody>())
        << j->gameObject().path() << " hangs from the wrong bone";
  }
  EXPECT_GE(joints, 10);

  // Every event of the controller reaches an operation of the person.
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  // Still active after half a second, which shows that the mission flag set above kept the person
  // out of the pool.
  EXPECT_TRUE(p->activeSelf());
  EXPECT_EQ(animator->status(), "");
  EXPECT_FALSE(engine::Log::CapturedContains("animation event"));
}

// The name of each case is the prefab's without its first six characters, so "Enemy_Thug" becomes
// "Thug". The prefab is used and not the tag because names must be unique, and the gangster and
// the thug share a tag.
INSTANTIATE_TEST_SUITE_P(
    City, PersonPrefabs,
    ::testing::Values(
        PersonKind{"Enemy_Civilian", "Enemy_Civilian", AI_Types::Civilian_AI, false, false},
        PersonKind{"Enemy_Gangster", "Enemy_Gangster", AI_Types::Gangster_AI, true, false},
        PersonKind{"Enemy_Thug", "Enemy_Gangster", AI_Types::Thugs_AI, false, true},
        PersonKind{"Enemy_Police", "Enemy_Police", AI_Types::Police_AI, true, false},
        PersonKind{"Enemy_Army", "Enemy_Army", AI_Types::Army_AI, false, true}),
    [](const auto& info) { return std::string(info.param.prefab).substr(6); });

TEST_F(GamePlayScene, PersonAnimatorHasWhatThePeoplesCodeNames) {
  std::string error;
  GameObject* prefab = world.scenes().Prefab("Enemy_Civilian", error);
  ASSERT_NE(prefab, nullptr) << error;
  // Read from the prefab itself; names of parameters and states can be checked without putting a
  // person into the world.
  auto* animator = prefab->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  std::vector<std::string> params = {"Forward",        "Turn",           "OnGround",
                                     "Jump",           "JumpLeg",        "Melee_attack",
                                     "has_short_guns", "has_big_guns",   "Sit_Idle_In_Car",
                                     "Melee_Combo1",   "Melee_Combo2",   "Melee_Combo3",
                                     "Melee_Combo4",   "hit_impact",     "Health",
                                     "GetUpFromBack",  "GetUpFromBelly", "Death"};
  for (const Guns& g : controller->guns) params.push_back(g.name());
  for (const auto& p : params) EXPECT_TRUE(animator->HasParameter(p)) << p;
  // Every reaction the player's blows play, and what the people's own code plays.
  std::vector<std::string> states = {"Grounded",        "Sit_Idle_In_Car", "Melee_Combo1",
                                     "Melee_Combo2",    "Melee_Combo3",    "Melee_Combo4",
                                     "StandUpFromBack", "StandUpFromBelly"};
  // The reactions come straight from the table of blows, so a new row there is checked here
  // without a change to this test.
  for (const melee_table::Row& row : melee_table::kRows) states.push_back(row.reaction);
  for (const auto& s : states) EXPECT_TRUE(animator->HasState(0, s)) << s;
  // The ragdoll fades layers 1 and 2 out and back in.
  EXPECT_GE(animator->layerCount(), 3);
}

// One blow: the state to play, the health the animator is told, how long to wait, and the state it
// must be in by then.
struct BlowCase {
  const char* played;
  int32_t health;
  float seconds;
  const char* ends_in;
};

// A blow's reaction ends in the walk; a knocked-out survivor gets up, the dead stay down.
TEST_F(GamePlayScene, PersonAnimatorComesBackFromBlowsOnlyWhileAlive) {
  // The times matter as much as the states. At 2 seconds the flipped survivor must be on its way
  // up, while the one of 4.5 seconds must already be walking again. The last case waits 5 seconds,
  // longer than any other, to show that health 0 never gets up.
  const BlowCase cases[] = {
      {"Hit_Front_Weak", 100, 1.5f, "Grounded"}, {"Hit_MidLeft_Stagger", 100, 1.5f, "Grounded"},
      {"Back_Force_KO", 40, 4.5f, "Grounded"},   {"UpperKO_Flip", 40, 2.0f, "StandUpFromBack"},
      {"Down_Back_KO", 0, 5.0f, "Down_Back_KO"},
  };
  std::string error;
  GameObject* prefab = world.scenes().Prefab("Enemy_Civilian", error);
  ASSERT_NE(prefab, nullptr) << error;
  for (const BlowCase& c : cases) {
    GameObject* p =
        world.Instantiate(*prefab, Vector3(7.5f, 0.17f, -7.5f), engine::Quaternion::identity());
    p->GetComponent<EnemySubscribe>()->mission_enemy = true;
    auto* animator = p->GetComponent<engine::Animator>();
    // One step first, so that the person's start-up code has run before the blow is played.
    world.Step(1.0f / 60);
    animator->Play(c.played);
    // Sets the animator's own parameter and not the health component, so only the transitions of
    // the animator are tested.
    animator->SetInteger("Health", c.health);
    // Seconds become steps of 1/60: 1.5 gives 90 and 4.5 gives 270.
    for (int i = 0; i < static_cast<int>(c.seconds * 60); ++i) world.Step(1.0f / 60);
    EXPECT_EQ(animator->currentState(), c.ends_in) << c.played << " with health " << c.health;
    // Removed at once, because the next person is created on the same spot and the two would
    // collide.
    world.DestroyImmediate(p);
  }
}

TEST_F(GamePlayScene, APersonGettingUpFromTheRagdollStandsOnItsCapsuleAgain) {
  std::string error;
  GameObject* prefab = world.scenes().Prefab("Enemy_Thug", error);
  ASSERT_NE(prefab, nullptr) << error;
  for (const char* flag : {"GetUpFromBelly", "GetUpFromBack"}) {
    GameObject* p =
        world.Instantiate(*prefab, Vector3(7.5f, 0.17f, -7.5f), engine::Quaternion::identity());
    p->GetComponent<EnemySubscribe>()->mission_enemy = true;
    auto* animator = p->GetComponent<engine::Animator>();
    auto* capsule = p->GetComponent<engine::CapsuleCollider>();
    world.Step(1.0f / 60);
    capsule->set_enabled(false);  // as the ragdoll leaves it
    animator->SetBool(flag, true);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    // "GetUpFrom" has nine characters, so flag + 9 leaves "Belly" or "Back", and the state
    // expected is "StandUpFromBelly" or "StandUpFromBack".
    EXPECT_EQ(animator->currentState(), std::string("StandUpFrom") + (flag + 9)) << flag;
    animator->SetBool(flag, false);
    // Half a second in, the capsule must still be off; this shows that it is the end of the get-up
    // that switches it on, and not its start.
    EXPECT_FALSE(capsule->enabled()) << "up before the get-up's end";
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(capsule->enabled()) << flag << ": the get-up's end never came";
    EXPECT_EQ(animator->currentState(), "Grounded") << flag;
    world.DestroyImmediate(p);
  }
}

// Needs python3 on the path and the source folder given by the build as BOROUGH_SOURCE_DIR. The
// script runs with --check, and the test passes only if it exits with 0. The quotes keep a folder
// name with spaces in one piece, and the failure message shows the command so that it can be run
// by hand.
TEST(GamePlayGenerator, ReproducesTheCommittedFilesByteForByte) {
  std::string src = BOROUGH_SOURCE_DIR;
  std::string cmd = "python3 '" + src + "/tools/make_city.py' --check '--root=" + src + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

}  // namespace
