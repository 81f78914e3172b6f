/*
 * Checks which stage the story menu resumes at for the progress marks stored. Each row of a table
 * writes its marks, loads the scene, calls Menu and compares every listed stage object with the
 * expected set. The controls are checked apart, since they return only after a delay that depends
 * on the stage.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/missions/story/mission_save.h"
#include "game/progress/progress_keys.h"
#include "game/ui/ui_fixture.h"

namespace {

namespace keys = progress_keys;

// Last and Points start switched on while the other stages start off. They therefore show in each
// result that leaves them alone, and only free play turns them off.
const char* kStory = R"({"name": "story", "objects": [
  {"name": "StoryMenu", "components": [
    {"type": "MissionSave", "_first": "/Stages/First", "second": "/Stages/Second",
     "menuPanel": "/StoryMenu/MenuPanel", "_startDia": "/Stages/StartDia",
     "level1": "/Stages/L1", "level2": "/Stages/L2", "level3": "/Stages/L3",
     "level4": "/Stages/L4", "level5": "/Stages/L5", "controls": "/Stages/Controls",
     "lastscene": "/Stages/Last", "points": "/Stages/Points", "enjoyfree": "/Stages/Free"}],
   "children": [{"name": "MenuPanel"}]},
  {"name": "Stages", "children": [
    {"name": "First", "active": false}, {"name": "Second", "active": false},
    {"name": "StartDia", "active": false}, {"name": "L1", "active": false},
    {"name": "L2", "active": false}, {"name": "L3", "active": false},
    {"name": "L4", "active": false}, {"name": "L5", "active": false},
    {"name": "Controls", "active": false}, {"name": "Last"}, {"name": "Points"},
    {"name": "Free", "active": false}]}
]})";

class StoryMenu : public game_test::UiFixture {};

// What `Menu` shows for the marks stored, and how long the controls take to come back.
TEST_F(StoryMenu, MenuResumesAtTheFurthestStageWhoseMarkMatches) {
  // The furthest matching mark decides: with first, third and fourth stored, L5 opens. Gaps do not
  // matter, as first and fifth alone already give free play. The spelling must match exactly, so
  // "Third" counts as no mark.
  struct Case {
    const char* name;
    std::vector<std::pair<const String_key*, const char*>> marks;
    std::vector<std::string> shown;  // of the stage objects, exactly these are on
    double controls_after;           // seconds; 0: the controls stay off
  } cases[] = {
      {"no marks: the story's beginning", {}, {"StartDia", "First", "Last", "Points"}, 0},
      {"after the prologue", {{&keys::firstscene, "First"}}, {"Second", "Last", "Points"}, 0},
      {"a mark of another spelling does not match",
       {{&keys::firstscene, "first"}, {&keys::thirdscene, "Third"}},
       {"StartDia", "First", "Last", "Points"},
       0},
      {"the second level",
       {{&keys::firstscene, "First"}, {&keys::secondscene, "second"}},
       {"L1", "Last", "Points"},
       5},
      {"the third level",
       {{&keys::firstscene, "First"}, {&keys::thirdscene, "third"}},
       {"L2", "Last", "Points"},
       3},
      {"the fifth level",
       {{&keys::firstscene, "First"}, {&keys::thirdscene, "third"}, {&keys::fourthscene, "fourth"}},
       {"L5", "Last", "Points"},
       2},
      {"the story over: free play",
       {{&keys::firstscene, "First"},
        {&keys::thirdscene, "third"},
        {&keys::fourthscene, "fourth"},
        {&keys::fifthscene, "fifth"}},
       {"Free"},
       2},
      {"the first and the last mark alone also end in free play",
       {{&keys::firstscene, "First"}, {&keys::fifthscene, "fifth"}},
       {"Free"},
       2},
  };
  // Controls is left out because it comes on later, by time. L3 and L4 are listed although no row
  // expects them, so that showing either by mistake fails the row.
  const char* stages[] = {"First", "Second", "StartDia", "L1",     "L2",  "L3",
                          "L4",    "L5",     "Last",     "Points", "Free"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    for (const auto& [key, value] : c.marks) key->Set(value);
    Load(kStory);
    world().Frames(1);
    // The marks have to be stored before this call, which reads them to choose the stage.
    world().FindObjectOfType<MissionSave>()->Menu();
    EXPECT_FALSE(Shown("StoryMenu/MenuPanel"));
    for (const char* stage : stages) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), stage) != c.shown.end();
      EXPECT_EQ(Shown(std::string("Stages/") + stage), expected) << stage;
    }
    // Six seconds is longer than the longest delay in the table, five, so controls that were
    // merely late would be caught here.
    if (c.controls_after == 0) {
      world().Seconds(6);
      EXPECT_FALSE(Shown("Stages/Controls"));
      continue;
    }
    // Brackets the delay by a tenth of a second on each side: for five seconds the controls are
    // off at 4.9 and on at 5.1.
    world().Seconds(c.controls_after - 0.1);
    EXPECT_FALSE(Shown("Stages/Controls"));
    world().Seconds(0.2);
    EXPECT_TRUE(Shown("Stages/Controls"));
  }
}

}  // namespace
