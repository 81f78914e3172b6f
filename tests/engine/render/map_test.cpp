// The map: what a small scene of known objects looks like from above, and what a click picks.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/map_model.h"
#include "engine/render/snapshot.h"

namespace engine::render {
namespace {

// Each kind of object has a colour of its own, so a single pixel tells what was drawn there.
constexpr Rgba kGround{10, 80, 10, 255}, kBuilding{200, 90, 60, 255};
constexpr Rgba kPlayer{250, 250, 250, 255}, kEnemy{230, 20, 20, 255}, kMoney{20, 240, 20, 255};
constexpr Rgba kBackground{0, 0, 40, 255};

// Red goes to the top byte and alpha to the lowest, the order in which RenderPixels is expected to
// fill its words: kGround becomes 0x0A500AFF. Each channel is widened before its shift, since a
// red of 128 or more moved up 24 bits would not fit a signed int.
uint32_t Pack(Rgba c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

// A 100 m square of ground, one building, the player, one person and one money pickup.
struct SmallTown : ::testing::Test {
  World world;
  // The world has to be declared before the objects, whose initialisers create them in it. The
  // ground's centre lies half its height below zero, which puts its top at y = 0; it reaches from
  // -50 to 50 along x and z.
  GameObject* ground = Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
  // Seen from above it covers x 16..24 and z 7..13, which the pixel and pick tests rely on.
  GameObject* building = Box("Building", {20, 5, 10}, {8, 10, 6});
  GameObject* player = Body("Player", "Player", {5, 1, 5});
  GameObject* enemy = Body("Walker", "Enemy", {-10, 1, 5});
  GameObject* money = Pickup({5, 0.5f, -12});
  MapStyle style = Style();

  // Neither tag nor layer is set, so the name is what links a box to its entry in the style's
  // surfaces.
  GameObject* Box(const char* name, Vector3 at, Vector3 size) {
    GameObject* go = world.CreateGameObject(name);
    go->transform().set_position(at);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
  }
  // The tag decides the colour: "Enemy" is listed in the style's tags, while "Player" gets the
  // style's own player colour.
  GameObject* Body(const char* name, const char* tag, Vector3 at) {
    GameObject* go = world.CreateGameObject(name);
    go->set_tag(tag);
    go->transform().set_position(at);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponent<CapsuleCollider>()->radius = 0.4f;
    return go;
  }
  // The collider is a trigger, yet the map shows it while triggers are hidden, because its layer
  // is the style's pickup layer. The tag then gives it its colour.
  GameObject* Pickup(Vector3 at) {
    GameObject* go = world.CreateGameObject("Money");
    go->set_tag("Money");
    go->set_layer(4);  // "Water", the style's pickup layer here
    go->transform().set_position(at);
    auto* s = go->AddComponent<SphereCollider>();
    s->isTrigger = true;
    s->radius = 0.5f;
    return go;
  }
  static MapStyle Style() {
    MapStyle s;
    s.background = kBackground;
    s.surfaces = {{"", "Ground", kGround}, {"", "Building", kBuilding}};
    s.tags = {{"Enemy", kEnemy}, {"Money", kMoney}};
    s.player = kPlayer;
    s.pickupLayer = "Water";
    return s;
  }
};

TEST_F(SmallTown, SnapshotShowsEachObjectInItsColourAtItsProjectedPixelAndThePlayerAtTheCentre) {
  MapModel model(world, style);
  MapCamera cam;
  cam.width = 320;
  cam.height = 240;
  cam.pixelsPerMetre = 2;  // 160 x 120 m: the ground's edge shows
  // This writes the player's x and z into the camera's centre, so it must come before Visible()
  // and before any projection.
  ASSERT_TRUE(model.PlayerPosition(cam.centre));
  MapFrame frame;
  model.Build(cam.Visible(), frame);
  Picture picture;
  // The picture only points to the frame and the style; both have to outlive the call to
  // RenderPixels.
  picture.map = &frame;
  picture.camera = cam;
  picture.style = &model.style();
  std::vector<uint32_t> px;
  ASSERT_TRUE(RenderPixels(picture, cam.width, cam.height, px).ok());
  // Gives the pixel that covers a world point; the height plays no part in the checks. With the
  // centre at (5, 5) and 2 pixels per metre, (20, 0, 10) falls on column 160 + 15 * 2 = 190 and
  // row 120 - 5 * 2 = 110, which is index 110 * 320 + 190 = 35390. There is no range check, so the
  // point must be in view.
  auto at = [&](Vector3 world_point) {
    Vector2 s = cam.ToScreen(world_point);
    return px[static_cast<size_t>(s.y) * cam.width + static_cast<size_t>(s.x)];
  };
  // The player's disc, beside the black heading line that starts at its centre.
  EXPECT_EQ(at({6, 0, 5}), Pack(kPlayer)) << "the player at the centre";
  EXPECT_EQ(cam.ToScreen(Vector3{5, 0, 5}).x, 160.0f);
  EXPECT_EQ(at({20, 0, 10}), Pack(kBuilding));
  EXPECT_EQ(at({22, 0, 8}), Pack(kBuilding)) << "inside its 8 x 6 m footprint";
  EXPECT_EQ(at({-10, 0, 5}), Pack(kEnemy));
  EXPECT_EQ(at({5, 0, -12}), Pack(kMoney));
  EXPECT_EQ(at({-5, 0, -5}), Pack(kGround));
  EXPECT_EQ(at({30, 0, 20}), Pack(kGround)) << "outside the building";
  // North is up: the building 5 m north of the player is drawn above it.
  EXPECT_LT(cam.ToScreen(Vector3{20, 0, 10}).y, cam.ToScreen(Vector3{5, 0, 5}).y);
  // The top left pixel shows about x = 5 - 80 = -75 and z = 5 + 60 = 65, and the ground ends at
  // -50 and 50.
  EXPECT_EQ(px[0], Pack(kBackground)) << "beyond the ground";
}

TEST_F(SmallTown, ShapesFollowRotationSwitchingOffAndTheTriggerToggle) {
  building->transform().set_eulerAngles({0, 90, 0});  // 8 m along z now, 6 m along x
  enemy->SetActive(false);
  GameObject* zone = world.CreateGameObject("Zone");
  // The zone is not on the pickup layer, so it counts as a plain trigger and is the one the toggle
  // shows and hides.
  zone->AddComponent<BoxCollider>()->isTrigger = true;
  MapModel model(world, style);
  MapFrame frame;
  model.Build({}, frame);
  const MapShape* b = nullptr;
  int triggers = 0;
  for (const MapShape& s : frame.shapes) {
    if (s.object == building) b = &s;
    EXPECT_NE(s.object, enemy) << "an inactive person is not drawn";
    // The comparison adds 1 or 0. The money is a trigger collider too but is not put in this
    // layer, or the counts below would be one higher.
    triggers += s.layer == MapLayer::Trigger;
  }
  ASSERT_NE(b, nullptr);
  float min_z = 1e9f, max_z = -1e9f;
  // Corners are map points: their y holds the world's z.
  for (Vector2 c : b->corner) min_z = std::min(min_z, c.y), max_z = std::max(max_z, c.y);
  EXPECT_NEAR(max_z - min_z, 8.0f, 1e-3f);
  EXPECT_EQ(triggers, 0) << "triggers are hidden by default";
  // The change is made on the model's own accessor and shows at the next Build; no new model is
  // needed.
  model.style().showTriggers = true;
  model.Build({}, frame);
  triggers = 0;
  for (const MapShape& s : frame.shapes) triggers += s.layer == MapLayer::Trigger;
  EXPECT_EQ(triggers, 1);
}

TEST_F(SmallTown, ObjectsMadeAfterTheModelAreDrawnAndDestroyedOnesAreNot) {
  MapModel model(world, style);
  // Made after the model, so it appears only if Build looks at the world afresh and not at a list
  // taken in the constructor.
  GameObject* late = Body("Late", "Enemy", {0, 1, 30});
  // The object is gone at once, and the fixture's enemy pointer must not be used after this line.
  world.DestroyImmediate(enemy);
  MapFrame frame;
  // The empty area leaves nothing out, which the count of shapes below depends on.
  model.Build({}, frame);
  bool seen = false;
  for (const MapShape& s : frame.shapes) seen = seen || s.object == late;
  EXPECT_TRUE(seen);
  EXPECT_EQ(frame.shapes.size(), 5u) << "ground, building, player, the late one, money";
}

TEST_F(SmallTown, ThePlayerIsTheFirstActiveBodyWithOneOfThePlayerTags) {
  // The tags are set before the model is made from the style.
  style.playerTags = {"Player", "Ball"};
  GameObject* ball = Body("Ball", "Ball", {40, 1, -20});
  MapModel model(world, style);
  Vector2 at;
  ASSERT_TRUE(model.PlayerPosition(at));
  // A map position is the world's x and z, so the height of 1 does not appear in it.
  EXPECT_EQ(at, (Vector2{5, 5})) << "the person while it is active";
  player->SetActive(false);  // it has turned into the ball
  ASSERT_TRUE(model.PlayerPosition(at));
  EXPECT_EQ(at, (Vector2{40, -20}));
  MapFrame frame;
  model.Build({}, frame);
  EXPECT_TRUE(frame.hasPlayer);
  EXPECT_EQ(frame.player, (Vector2{40, -20}));
  for (const MapShape& s : frame.shapes)
    if (s.object == ball) {
      // The ball's tag has no colour entry in the style; being the current player is what puts it
      // in this layer.
      EXPECT_EQ(s.layer, MapLayer::Player);
    }
  ball->SetActive(false);
  EXPECT_FALSE(model.PlayerPosition(at));
}

TEST_F(SmallTown, PickTakesWhatLiesOnTopAndElseTheSmallestSurface) {
  MapModel model(world, style);
  MapFrame frame;
  model.Build({}, frame);
  // The second case lies 0.8 m from the person's centre, 0.4 m beyond its 0.4 m radius and so
  // within the tolerance of 0.5 m. In the fourth, both surfaces contain the point, and the
  // building's 48 square metres win over the ground's 10000.
  struct Case {
    const char* what;
    Vector2 at;
    GameObject* expected;
  } cases[] = {
      {"the person, over the ground", {-10, 5}, enemy},
      {"near the person, within the tolerance", {-10.8f, 5}, enemy},
      {"the pickup", {5, -12}, money},
      {"the building, not the ground under it", {21, 11}, building},
      {"bare ground", {-30, -30}, ground},
      {"outside everything", {80, 80}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(MapModel::Pick(frame, c.at, 0.5f), c.expected) << c.what;
}

TEST(MapCamera, ScreenAndWorldAreInverse) {
  // In order: centre, pixels per metre, width and height.
  MapCamera cam{{12, -7}, 3.5f, 640, 480};
  // The points lie in a corner, along edges and in the middle, and the centre is off the origin,
  // so a wrong sign or a missing offset would show.
  for (Vector2 p : {Vector2{0, 0}, Vector2{639, 10}, Vector2{320, 240}, Vector2{5, 479}}) {
    Vector2 back = cam.ToScreen(cam.ToWorld(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

TEST(Snapshot, RefusesAnEmptyPictureSizeAndAnUnwritablePath) {
  Picture picture;
  std::vector<uint32_t> px;
  // One zero side is enough for a refusal.
  EXPECT_FALSE(RenderPixels(picture, 0, 10, px).ok());
  Status s = SavePng(picture, 8, 8, "/nonexistent-folder/x.png");
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.message.find("/nonexistent-folder/x.png"), std::string::npos) << s.message;
}

}  // namespace
}  // namespace engine::render
