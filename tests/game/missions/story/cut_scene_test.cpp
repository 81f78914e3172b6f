/*
 * Plays the city's opening scene from a small JSON scene and checks who is visible, when, and what
 * is stored. At the start the director hides the interface and shows the scene, and after six
 * seconds it offers the skip. Skipping or watching to the end stores the mark "SC", and a city
 * opened with that mark goes straight to play. The waits run on game time, so they stop when the
 * game does.
 */
#include <string>

#include "engine/audio/audio.h"
#include "game/missions/story/cut_scene.h"
#include "game/progress/progress_keys.h"
#include "game/ui/ui_fixture.h"

namespace {

namespace keys = progress_keys;

// Loading is a child of CutSceneUI, so it cannot be seen while that parent is hidden, even if it
// is switched on itself. The tests rely on this after a skip.
const char* kCity = R"({"name": "city", "objects": [
  {"name": "Director", "components": [
    {"type": "CutSceneSetting", "Loading": "/CutSceneUI/Loading", "CutScene": "/CutScene",
     "SideQuests": "/SideQuests", "Map": "/Map", "UI": "/UI", "CutSceneUI": "/CutSceneUI",
     "skipbutton": "/CutSceneUI/Skip", "cutscene1": "/CutScene/Shot1",
     "_Manager": "/UI#AudioSource"}]},
  {"name": "UI", "components": [{"type": "AudioSource", "playOnAwake": false}]},
  {"name": "Map"}, {"name": "SideQuests"},
  {"name": "CutScene", "active": false, "children": [{"name": "Shot1", "active": false}]},
  {"name": "CutSceneUI", "active": false, "children": [
    {"name": "Skip", "active": false}, {"name": "Loading", "active": false}]}
]})";

class OpeningCutscene : public game_test::UiFixture {
 protected:
  void Open() {
    Load(kCity);
    world().Frames(1);
    setting_ = world().FindObjectOfType<CutSceneSetting>();
  }
  bool ManagerOn() { return Named("UI")->GetComponent<engine::AudioSource>()->enabled(); }
  bool InterfaceShown() { return Shown("UI") && Shown("Map") && Shown("SideQuests"); }
  bool InterfaceHidden() { return !Shown("UI") && !Shown("Map") && !Shown("SideQuests"); }
  std::string Mark() { return keys::SaveCutScene.Get(); }
  CutSceneSetting* setting_ = nullptr;
};

TEST_F(OpeningCutscene, AFirstStartPlaysItAndTheSkipComesAfterSixSeconds) {
  Open();
  EXPECT_TRUE(Shown("CutScene"));
  EXPECT_TRUE(Shown("CutScene/Shot1"));
  EXPECT_TRUE(Shown("CutSceneUI"));
  EXPECT_TRUE(InterfaceHidden());
  EXPECT_FALSE(ManagerOn());
  world().Seconds(5.9);
  EXPECT_FALSE(Shown("CutSceneUI/Skip"));
  world().Seconds(0.2);
  EXPECT_TRUE(Shown("CutSceneUI/Skip"));
  EXPECT_EQ(Mark(), "");
  // Skipping restores in one call everything the start had changed, the audio source included.
  setting_->skip();
  EXPECT_EQ(Mark(), "SC") << "stored at once";
  EXPECT_FALSE(Shown("CutScene"));
  EXPECT_FALSE(Shown("CutSceneUI"));
  EXPECT_FALSE(Shown("CutSceneUI/Skip"));
  EXPECT_TRUE(InterfaceShown());
  EXPECT_TRUE(ManagerOn());
  // The timed end still shows the loading screen, which stays inside the hidden interface.
  world().Seconds(CutSceneSetting::kLength);
  EXPECT_FALSE(world().FindAnyNamed("Loading")->activeInHierarchy());

  // The mark outlives the restart, and it alone keeps the scene and its skip button from coming
  // back.
  Fresh();  // the next start of the city
  Open();
  EXPECT_FALSE(Shown("CutScene"));
  EXPECT_FALSE(Shown("CutSceneUI"));
  EXPECT_TRUE(InterfaceShown());
  EXPECT_TRUE(ManagerOn());
  world().Seconds(7);
  EXPECT_FALSE(Shown("CutSceneUI/Skip"));
}

TEST_F(OpeningCutscene, WatchedToItsEndItIsMarkedSeenAndTheLoadingScreenRuns) {
  Open();
  // The end falls between 91.7 and 91.8 seconds; until then neither the mark nor the loading
  // screen may appear.
  world().Seconds(91.7);
  EXPECT_EQ(Mark(), "");
  EXPECT_FALSE(Shown("CutSceneUI/Loading"));
  world().Seconds(0.1);
  EXPECT_EQ(Mark(), "SC");
  EXPECT_TRUE(world().FindAnyNamed("Loading")->activeInHierarchy());
}

TEST_F(OpeningCutscene, ItsWaitsStandStillWhileTheGameDoes) {
  Open();
  world().time.timeScale = 0.0f;
  // Ten seconds would be ample for the six-second wait if it ran on real time.
  world().Seconds(10);
  EXPECT_FALSE(Shown("CutSceneUI/Skip"));
  world().time.timeScale = 1.0f;
  world().Seconds(6.1);
  EXPECT_TRUE(Shown("CutSceneUI/Skip"));
}

}  // namespace
