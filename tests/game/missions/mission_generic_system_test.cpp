// The story chain: clear files read at start-up, clearing the first open mission, the pass
// panel, the simple chain, the guide panel, the enemy-death event and the mission highlight.
#include <string>
#include <vector>

#include "game/missions/delegate_creator_mission_based.h"
#include "game/missions/delegate_subscriber_mission_based.h"
#include "game/missions/mission_check.h"
#include "game/missions/mission_generic_system.h"
#include "game/missions/mission_guide.h"
#include "game/missions/mission_manager.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/serialized_data.h"
#include "game/ui/ui_manager.h"
#include "mission_fixture.h"
#include "platform/record.h"
#include "support/complete_player.h"

namespace missions_test {
namespace {

using engine::GameObject;

// Three missions A, B, C; each one's next object is the following one's current object.
class ChainTest : public MissionFixture {
 protected:
  // Builds the chain with one mission per reward. It may run again after Boot(), which destroys
  // the old World, so the list of groups is cleared first: its pointers would refer to objects
  // that no longer exist.
  void Build(const std::vector<int32_t>& rewards = {100, 200, 300}) {
    groups.clear();
    for (size_t i = 0; i < rewards.size(); ++i) {
      // Index 0 gives "A", 1 gives "B" and so on. Only the first group starts on, so any other
      // group found on later was opened by the system. The names also form the clear file names,
      // such as "Mission_A".
      GameObject* g = Object(std::string(1, static_cast<char>('A' + i)), i == 0);
      groups.push_back(g);
    }
    panel = Object("PassPanel", false);
    line = TextBox("RewardLine");
    // Kept inactive until the mission list is complete, because the system reads the clear files
    // when it wakes.
    GameObject* go = Make("Missions");
    system = go->AddComponent<Mission_Generic_System>();
    for (size_t i = 0; i < rewards.size(); ++i) {
      Missions m;
      m.mission_name = "Mission_" + groups[i]->name();
      m.mission_clear_reward = rewards[i];
      m.current_misssion_gameobject = groups[i];
      // The last mission keeps its next object unset, which is the end of the chain that the
      // system has to cope with.
      if (i + 1 < rewards.size()) m.Next_misssion_gameobject = groups[i + 1];
      system->missions.push_back(m);
    }
    system->mission_pass_panel = panel;
    system->mission_pass_things_text = line;
    Wake(go);
  }
  std::vector<bool> Cleared() const {
    std::vector<bool> out;
    for (const Missions& m : system->missions) out.push_back(m.mission_cleared);
    return out;
  }
  std::vector<bool> On() const {
    std::vector<bool> out;
    for (GameObject* g : groups) out.push_back(g->activeSelf());
    return out;
  }
  // Returns nothing when no record can be read and the stored flag otherwise, so a test can tell a
  // missing file from one that says "not cleared".
  std::optional<bool> FileSays(const std::string& name) {
    auto d = serialized_data::Read(*Save_Playerpref::files(), name);
    if (!d) return std::nullopt;
    return d->mission_clear_data;
  }

  std::vector<GameObject*> groups;
  GameObject* panel = nullptr;
  engine::Text* line = nullptr;
  Mission_Generic_System* system = nullptr;
};

TEST_F(ChainTest, AFreshInstallWritesEveryClearFileAsNotCleared) {
  Build();
  EXPECT_EQ(Cleared(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(On(), (std::vector<bool>{true, false, false}));
  for (const char* name : {"Mission_A", "Mission_B", "Mission_C"})
    EXPECT_EQ(FileSays(name), std::optional<bool>(false)) << name;
  // OpenMission() returns a pointer into the system's own list, so it can be compared by address.
  EXPECT_EQ(system->OpenMission(), &system->missions[0]);
}

// One call has five effects: the reward, the clear file, the panel, the reward line and the switch
// from A's group to B's. The file is checked straight away, so the clearance is readable without
// quitting first.
TEST_F(ChainTest, ClearingPaysSavesShowsThePanelAndOpensTheNext) {
  Build();
  system->Mission_Complete();
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(FileSays("Mission_A"), std::optional<bool>(true));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(line->text, "100$");
  EXPECT_EQ(On(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Cleared(), (std::vector<bool>{true, false, false}));
}

TEST_F(ChainTest, TheRewardLineTakesTheMessageAsItsPrefix) {
  Build({500});
  system->mission_passed_message = "Reward: ";
  system->Mission_Complete();
  EXPECT_EQ(line->text, "Reward: 500$");
}

// Mission_Complete() takes no mission, so the first one not yet cleared is meant whoever calls.
// The score follows the chain: 100 + 200 = 300 after two calls, 600 after the third.
TEST_F(ChainTest, AnyCallerClearsTheFirstOpenMissionAndTheEndOfTheChainStaysPut) {
  Build();
  // An objective of the last mission calling early still clears the first one.
  system->Mission_Complete();
  system->Mission_Complete();
  EXPECT_EQ(Cleared(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Money(), 300);
  // The last mission has no next object: it still pays, saves and shows the panel.
  panel->SetActive(false);
  // The panel was hidden just before, so finding it on again shows that this call raised it. The
  // same is done before the fourth call, which must leave it hidden.
  system->Mission_Complete();
  EXPECT_EQ(Money(), 600);
  EXPECT_TRUE(panel->activeSelf());
  // The last group goes off although there is nothing to open after it.
  EXPECT_EQ(On(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(system->OpenMission(), nullptr);
  // With every mission cleared nothing more happens.
  panel->SetActive(false);
  system->Mission_Complete();
  EXPECT_EQ(Money(), 600);
  EXPECT_FALSE(panel->activeSelf());
}

// Clears two missions, quits and builds the same chain again. Build() itself switches only A on,
// so A being off and C being on can only come from the clear files.
TEST_F(ChainTest, ARestartResumesWhereTheClearFilesSay) {
  Build();
  system->Mission_Complete();
  system->Mission_Complete();
  Boot();
  Build();
  EXPECT_EQ(Cleared(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(On(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(system->OpenMission(), &system->missions[2]);
  EXPECT_EQ(Money(), 300);
}

TEST_F(ChainTest, AMissingOrUnreadableClearFileCountsAsNotCleared) {
  struct Case {
    const char* name;
    void (*spoil)(const std::string& path);
  };
  const Case cases[] = {
      {"missing", [](const std::string& path) { std::remove(path.c_str()); }},
      {"garbage", [](const std::string& path) { platform_test::WriteBytes(path, "no record"); }},
      {"empty", [](const std::string& path) { platform_test::WriteBytes(path, ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so the files of the case before are still there. They were
    // emptied at its end and therefore count as not cleared.
    Boot();
    Build();
    system->Mission_Complete();  // A
    system->Mission_Complete();  // B
    // Copied into a string while this World is still up, since the path is needed after Boot() has
    // replaced it.
    const std::string path = *Save_Playerpref::files()->PathFor("Mission_A");
    Boot();  // the files are on disk now
    // The order matters: quit so that the files are written, spoil one, then build. Spoiling it
    // earlier could be undone by the write on quitting, and later it would already have been read.
    c.spoil(path);
    Build();
    // A counts as open again and its file is written anew; B's clearance still shows its
    // successor, as the files say.
    EXPECT_EQ(Cleared(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(FileSays("Mission_A"), std::optional<bool>(false));
    // A is on because it is open again, C because B's file still says cleared. Two groups can thus
    // be on at once after a file is lost.
    EXPECT_EQ(On(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(system->OpenMission(), &system->missions[0]);
    // Empties every clear file so that the next case starts from an unplayed chain. The score is
    // left to grow, since nothing here reads it.
    for (const char* name : {"Mission_A", "Mission_B", "Mission_C"})
      platform_test::WriteBytes(*Save_Playerpref::files()->PathFor(name), "");
  }
}

// The panel holds the time scale at 0 until its button is pressed. The frames run before and after
// the button would reveal a reward paid again by an update.
TEST_F(ChainTest, ThePassPanelStopsTheGameUntilItsButtonAndPaysOnce) {
  Build();
  // The panel is still inactive here, so the component first wakes when the mission is passed.
  panel->AddComponent<False_object>()->mission_pass_panel = panel;
  system->Mission_Complete();
  w->Frames(1);
  EXPECT_EQ(w->time.timeScale, 0.0f);
  EXPECT_EQ(Money(), 100);
  w->Frames(30);
  EXPECT_EQ(Money(), 100);
  panel->GetComponent<False_object>()->Continue_btn();
  EXPECT_EQ(w->time.timeScale, 1.0f);
  EXPECT_FALSE(panel->activeSelf());
  w->Frames(30);
  EXPECT_EQ(Money(), 100);
}

// Adds 60 s: 10 becomes 70. The timer object stays inactive, so its clock does not count down and
// spoil the sum.
TEST_F(ChainTest, AddTimeExtendsTheMissionTimerAndRunsTheGame) {
  Build();
  GameObject* timer = Make("Timer");
  auto* clock = timer->AddComponent<TimeRequiredScript>();
  clock->time = 10.0f;
  system->requiredScript = clock;
  // Stopped beforehand, so that the running game afterwards is the work of addtime().
  w->time.timeScale = 0.0f;
  system->addtime();
  EXPECT_FLOAT_EQ(clock->time, 70.0f);
  EXPECT_EQ(w->time.timeScale, 1.0f);
}

class SimpleChainTest : public MissionFixture {};

// Each case gives the saved step, the number of activations and the one step that should be on.
// Past the last: of five calls two move from 0 to 2, the rest stay there and log it. A saved 7 in
// a chain of three is brought down to step 2, without that log line.
TEST_F(SimpleChainTest, StepsMoveOnAndStopAtTheLast) {
  struct Case {
    const char* name;
    int32_t stored;  // "Mission" at start; -1 for absent
    int activations;
    int32_t step;  // the one step on afterwards
    bool logged_end;
  };
  const Case cases[] = {
      {"fresh", -1, 0, 0, false},       {"one on", -1, 1, 1, false},
      {"to the last", -1, 2, 2, false}, {"past the last", -1, 5, 2, true},
      {"resumed", 1, 0, 1, false},      {"stored beyond the chain", 7, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    engine::Log::ClearCaptured();
    // The saved step outlives Boot(), so without this a case would resume where the one before it
    // stopped.
    progress_keys::Mission.Delete();
    if (c.stored >= 0) progress_keys::Mission.Set(c.stored);
    GameObject* go = Make("Manager");
    auto* m = go->AddComponent<MissionManager>();
    std::vector<GameObject*> steps;
    for (int i = 0; i < 3; ++i) {
      // All steps start switched on, so the manager has to turn the others off when it wakes.
      steps.push_back(Object("Step" + std::to_string(i)));
      m->Missions.push_back(steps.back());
    }
    Wake(go);
    w->Frames(1);
    // The argument does not choose the step: with 99 passed each time, one call still leads to
    // step 1 and two calls to step 2.
    for (int i = 0; i < c.activations; ++i) m->MissionActivate(99);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(steps[i]->activeSelf(), i == c.step) << i;
    EXPECT_EQ(m->missionNumber, c.step);
    // The saved value is compared only after an activation. In the cases without one, the key may
    // still be absent or hold the number put there above.
    if (c.activations > 0) {
      EXPECT_EQ(progress_keys::Mission.Get(), c.step);
    }
    EXPECT_EQ(engine::Log::CapturedContains("last step"), c.logged_end);
  }
}

// With a wait of 1 s everything is still hidden at 0.9 s and shown by 1.1 s, so the four objects
// and the timer open together.
TEST_F(SimpleChainTest, ATimedStageOpensAfterItsWaitAndStartsItsTimer) {
  GameObject* parts[4] = {Object("UI", false), Object("Map", false), Object("Dest", false),
                          Object("Instruction", false)};
  GameObject* timer = Make("Timer");
  auto* clock = timer->AddComponent<TRScript>();
  GameObject* go = Make("Stage");
  auto* stage = go->AddComponent<MissionActive>();
  stage->UI = parts[0];
  stage->Map = parts[1];
  stage->Destination = parts[2];
  stage->Instruction = parts[3];
  stage->waitTime = 1.0f;
  stage->trS = clock;
  stage->missiontime = 90;
  Wake(go);
  w->Seconds(0.9);
  for (GameObject* p : parts) EXPECT_FALSE(p->activeSelf()) << p->name();
  w->Seconds(0.2);
  for (GameObject* p : parts) EXPECT_TRUE(p->activeSelf()) << p->name();
  EXPECT_TRUE(timer->activeSelf());
  // The clock has been running since the stage opened, about 0.1 s ago, which the tolerance allows
  // for.
  EXPECT_NEAR(clock->time, 90.0f, 0.2f);
}

class GuideTest : public MissionFixture {};

// The typing has to count frames and not game time, because opening the panel sets the time scale
// to 0.
TEST_F(GuideTest, ThePanelTypesOneCharacterPerFrameWhileTheGameStandsStill) {
  engine::Text* box = TextBox("Box");
  GameObject* go = Make("Guide");
  auto* panel = go->AddComponent<Mission_Guide_panel>();
  panel->guide_show_text = box;
  GameObject* dest = Object("Dest", false);
  GameObject* holder = Make("Next");
  auto* next = holder->AddComponent<Mission_Guide_and_next_destination_On_mission_based>();
  next->mission_guide = go;
  next->guide_text = "Go east";
  next->next_destination = dest;
  Wake(holder);
  w->Frames(1);
  next->next_destiny();
  EXPECT_TRUE(dest->activeSelf());
  EXPECT_EQ(w->time.timeScale, 0.0f);
  const double game_time = w->time.time;
  // Three frames show four characters, so the first one does not wait for a frame. Three more
  // complete the seven of "Go east", and further frames must add nothing.
  w->Frames(3);
  EXPECT_EQ(box->text, "Go e");
  w->Frames(3);
  EXPECT_EQ(box->text, "Go east");
  EXPECT_TRUE(panel->typed());
  w->Frames(3);
  EXPECT_EQ(box->text, "Go east");
  EXPECT_EQ(w->time.time, game_time);
  // The button undoes what opening did: time runs again, and the text is emptied so that the panel
  // does not reopen with the old message.
  panel->continue_btn();
  EXPECT_EQ(w->time.timeScale, 1.0f);
  EXPECT_EQ(box->text, "");
  EXPECT_FALSE(go->activeSelf());
}

class EnemyDeathEventTest : public MissionFixture {};

TEST_F(EnemyDeathEventTest, ASubscriberCompletesThreeSecondsAfterItsLastDeath) {
  GameObject* creator = Make("Creator");
  creator->AddComponent<Delegate_Creator_mission_based>();
  // The creator wakes before the subscriber does, so the singleton exists by the time there is
  // someone to listen to it.
  Wake(creator);
  GameObject* player = Make("Player");
  auto* controller = support::AddCompletePlayer(*player);
  GameObject* previous = Object("Previous");
  GameObject* controls = Object("Controls");
  GameObject* next_level = Object("NewLvl", false);
  GameObject* go = Make("Subscriber");
  auto* sub = go->AddComponent<Delegate_Subscriber_mission_based>();
  sub->count_enemy = 3;
  sub->previouslvl = previous;
  sub->crol = controls;
  sub->NewLvl = next_level;
  sub->ps = controller;
  Wake(go);
  auto& raise = *Delegate_Creator_mission_based::delegate_creator_singleton;
  raise.call_event();
  raise.call_event();
  // Two of three deaths, then a wait longer than the three seconds: the countdown may start only
  // with the last death, not with the first.
  w->Seconds(4);
  EXPECT_FALSE(next_level->activeSelf());
  raise.call_event();
  EXPECT_EQ(sub->add_count, 3);
  // Counted from the third death: still closed at 2.9 s, open by 3.1 s.
  w->Seconds(2.9);
  EXPECT_FALSE(next_level->activeSelf());
  w->Seconds(0.2);
  EXPECT_TRUE(next_level->activeSelf());
  EXPECT_FALSE(previous->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(controller->player_health, 160.0f);
  // A disabled subscriber hears nothing.
  go->SetActive(false);
  raise.call_event();
  EXPECT_EQ(sub->add_count, 3);
}

class HighlightTest : public MissionFixture {};

// The highlight is tied to a condition that may lapse only once. After it has gone off, setting
// the condition again does not bring it back, and `active` on the check stays false.
TEST_F(HighlightTest, TheHighlightGoesOffForGoodOnceTheFreedomLapses) {
  UI_Manager::MN = true;
  GameObject* go = Make("Boss");
  auto* outline = go->AddComponent<engine::Outline>();
  auto* check = go->AddComponent<MissionCheck>();
  Wake(go);
  w->Frames(2);
  EXPECT_TRUE(outline->enabled());
  UI_Manager::MN = false;
  w->Frames(1);
  EXPECT_FALSE(outline->enabled());
  // Three frames with the condition restored give the check every chance to switch the outline on
  // again, which it must not do.
  UI_Manager::MN = true;
  w->Frames(3);
  EXPECT_FALSE(outline->enabled());
  EXPECT_FALSE(check->active);
}

TEST_F(HighlightTest, AnOpenMissionObjectKeepsTheHighlightOff) {
  UI_Manager::MN = true;
  // An active object with this tag is enough to keep the outline off, even though the flag set
  // above would otherwise allow it.
  Object("Open")->set_tag("Missions");
  GameObject* go = Make("Boss");
  auto* outline = go->AddComponent<engine::Outline>();
  go->AddComponent<MissionCheck>();
  Wake(go);
  w->Frames(1);
  EXPECT_FALSE(outline->enabled());
}

}  // namespace
}  // namespace missions_test
