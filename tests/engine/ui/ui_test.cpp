/*
 * Checks how widgets hold their state and pass events on to game code. Most tests load a small
 * JSON scene through the UITest fixture, act on a widget and then read what the bound Shop
 * component recorded or what the captured log says. An event has two kinds of receivers: bindings
 * from the scene, looked up by name through the Shop's registered operations, and listeners added
 * in code, which run after them. The prize wheel is tested on its own, its random choice against a
 * second implementation fed with the same seeds and its spin by stepping a world through time.
 */
#include <gtest/gtest.h>

#include "engine/ui/prize_wheel.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// Stands in for a game component: operations a widget can be bound to.
class Shop : public Behaviour {
  BOROUGH_TYPE(Shop, Behaviour)
 public:
  // One entry per call, in the order of arrival, so a test can compare order and arguments at
  // once.
  std::vector<std::string> calls;
  // A plain field: bindings write it by its registered name, without an operation in between.
  int32_t level = 0;
  void Buy(int32_t n) { calls.push_back("Buy " + std::to_string(n)); }
  void Ping() { calls.push_back("Ping"); }
  // to_string writes a float with six decimals, so 0.5 is recorded as "Volume 0.500000".
  void Volume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  void Sound(bool on) { calls.push_back(on ? "Sound on" : "Sound off"); }
  void Show(Ref<GameObject> go) { calls.push_back("Show " + (go ? go->name() : "null")); }
  void Won(int32_t index) { calls.push_back("Won " + std::to_string(index)); }
  // Replaces the scene at once, as a menu button does when tapped between frames.
  void Leave() {
    // Counted before the load, because loading destroys this very component; nothing after it may
    // touch a member.
    ++leaves;
    ASSERT_TRUE(
        world().scenes().LoadFromJson(Value::parse(R"({"name": "next", "objects": []})"), "next"));
  }
  // Static so that the count outlives the component. It also outlives a test, so whoever reads it
  // sets it to 0 first.
  static inline int leaves = 0;
  // Bindings find fields and operations by the names given here. A method left out of the list
  // cannot be reached from a scene.
  static void Describe(TypeInfo<Shop>& t) {
    t.field("level", &Shop::level)
        .op("Buy", &Shop::Buy)
        .op("Ping", &Shop::Ping)
        .op("Volume", &Shop::Volume)
        .op("Sound", &Shop::Sound)
        .op("Show", &Shop::Show)
        .op("Won", &Shop::Won)
        .op("Leave", &Shop::Leave);
  }
};
// Makes the type known by name, which the "type": "Shop" entries in the scenes need.
BOROUGH_REGISTER(Shop);

class UITest : public ::testing::Test {
 protected:
  // Capture starts before the scene is loaded, since bindings are checked and reported during the
  // load.
  void SetUp() override {
    Log::SetCapture(true);
    Log::ClearCaptured();
  }
  void TearDown() override { Log::Reset(); }
  // Wraps a JSON array of objects into a whole scene and loads it. The array must hold a root
  // object "Shop" with a Shop component, as the result of Find is used unchecked. A failed
  // assertion here leaves only this helper, not the test that called it.
  void Load(const char* objects) {
    Status s = w.scenes().LoadFromJson(
        Value::parse(std::string(R"({"name": "ui", "objects": )") + objects + "}"), "ui");
    ASSERT_TRUE(s) << s.message;
    shop = w.Find("Shop")->GetComponent<Shop>();
  }
  // Also finds objects that are switched off. The name must exist in the scene, because the result
  // is used without a check.
  template <class T>
  T* Get(const char* name) {
    return w.FindAnyNamed(name)->GetComponent<T>();
  }
  World w;
  // Owned by the world: the pointer is dead once the object is destroyed or another scene replaces
  // this one.
  Shop* shop = nullptr;
};

TEST_F(UITest, AButtonWhoseBindingReplacesTheSceneStopsThere) {
  // The same binding stands twice, so a click that went on after the first would count 2 leaves.
  Load(R"([{"name": "Shop", "components": [{"type": "Shop"}]},
           {"name": "Leave", "components": [{"type": "Button", "onClick": [
             {"target": "/Shop", "op": "Leave"}, {"target": "/Shop", "op": "Leave"}]}]}])");
  auto* button = Get<Button>("Leave");
  int heard = 0;
  button->onClick.AddListener([&heard] { ++heard; });
  Shop::leaves = 0;
  // The click reports success although its own button was destroyed on the way. From here on the
  // button pointer must not be used.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(Shop::leaves, 1) << "the rest of a destroyed button's bindings does not run";
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(w.Find("Leave"), nullptr);
}

TEST_F(UITest, ButtonClickRunsBindingsInOrderThenListenersLikeATap) {
  // The three bindings differ in form: one leaves the component to be found by its operation, one
  // names it, and one passes an object given by its path instead of a value.
  Load(R"([{"name": "Shop", "components": [{"type": "Shop"}]},
           {"name": "Panel"},
           {"name": "Canvas", "components": [{"type": "EventSystem"}], "children": [
             {"name": "Buy", "components": [{"type": "Button", "onClick": [
               {"target": "/Shop", "op": "Buy", "argument": 2},
               {"target": "/Shop", "component": "Shop", "op": "Ping"},
               {"target": "/Shop", "op": "Show", "objectArgument": "/Panel"}]}]}]}])");
  auto* button = Get<Button>("Buy");
  // The listener is added in code, yet it has to come last in the recorded order, after all three
  // bindings.
  button->onClick.AddListener([this] { shop->calls.push_back("listener"); });

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"Buy 2", "Ping", "Show Panel", "listener"}));
  // A click selects the button in the scene's event system, as a tap would.
  EXPECT_EQ(EventSystem::current(w)->currentSelectedGameObject(), &button->gameObject());

  // What a tap cannot reach, a click does not reach either.
  shop->calls.clear();
  // Each obstacle is removed before the next is set up, so every refused click has just one cause:
  // not interactable, component disabled, parent object inactive.
  button->set_interactable(false);
  EXPECT_FALSE(button->Click());
  button->set_interactable(true);
  button->set_enabled(false);
  EXPECT_FALSE(button->Click());
  button->set_enabled(true);
  w.Find("Canvas")->SetActive(false);
  EXPECT_FALSE(button->Click());
  EXPECT_TRUE(shop->calls.empty());

  // By name, as a playtest clicks it.
  w.FindAnyNamed("Canvas")->SetActive(true);
  // Removes only what code has added. The three bindings from the scene stay, hence 3 calls below
  // and not 4.
  button->onClick.RemoveAllListeners();
  button->gameObject().SendMessage("Click");
  EXPECT_EQ(shop->calls.size(), 3u);
}

TEST_F(UITest, BadBindingsAreNamedAtStartAndSkippedOnClick) {
  // Three bindings are wrong, each in its own way: an unknown operation, an unknown component type
  // and an argument of the wrong type. The last is sound and has to run in spite of them.
  Load(R"([{"name": "Shop", "components": [{"type": "Shop"}]},
           {"name": "B", "components": [{"type": "Button", "onClick": [
             {"target": "/Shop", "op": "Sell"},
             {"target": "/Shop", "component": "Animator2", "op": "Ping"},
             {"target": "/Shop", "op": "Buy", "argument": "many"},
             {"target": "/Shop", "op": "Ping"}]}]}])");
  EXPECT_TRUE(
      Log::CapturedContains("/B#Button.onClick: no component of /Shop has the operation \"Sell\""));
  EXPECT_TRUE(Log::CapturedContains("unknown component type \"Animator2\""));
  // Drops the messages from the load, so that those found below must come from the click.
  Log::ClearCaptured();
  // Skipped bindings do not make the click fail; its result tells whether the button took it.
  EXPECT_TRUE(Get<Button>("B")->Click());
  EXPECT_EQ(shop->calls, std::vector<std::string>{"Ping"});
  EXPECT_TRUE(Log::CapturedContains("Sell"));
  // The text "many" cannot become the int32_t that Buy takes, so the call is not made and the
  // message names the operation.
  EXPECT_TRUE(Log::CapturedContains("Shop.Buy: argument of Buy"));

  // A target destroyed since is skipped with a warning.
  w.DestroyImmediate(w.Find("Shop"));
  Log::ClearCaptured();
  // The button is an object of its own and outlives the shop. Since the shop pointer is now dead,
  // only the log can be checked.
  EXPECT_TRUE(Get<Button>("B")->Click());
  EXPECT_TRUE(Log::CapturedContains("has no target"));
}

TEST_F(UITest, BindingsSwitchObjectsAndWriteFieldsAndPropertiesByName) {
  // "Close" covers three kinds of target: the object itself under the name GameObject, a property
  // of the component, and a plain field.
  Load(R"([{"name": "Shop", "components": [{"type": "Shop"}]},
           {"name": "Panel"},
           {"name": "Close", "components": [{"type": "Button", "onClick": [
             {"target": "/Panel", "component": "GameObject", "op": "SetActive", "argument": false},
             {"target": "/Shop", "component": "Shop", "op": "enabled", "argument": false},
             {"target": "/Shop", "component": "Shop", "op": "level", "argument": 3}]}]},
           {"name": "Bad", "components": [{"type": "Button", "onClick": [
             {"target": "/Panel", "component": "GameObject", "op": "SetActive", "argument": 1},
             {"target": "/Panel", "component": "GameObject", "op": "Destroy"},
             {"target": "/Shop", "component": "Shop", "op": "level", "argument": "high"}]}]}])");
  EXPECT_TRUE(Log::CapturedContains("GameObject has no operation \"Destroy\" (only SetActive)"));
  EXPECT_TRUE(Get<Button>("Close")->Click());
  // Looked up by FindAnyNamed because the panel is switched off by now.
  EXPECT_FALSE(w.FindAnyNamed("Panel")->activeSelf());
  EXPECT_FALSE(shop->enabled());
  // The binding before this one disabled the shop, and the field is still written: a disabled
  // component can be a target.
  EXPECT_EQ(shop->level, 3);

  // Wrong arguments change nothing and say what was wrong.
  w.FindAnyNamed("Panel")->SetActive(true);
  Log::ClearCaptured();
  // The number 1 is not taken for true, and "high" is no integer. The panel was switched on again
  // beforehand, so a wrongly accepted SetActive or Destroy could show, and level keeps the 3 from
  // the first button.
  EXPECT_TRUE(Get<Button>("Bad")->Click());
  EXPECT_TRUE(w.FindAnyNamed("Panel")->activeSelf());
  EXPECT_EQ(shop->level, 3);
  EXPECT_TRUE(Log::CapturedContains("GameObject.SetActive needs a true or false argument"));
  EXPECT_TRUE(Log::CapturedContains("Shop.level"));
}

TEST_F(UITest, SliderClampsRoundsAndCallsBackOnlyOnChange) {
  Load(R"([{"name": "Shop", "components": [{"type": "Shop"}]},
           {"name": "Music", "components": [{"type": "Slider", "minValue": 0.0001, "maxValue": 1, "value": 1,
             "onValueChanged": [{"target": "/Shop", "op": "Volume"}]}]}])");
  auto* slider = Get<Slider>("Music");
  EXPECT_TRUE(shop->calls.empty());  // the file's value is no change
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  // Four calls but three reports: the second 0.5 changes nothing, 7 is clamped to the maximum 1
  // and -1 to the minimum 0.0001.
  slider->set_value(0.5f);
  slider->set_value(0.5f);
  slider->set_value(7.0f);
  slider->set_value(-1.0f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.0001f}));
  EXPECT_EQ(shop->calls.front(), "Volume 0.500000");  // the binding takes the slider's value

  // The value is stored, but neither the listener nor the binding hears of it.
  slider->SetValueWithoutNotify(0.25f);
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);

  // Both limits move outwards, so the value of 0.25 stays in range.
  slider->set_maxValue(10.0f);
  slider->set_minValue(0.0f);
  slider->wholeNumbers = true;
  // 3.6 is rounded to 4, which is (4 - 0) / (10 - 0) = 0.4 of the range.
  slider->set_value(3.6f);
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
  slider->set_maxValue(2.0f);  // shrinking the range pulls the value in, and says so
  EXPECT_FLOAT_EQ(heard.back(), 2.0f);
}

TEST_F(UITest, ToggleCallsBackAndAGroupKeepsOneOn) {
  Load(R"([{"name": "Shop", "components": [{"type": "Shop"}]},
           {"name": "Sound", "components": [{"type": "Toggle", "isOn": true,
             "onValueChanged": [{"target": "/Shop", "op": "Sound"}]}]},
           {"name": "Tabs", "components": [{"type": "ToggleGroup"}], "children": [
             {"name": "A", "components": [{"type": "Toggle", "isOn": true, "group": "/Tabs#ToggleGroup"}]},
             {"name": "B", "components": [{"type": "Toggle", "isOn": false, "group": "/Tabs#ToggleGroup"}]}]}])");
  auto* sound = Get<Toggle>("Sound");
  // This toggle is in no group, so a click may switch it off.
  EXPECT_TRUE(sound->Click());
  EXPECT_FALSE(sound->isOn());
  // It is off already, so nothing is reported; only the click and the next line leave an entry.
  sound->set_isOn(false);
  sound->set_isOn(true);
  EXPECT_EQ(shop->calls, (std::vector<std::string>{"Sound off", "Sound on"}));

  auto* a = Get<Toggle>("A");
  auto* b = Get<Toggle>("B");
  // Switching B on makes the group switch A off; the test never touches A itself.
  b->Click();
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  b->Click();  // the only one on cannot be switched off
  EXPECT_TRUE(b->isOn());
  // Lifts the rule that one toggle must stay on, so the same click that had no effect now works.
  Get<ToggleGroup>("Tabs")->allowSwitchOff = true;
  b->Click();
  EXPECT_FALSE(b->isOn());
}

TEST_F(UITest, WidgetsHoldTheirStateAndAssetsComeByName) {
  Load(R"([{"name": "Shop", "components": [{"type": "Shop"}]},
           {"name": "Canvas", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"},
                                             {"type": "RectTransform", "sizeDelta": [300, 50]},
                                             {"type": "GridLayoutGroup", "cellSize": [80, 40], "constraint": "FixedColumnCount",
                                              "constraintCount": 3}]},
           {"name": "Bar", "components": [{"type": "Image", "sprite": "sprite:health", "fillAmount": 0.5,
                                           "imageType": "Filled"}]},
           {"name": "Shirt", "components": [{"type": "Renderer", "materials": [{"name": "Body", "mainTexture": "texture:red"}]}]},
           {"name": "Label", "components": [{"type": "Text", "text": "$0", "color": "#ff0000"}]}])");
  EXPECT_EQ(Get<Canvas>("Canvas")->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(Get<RectTransform>("Canvas")->sizeDelta, Vector2(300, 50));
  auto* grid = Get<GridLayoutGroup>("Canvas");
  // With three columns, index 4 is row 1, column 1. That is one cell width to the right and one
  // cell height down, and down is negative: (80, -40).
  EXPECT_EQ(grid->CellOffset(4), Vector2(80, -40));

  auto* bar = Get<Image>("Bar");
  // The scene's reference carries a kind before the colon, and the name read back is only the part
  // after it.
  EXPECT_EQ(bar->mainTextureName(), "health");
  EXPECT_EQ(bar->imageType, ImageType::Filled);
  // A fill amount beyond either end is brought back to 0..1 when it is set.
  bar->set_fillAmount(1.7f);
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  bar->set_fillAmount(-0.2f);
  EXPECT_EQ(bar->fillAmount(), 0.0f);

  auto* shirt = Get<Renderer>("Shirt");
  EXPECT_EQ(shirt->material().mainTextureName(), "red");
  // The texture is requested by its bare name from the world's UI service, and the material
  // reports that same name.
  shirt->material().mainTexture = w.Service<UIService>().GetTexture("blue");
  EXPECT_EQ(shirt->material().mainTextureName(), "blue");
  EXPECT_EQ(Get<Text>("Label")->color, Color::red());

  // The copy of a widget keeps its bindings but not the listeners code added to the original.
  auto* b = w.CreateGameObject("Btn")->AddComponent<Button>();
  // The fields follow the order of the scene's keys: target, component, operation, argument and
  // object argument.
  b->onClick.bindings.push_back({&shop->gameObject(), "", "Ping", {}, {}});
  b->onClick.AddListener([] {});
  auto* copy = w.Instantiate(b->gameObject())->GetComponent<Button>();
  EXPECT_EQ(copy->onClick.bindings.size(), 1u);
  EXPECT_EQ(copy->onClick.listenerCount(), 0u);
}

TEST_F(UITest, EffectsLinesMarkersAndOutlines) {
  GameObject* fx = w.CreateGameObject("Blood");
  // Kept inactive while it is set up; the effect would otherwise start playing on being added,
  // before its duration and loop are set.
  fx->SetActive(false);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.5f;
  ps->startLifetime = 0.25f;
  auto* child = w.CreateGameObject("Drops", &fx->transform())->AddComponent<ParticleSystem>();
  // The child does not start by itself, so if it plays, its parent has started it.
  child->playOnAwake = false;
  fx->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(child->isPlaying());  // playing an effect plays its children
  // 31 steps are about 0.517 s, just past the duration of 0.5 s. The one step over 30 keeps
  // rounding in the summed time from deciding the result.
  for (int i = 0; i < 31; ++i) w.Step(1.0f / 60);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());  // its last particles still fade
  // The last particles may live until 0.5 + 0.25 = 0.75 s, which is 45 steps; 31 + 16 = 47 steps
  // are past that.
  for (int i = 0; i < 16; ++i) w.Step(1.0f / 60);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  // The first play was the automatic one when the object was switched on.
  EXPECT_EQ(ps->playCount(), 2);
  ps->Stop();
  EXPECT_FALSE(child->isPlaying());

  auto* line = w.CreateGameObject("Aim")->AddComponent<LineRenderer>();
  line->set_positionCount(2);
  line->SetPosition(1, {1, 2, 3});
  EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
  Log::ClearCaptured();
  // Two positions have the indices 0 and 1. A write to 2 is logged with the object's path and
  // dropped; it does not lengthen the line.
  line->SetPosition(2, {0, 0, 0});
  EXPECT_TRUE(Log::CapturedContains("index 2 out of bounds (positionCount 2) on /Aim"));
  EXPECT_EQ(line->positionCount(), 2);

  auto* marker = w.CreateGameObject("Dialogue")->AddComponent<MinimapMarker>();
  EXPECT_TRUE(marker->visible());
  marker->gameObject().SendMessage("Hide");
  EXPECT_FALSE(marker->visible());
  // Shown again first, so that the next false can only come from the inactive object.
  marker->Show();
  marker->gameObject().SetActive(false);
  EXPECT_FALSE(marker->visible());

  auto* outline = w.CreateGameObject("Car")->AddComponent<Outline>();
  outline->set_enabled(false);
  EXPECT_FALSE(outline->enabled());
}

// ----- prize wheel -----

std::vector<PrizePiece> Pieces(std::initializer_list<float> chances) {
  std::vector<PrizePiece> out;
  int i = 0;
  for (float c : chances) {
    // The index is left unset here; the spin test expects the wheel to fill it in for its handler.
    PrizePiece p;
    p.label = "P" + std::to_string(i);
    // The counter moves on after the label has been made, so the piece "P0" is worth 10 and "P1"
    // is worth 20.
    p.amount = 10 * ++i;
    p.chance = c;
    out.push_back(p);
  }
  return out;
}

// The rule written out once more, from the same draws, to hold the wheel to it exactly.
int32_t ReferencePick(const std::vector<PrizePiece>& pieces, Random& r) {
  // Added up as floats from the first piece to the last. Another order or type could round
  // differently and part from the wheel's choice for some seed.
  float sum = 0;
  for (const auto& p : pieces) sum += p.chance;
  float draw = r.Range(0.0f, sum);
  float running = 0;
  size_t i = 0;
  for (; i < pieces.size(); ++i) {
    running += pieces[i].chance;
    // Stops at the first piece whose running sum reaches the draw. For chances 0, 30, 0, 70, 0 a
    // draw of 20 stops at piece 1 and a draw of 45 at piece 3. A draw of exactly 0 stops at piece
    // 0, although its chance is zero.
    if (running >= draw) break;
  }
  // If rounding left the running sum below the draw, the last piece is taken. An empty list would
  // wrap around here, so callers must pass at least one piece.
  if (i == pieces.size()) i = pieces.size() - 1;
  // A piece with a chance is final, and no second number is drawn.
  if (pieces[i].chance > 0) return static_cast<int32_t>(i);
  // A zero-chance piece is replaced by one of those that have a chance, all equally likely. At
  // least one must exist, or the index below has nothing to choose from.
  std::vector<int32_t> live;
  for (size_t j = 0; j < pieces.size(); ++j)
    if (pieces[j].chance > 0) live.push_back(static_cast<int32_t>(j));
  return live[static_cast<size_t>(r.Range(0, static_cast<int>(live.size())))];
}

TEST(PrizeWheelPick, FollowsTheRunningSumOfChancesAndReplacesZeroChancePieces) {
  struct Case {
    const char* name;
    std::vector<PrizePiece> pieces;
  };
  std::vector<Case> cases = {{"even", Pieces({25, 25, 25, 25})},
                             {"skewed", Pieces({5, 80, 10, 5})},
                             {"zeros inside", Pieces({0, 30, 0, 70, 0})},
                             {"zero first", Pieces({0, 1})},
                             {"fractions", Pieces({0.5f, 99.5f})}};
  for (const auto& c : cases) {
    std::vector<int> counts(c.pieces.size());
    for (uint32_t seed = 0; seed < 4000; ++seed) {
      // Two generators with the same seed give the same numbers, so both functions must also draw
      // equally often and in the same order to agree.
      Random a(seed), b(seed);
      int32_t got = PrizeWheel::Pick(c.pieces, a);
      ASSERT_EQ(got, ReferencePick(c.pieces, b)) << c.name << " seed " << seed;
      ++counts[static_cast<size_t>(got)];
    }
    float sum = 0;
    for (const auto& p : c.pieces) sum += p.chance;
    // Shares are compared with chance / sum, so the chances need not add up to 100: "zero first"
    // sums to 1. For a share of one half, the standard deviation over 4000 draws is about 0.008,
    // which makes 0.03 a wide margin; the fixed seeds repeat the same result on each run.
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      if (c.pieces[i].chance == 0)
        EXPECT_EQ(counts[i], 0) << c.name << " piece " << i;
      else
        EXPECT_NEAR(counts[i] / 4000.0, c.pieces[i].chance / sum, 0.03) << c.name << " piece " << i;
    }
  }
}

TEST(PrizeWheelPick, AllZeroChancesDrawUniformlyAndAnEmptyWheelPicksNothing) {
  auto pieces = Pieces({0, 0, 0});
  std::vector<int> counts(3);
  Random r(7);
  for (int i = 0; i < 3000; ++i) ++counts[static_cast<size_t>(PrizeWheel::Pick(pieces, r))];
  // 3000 draws over three pieces give 1000 each on average with a standard deviation of about 26,
  // so 120 leaves ample room.
  for (int c : counts) EXPECT_NEAR(c, 1000, 120);
  EXPECT_EQ(PrizeWheel::Pick({}, r), -1);
}

TEST(PrizeWheelSpin, ReportsOncePerSpinAfterItsDurationAndIgnoresSpinsWhileSpinning) {
  // This test does not use the fixture, so it starts the capture itself and has to reset the log
  // at its end.
  Log::SetCapture(true);
  World w;
  auto* shop = w.CreateGameObject("Shop")->AddComponent<Shop>();
  auto* wheel = w.CreateGameObject("Wheel")->AddComponent<PrizeWheel>();
  // Only the middle piece has a chance, which makes the outcome certain whatever the wheel draws.
  wheel->pieces = Pieces({0, 100, 0});
  wheel->spinDuration = 1.0f;
  wheel->onSpinEnd.bindings.push_back({&shop->gameObject(), "", "Won", {}, {}});
  std::vector<std::string> ends;
  wheel->OnSpinEnd([&](const PrizePiece& p) { ends.push_back("first " + p.label); });
  // The wheel keeps a single handler: this one takes the place of the first. The binding above is
  // separate and still runs.
  wheel->OnSpinEnd([&](const PrizePiece& p) {
    ends.push_back(p.label + " " + std::to_string(p.index) + " " + std::to_string(p.amount));
  });

  wheel->Spin();
  EXPECT_TRUE(wheel->isSpinning());
  // The prize is settled when the spin starts; the turning only delays the report.
  EXPECT_EQ(wheel->targetIndex(), 1);
  // Half of the one-second spin. If a repeated Spin() started it over, the wheel would still be
  // turning after the 30 steps that follow.
  for (int i = 0; i < 30; ++i) {
    w.Step(1.0f / 60);
    wheel->Spin();  // ignored: still turning
  }
  EXPECT_TRUE(ends.empty());
  for (int i = 0; i < 30; ++i) w.Step(1.0f / 60);
  EXPECT_FALSE(wheel->isSpinning());
  EXPECT_EQ(ends, std::vector<std::string>{"P1 1 20"});  // the replaced handler is not called
  EXPECT_EQ(shop->calls, std::vector<std::string>{"Won 1"});
  // Two more seconds, long enough for a second report if the wheel did not stop after its first.
  for (int i = 0; i < 120; ++i) w.Step(1.0f / 60);
  EXPECT_EQ(ends.size(), 1u);

  // Without pieces there is nothing to pick, so the spin does not start and the log names the
  // wheel's object.
  wheel->pieces.clear();
  wheel->Spin();
  EXPECT_FALSE(wheel->isSpinning());
  EXPECT_TRUE(Log::CapturedContains("/Wheel: the prize wheel has no pieces to spin"));
  Log::Reset();
}

}  // namespace
}  // namespace engine
