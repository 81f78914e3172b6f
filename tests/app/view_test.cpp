// The viewer's side of the command: the keys and mouse as touch controls, HUD clicks in the city,
// and the run's timeline.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/timeline.h"
#include "app/ui_bridge.h"
#include "app/view_input.h"
#include "app/view_loop.h"
#include "app/view_scene.h"
#include "engine/ui/ui.h"
#include "support/city_session.h"

namespace app {
namespace {

// Drives the viewer without a window: first the controls alone, then a real city session through
// hand-made window events. A test hands events to the loop, calls Advance so that the game takes
// them in, and reads the world, the loop's note or the picture. Compose has to come before
// anything that looks up a HUD rectangle or a panel row, since those are read from the picture
// last drawn. The last test leaves the loop out and feeds the timeline from the session directly.
TEST(ViewControls, KeysAndTheMouseBecomeTheTouchControls) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    float h, v;
    bool run, jump;
  } cases[] = {
      {"nothing", {}, 0, 0, false, false},
      {"w forward", {"w"}, 0, 1, false, false},
      {"arrows like wasd", {"left", "down"}, -1, -1, false, false},
      {"opposite keys cancel", {"a", "d"}, 0, 0, false, false},
      {"shift runs, space jumps", {"w", "left shift", "space"}, 0, 1, true, true},
  };
  for (const Case& c : cases) {
    ViewControls controls;
    for (const auto& k : c.keys) EXPECT_TRUE(controls.Key(k, true)) << k;
    InputState s = controls.Next();
    // An axis nobody pushes may be missing from the map, which counts as 0 here.
    EXPECT_EQ(s.axes.count("Horizontal") ? s.axes["Horizontal"] : 0.0f, c.h) << c.what;
    EXPECT_EQ(s.axes.count("Vertical") ? s.axes["Vertical"] : 0.0f, c.v) << c.what;
    EXPECT_EQ(s.move_joystick, c.h != 0 || c.v != 0) << c.what;
    EXPECT_EQ(s.buttons.count("Run") > 0, c.run) << c.what;
    EXPECT_EQ(s.buttons.count("Jump") > 0, c.jump) << c.what;
    for (const auto& k : c.keys) controls.Key(k, false);
    // The whole state is compared with a fresh one, so a key that leaves something behind on
    // release fails here even if its axis reads 0.
    EXPECT_EQ(controls.Next(), InputState{}) << c.what << ": let go";
  }
  ViewControls controls;
  EXPECT_FALSE(controls.Key("p", true)) << "not a control key";
  // This drag comes before the look button goes down; if it were kept and added later, the 16
  // pixels checked below would come out as 56.
  controls.Drag(40, 0);
  EXPECT_EQ(controls.Next(), InputState{}) << "a drag without the button looks nowhere";
  controls.LookButton(true);
  controls.Drag(16, -8);
  InputState s = controls.Next();
  EXPECT_TRUE(s.action_joystick);
  EXPECT_FLOAT_EQ(s.axes["Mouse X"], 16 / ViewControls::kPixelsPerUnit);
  // Window y grows downwards, so a drag of -8 pixels has to come out as a positive 8 /
  // kPixelsPerUnit.
  EXPECT_FLOAT_EQ(s.axes["Mouse Y"], 8 / ViewControls::kPixelsPerUnit) << "dragging up looks up";
  s = controls.Next();
  EXPECT_TRUE(s.action_joystick) << "held";
  EXPECT_EQ(s.axes.count("Mouse X"), 0u) << "the drag is used up";
}

// Each test gets a city of its own. A failed start is fatal in SetUp, so the test body is then
// skipped and may use the session without checking it.
struct CityView : ::testing::Test {
  support::CitySession city;
  void SetUp() override { ASSERT_TRUE(city.Start(1).ok()); }
};

TEST_F(CityView, EveryShownHudControlIsReachedAtTheCentreOfItsRect) {
  city.session->Frame({});
  ViewScene scene(city.world());
  engine::render::Picture picture;
  scene.Compose(kViewWidth, kViewHeight, picture);
  std::vector<std::string> unreachable;
  int controls = 0;
  for (const auto& item : scene.hud().items) {
    // A label inside a button has the button as its handler, so it is passed over; only items that
    // take the pointer for themselves count as controls.
    if (!item.raycast || item.handler != item.object) continue;
    ++controls;
    engine::GameObject* hit = engine::render::HudHit(scene.hud(), item.rect.center());
    // A control fails when something drawn over its centre takes the hit. All such controls are
    // collected first, so one run names every one together with what was reached instead.
    if (hit != item.handler)
      unreachable.push_back(item.object->path() + " (reached " + (hit ? hit->path() : "nothing") +
                            ")");
  }
  // Without this an empty HUD would pass, as it has nothing unreachable in it.
  EXPECT_GT(controls, 10);
  EXPECT_EQ(unreachable, std::vector<std::string>{});
}

using engine::render::WindowEvent;

// Fills in the position and the button only; a test that needs the distance moved sets dx itself.
WindowEvent Mouse(WindowEvent::Kind kind, engine::Vector2 at, int button = 1) {
  WindowEvent e;
  e.kind = kind;
  e.x = at.x;
  e.y = at.y;
  e.button = button;
  return e;
}

WindowEvent KeyEvent(const std::string& key, bool down = true) {
  WindowEvent e;
  e.kind = down ? WindowEvent::KeyDown : WindowEvent::KeyUp;
  e.key = key;
  return e;
}

// Finds the control itself and not a label that hands its clicks on. The pointer leads into the
// scene's item list, so a caller must have composed before and is done with it before composing
// again.
const engine::render::HudItem* ItemNamed(ViewLoop& loop, const std::string& name) {
  for (const auto& item : loop.scene().hud().items)
    if (item.object->name() == name && item.handler == item.object) return &item;
  return nullptr;
}

TEST_F(CityView, AClickAtAHudButtonsRectClicksThatButton) {
  ViewLoop loop(*city.session, false, 1);
  loop.Advance();
  loop.Compose();
  const auto* market = ItemNamed(loop, "MarketButton");
  ASSERT_NE(market, nullptr) << "the HUD shows its market button";
  engine::GameObject* panel = &city.world().Find("HUD")->transform().Find("Market")->gameObject();
  // The panel must start closed, or the check after the click would prove nothing.
  ASSERT_FALSE(panel->activeSelf());
  loop.Handle(Mouse(WindowEvent::ButtonDown, market->rect.center()));
  loop.Handle(Mouse(WindowEvent::ButtonUp, market->rect.center()));
  // Checking after a single Advance would be too early, so ten frames are run to outlast the
  // delay.
  for (int i = 0; i < 10; ++i) loop.Advance();  // the market opens 0.1 s after the tap
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(loop.note(), "click MarketButton");
}

TEST_F(CityView, DraggingASliderWithTheLeftButtonSetsItsValueUnderThePointer) {
  ViewLoop loop(*city.session, false, 1);
  loop.Advance();
  engine::Transform* t =
      city.world().Find("HUD")->transform().Find("TicTacToe/Settings/AiSettings/SpeedSlider");
  ASSERT_NE(t, nullptr);
  // An object shows only when all its parents are active too, so the whole chain from the slider
  // up to the root is switched on before the picture is composed.
  for (engine::Transform* p = t; p; p = p->parent()) p->gameObject().SetActive(true);
  auto* slider = t->gameObject().GetComponent<engine::Slider>();
  loop.Compose();
  const auto* item = ItemNamed(loop, "SpeedSlider");
  ASSERT_NE(item, nullptr) << "the slider is drawn";
  const float y = item->rect.center().y;
  // Three quarters along the rectangle on a range of 0 to 2 is 0.75 * 2 = 1.5.
  loop.Handle(Mouse(WindowEvent::ButtonDown, {item->rect.x + item->rect.width * 0.75f, y}));
  loop.Advance();
  EXPECT_FLOAT_EQ(slider->value(), 1.5f) << "three quarters of 0..2";
  // The pointer is now 50 pixels left of the slider, so this also shows that a drag once begun
  // keeps hold of the slider outside its rectangle.
  WindowEvent move = Mouse(WindowEvent::Motion, {item->rect.x - 50, y});
  loop.Handle(move);
  loop.Advance();
  EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "clamped at the left end";
  loop.Handle(Mouse(WindowEvent::ButtonUp, {item->rect.x - 50, y}));
  // If the release had not ended the drag, this motion to the right end would set the value to 2.
  loop.Handle(Mouse(WindowEvent::Motion, {item->rect.x + item->rect.width, y}));
  loop.Advance();
  EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "let go";
}

TEST_F(CityView, TheKeyShownOnAHudControlPressesIt) {
  bool first = true;
  for (const std::string key : {"1", "4", "f1"}) {
    if (!first) {
      ASSERT_TRUE(city.session->Restart().ok());  // the city as it was
    }
    first = false;
    // The loop is built after the restart, so that it starts on the restarted city and carries
    // nothing over from the key before.
    ViewLoop loop(*city.session, false, 1);
    loop.Advance();
    const auto& picture = loop.Compose();
    ASSERT_NE(picture.hud, nullptr);
    std::string labelled;  // the control under the key's label
    for (const auto& label : picture.hud->items) {
      // Only a text item without a game object counts as the viewer's own key label; a text of the
      // game that happens to read "1" has an object and is skipped.
      if (label.kind != engine::render::HudItem::Text || label.text != key || label.object)
        continue;
      // The label is tied to its control by place alone: its centre must lie within the control's
      // rectangle. When several controls contain it, the last one in the list wins.
      for (const auto& item : picture.hud->items)
        if (item.handler && item.handler == item.object && item.rect.Contains(label.rect.center()))
          labelled = item.object->name();
    }
    ASSERT_FALSE(labelled.empty()) << "a control is labelled " << key;
    loop.Handle(KeyEvent(key));
    loop.Advance();
    EXPECT_NE(loop.note().find(labelled), std::string::npos)
        << key << ": " << loop.note() << " / " << labelled;
  }
}

TEST_F(CityView, KeysMoveThePlayerAndPauseStepAndSpeedTheGame) {
  ViewLoop loop(*city.session, false, 1);
  for (int i = 0; i < 30; ++i) loop.Advance();
  engine::GameObject* player = city.world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const engine::Vector3 start = player->transform().position();
  loop.Handle(KeyEvent("w"));
  for (int i = 0; i < 60; ++i) loop.Advance();
  loop.Handle(KeyEvent("w", false));
  EXPECT_GT((player->transform().position() - start).magnitude(), 1.0f) << "W walks";

  // Dragging with the left button on the map turns the camera rig (the look joystick).
  engine::GameObject* rig = city.world().Find("CameraRig");
  ASSERT_NE(rig, nullptr);
  loop.Compose();
  const float before = rig->transform().eulerAngles().y;
  const engine::Vector2 centre{kWindowMapWidth / 2.0f, kWindowMapHeight / 2.0f};
  // The press must land where no HUD control is, or the HUD would take it and the drag would not
  // reach the camera.
  ASSERT_EQ(engine::render::HudHit(loop.scene().hud(), centre), nullptr) << "the map, not the HUD";
  loop.Handle(Mouse(WindowEvent::ButtonDown, centre));
  WindowEvent drag = Mouse(WindowEvent::Motion, centre + engine::Vector2{80, 0});
  // The look goes by the distance moved and not by the position, and the helper sets only the
  // position.
  drag.dx = 80;
  loop.Handle(drag);
  for (int i = 0; i < 30; ++i) loop.Advance();
  loop.Handle(Mouse(WindowEvent::ButtonUp, centre));
  // The remainder folds the difference into -180 to 180, so a turn from 350 to 10 degrees counts
  // as 20 and not as 340.
  const float turned = std::fabs(std::remainder(rig->transform().eulerAngles().y - before, 360.0f));
  EXPECT_GT(turned, 5.0f) << "the rig turned with the drag";

  // The cases run in order on one loop and each starts from the state the one before left, so they
  // can't be reordered. The third only runs because its "p" lifts the pause of the first: at half
  // speed, 8 shown frames make 4 game frames. The fourth goes back to normal and doubles, so 3
  // shown frames make 6.
  struct Case {
    std::vector<std::string> keys;
    int shown;
    int64_t game_frames;
  } cases[] = {
      {{"p"}, 10, 0},              // paused
      {{"n"}, 1, 1},               // one frame while paused
      {{"p", "["}, 8, 4},          // running at half speed
      {{"backspace", "]"}, 3, 6},  // normal, then twice the speed
  };
  for (const Case& c : cases) {
    for (const auto& k : c.keys) loop.Handle(KeyEvent(k));
    // Counted after the keys are handled, so the single step of "n" has to happen in the Advance
    // that follows and not in Handle.
    const int64_t before = loop.game_frames();
    for (int i = 0; i < c.shown; ++i) loop.Advance();
    EXPECT_EQ(loop.game_frames() - before, c.game_frames) << c.keys.front();
  }
}

TEST_F(CityView, ARightClickSelectsAnObjectAndCCopiesTheAddressOfTheHighlightedField) {
  ViewLoop loop(*city.session, false, 1);
  std::string copied;
  // Stands in for the system clipboard, so that the copied text can be read back here.
  loop.clipboard = [&](const std::string& text) { copied = text; };
  loop.Advance();
  loop.Compose();
  // The player stands at the centre of the map.
  loop.Handle(Mouse(WindowEvent::ButtonDown, {kWindowMapWidth / 2.0f, kWindowMapHeight / 2.0f}, 3));
  ASSERT_TRUE(loop.scene().selected);
  EXPECT_EQ(loop.scene().selected->tag(), "Player");
  const auto& picture = loop.Compose();
  ASSERT_FALSE(picture.panel.empty());
  EXPECT_EQ(picture.panel[0], loop.scene().selected->path());
  loop.Handle(KeyEvent("c"));
  EXPECT_EQ(copied, loop.scene().selected->path()) << "no field highlighted: the path";
  // Moves the highlight from nothing to the first field. The copied address is then the object's
  // path, a "#", and the component and field names.
  loop.Handle(KeyEvent("."));
  loop.Handle(KeyEvent("c"));
  EXPECT_EQ(copied, loop.scene().selected->path() + "#Transform.localPosition");
  loop.Handle(KeyEvent("escape"));
  EXPECT_FALSE(loop.scene().selected);
  const auto* market = ItemNamed(loop, "MarketButton");
  ASSERT_NE(market, nullptr);
  loop.Handle(Mouse(WindowEvent::ButtonDown, market->rect.center(), 3));
  ASSERT_TRUE(loop.scene().selected) << "a HUD widget is selected as the map's objects are";
  // A label's path begins with the path of the button it sits in, so the prefix accepts either
  // one.
  EXPECT_TRUE(loop.scene().selected->path().starts_with(market->object->path()))
      << "the topmost widget there: the button or its label, " << loop.scene().selected->path();

  // A larger window gives the map the room; the panel keeps its width at the right.
  loop.SetWindowSize(kWindowMapWidth + kPanelWidth + 300, kWindowMapHeight + 100);
  const auto& wide = loop.Compose();
  // The window is 300 wider and 100 higher than map and panel together need, and the map gets all
  // of it.
  EXPECT_EQ(wide.camera.width, kWindowMapWidth + 300);
  EXPECT_EQ(wide.camera.height, kWindowMapHeight + 100);
  engine::GameObject* before = loop.scene().selected.get();
  // At the old size this point, 150 pixels past the map's edge, is where the panel began; now the
  // map reaches 300 pixels past that edge. A click still judged by the old size would leave the
  // selection as it was.
  loop.Handle(Mouse(WindowEvent::ButtonDown, {kWindowMapWidth + 150.0f, 20}, 3));
  EXPECT_NE(loop.scene().selected.get(), before) << "a right click on the map, not on the panel";
}

TEST_F(CityView, EveryObjectIsReachableFromTheScenesRootsAndReferencesAreFollowed) {
  ViewLoop loop(*city.session, false, 1);
  loop.Advance();
  loop.Compose();
  // Nothing selected: the panel lists the scene's roots; Enter selects the highlighted one.
  loop.Handle(KeyEvent("."));
  loop.Handle(KeyEvent("return"));
  ASSERT_TRUE(loop.scene().selected);
  EXPECT_EQ(loop.scene().selected->transform().parent(), nullptr) << "a root";
  // Moves the highlight down a row at a time until the row's text starts with the prefix, and
  // composes before each look because the rows are read from the picture. The limit of 400 steps
  // makes a missing row a failure and not an endless loop. The prefixes carry the two spaces of
  // indent the rows have.
  auto highlight = [&](const std::string& prefix) {
    for (int i = 0; i < 400; ++i) {
      const auto& p = loop.Compose();
      if (p.panelHighlight >= 0 &&
          p.panel[static_cast<size_t>(p.panelHighlight)].starts_with(prefix))
        return true;
      loop.Handle(KeyEvent("."));
    }
    return false;
  };
  // A pooled traffic car among the roots, down through a reference field and back up.
  ASSERT_TRUE(loop.scene().selected);
  // Drops the root picked above, so that the panel lists the scene's roots again.
  loop.Handle(KeyEvent("escape"));
  loop.Compose();
  ASSERT_TRUE(highlight("  Car_Sedan_0"));
  loop.Handle(KeyEvent("return"));
  // The prefix would also match a longer name such as "Car_Sedan_01", so the exact name is checked
  // after the selection.
  ASSERT_EQ(loop.scene().selected->name(), "Car_Sedan_0");
  loop.Compose();
  ASSERT_TRUE(highlight("  Body"));
  loop.Handle(KeyEvent("return"));
  ASSERT_EQ(loop.scene().selected->path(), "/Car_Sedan_0/Body") << "a child";
  loop.Handle(KeyEvent("u"));
  ASSERT_EQ(loop.scene().selected->path(), "/Car_Sedan_0");
  loop.Compose();
  ASSERT_TRUE(highlight("  main_body_collider = "));
  loop.Handle(KeyEvent("return"));
  ASSERT_TRUE(loop.scene().selected);
  EXPECT_EQ(loop.scene().selected->path(), "/Car_Sedan_0/Body/BodyCollider");
  // "u" goes to the parent in the hierarchy and not back to where the reference was followed from,
  // so it lands on Body and not on the car.
  loop.Handle(KeyEvent("u"));
  EXPECT_EQ(loop.scene().selected->path(), "/Car_Sedan_0/Body");
}

TEST_F(CityView, TheTimelineHasARowPerGameSecondWithTheCityPeopleAndCars) {
  const std::string path = city.folder.path() + "/timeline.csv";
  Timeline timeline;
  ASSERT_TRUE(timeline.Open(path, city.world()));
  // The 150 frames make two full seconds and part of a third, and the unfinished second gets no
  // row. Every frame reports 0.002 s, so the mean in the last column is 2.000 ms.
  for (int i = 0; i < 150; ++i) {
    city.session->Frame({});
    timeline.AfterFrame(city.world(), 0.002);
  }
  // Closed before the file is read, so that all rows have reached the disk.
  ASSERT_TRUE(timeline.Close());
  std::ifstream in(path);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 3u) << "the header and two full seconds";
  EXPECT_EQ(rows[0], Timeline::kHeader);
  std::vector<std::string> cells;
  std::stringstream row(rows[2]);
  for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 9u);
  EXPECT_EQ(cells[0], "2");
  EXPECT_EQ(cells[3], "100") << "health";
  EXPECT_GT(std::stoi(cells[6]), 0) << "people active";
  EXPECT_GT(std::stoi(cells[7]), 0) << "cars active";
  EXPECT_EQ(cells[8], "2.000") << "the frame time's mean in milliseconds";
}

}  // namespace
}  // namespace app
