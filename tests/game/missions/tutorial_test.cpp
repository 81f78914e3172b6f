// The city's tutorial steps, the one-off tutorial panel and the training level's weapon judge,
// on small objects built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/missions/tutorial/shooting_mele.h"
#include "game/missions/tutorial/small_tutorial.h"
#include "game/missions/tutorial_ingame.h"
#include "game/player/player_tps_controller.h"
#include "game/ui/pause_functionality.h"
#include "mission_fixture.h"
#include "support/complete_player.h"

namespace {

using engine::GameObject;
using missions_test::MissionFixture;

// Three steps: "Hello" moves straight on, "Walk" leaves the hint "WalkHint", "Bye" is the last
// (its hint is named "complete").
class TutorialTest : public MissionFixture {
 protected:
  // Each step is named after the key it stores, which is how ShownStep and the name lookups find
  // it. The root is woken last, once the panel and the whole step list are in place, so the
  // tutorial never starts on a partly filled list.
  void Build() {
    root = Make("Tutorial");
    frame = Object("Frame", false);
    tutorial = root->AddComponent<Tutorial_ingame>();
    tutorial->main_tutorial_panel = frame;
    for (const auto& [key, hint] : std::vector<std::pair<std::string, std::string>>{
             {"Hello", ""}, {"Walk", "WalkHint"}, {"Bye", "complete"}}) {
      GameObject* step = Make(key, frame);
      GameObject* button = Make("Continue", step);
      Wake(button);
      auto* c = button->AddComponent<next_tutorial_guide_continue_btn>();
      c->save_key = key;
      // "Hello" has no hint, so its button's hint reference stays unset. The other hints are made
      // without the frame as parent, since a hint has to show while the frame is hidden.
      if (!hint.empty()) c->guidence_object_in_canvas = Object(hint, false);
      tutorial->tuts.push_back(step);
    }
    Wake(root);
  }
  // True only when the tutorial reports a step, the step has this name and the frame around it is
  // on. The null check comes first because there may be no current step.
  bool ShownStep(const std::string& key) const {
    GameObject* s = tutorial->ShownStep();
    return s && s->name() == key && frame->activeSelf();
  }
  GameObject* Hint(const std::string& name) const { return w->FindAnyNamed(name); }
  std::string Stored(const std::string& key) const { return Save_Playerpref::Get_Save_string(key); }

  GameObject* root = nullptr;
  GameObject* frame = nullptr;
  Tutorial_ingame* tutorial = nullptr;
};

// Runs the whole tutorial once in play order. Each wait is checked from both sides, just before
// and just after the expected moment, so a step that comes too early fails as surely as one that
// comes too late.
TEST_F(TutorialTest, StepsPauseTheGameAndMoveOnByTheirButtonsAndTheHintsFollowed) {
  Build();
  w->Frames(1);
  EXPECT_TRUE(Tutorial_ingame::tutorial_mode) << "an empty store starts the tutorial";
  // The first step comes up between 1.25 and 1.35 s after the first frame. Checking only the later
  // moment would let a tutorial without any delay pass.
  w->Seconds(1.25);
  EXPECT_FALSE(frame->activeSelf());
  w->Seconds(0.1);
  ASSERT_TRUE(ShownStep("Hello"));
  EXPECT_TRUE(Pause_functionality::pause);
  EXPECT_EQ(w->time.timeScale, 1.0f) << "steps pause the game without stopping time";

  // The simple continue stores the key under its own name, lifts the pause, hides the frame and
  // brings the next step by itself about 2 s later: still hidden after 1.9 s, shown after 2.1 s.
  tutorial->continue_simple("Hello");
  EXPECT_FALSE(Pause_functionality::pause);
  EXPECT_EQ(Stored("Hello"), "Hello");
  EXPECT_FALSE(frame->activeSelf());
  w->Seconds(1.9);
  EXPECT_FALSE(frame->activeSelf());
  w->Seconds(0.2);
  ASSERT_TRUE(ShownStep("Walk"));

  // This continue hands over to the hint instead: the hint comes on, the frame and the step go
  // off, and no next step is timed. The 10 s wait is five times the delay after "Hello", so a step
  // timed by mistake would show up.
  tutorial->continue_btn("Walk");
  EXPECT_TRUE(Hint("WalkHint")->activeSelf());
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_FALSE(w->FindAnyNamed("Walk")->activeSelf());
  w->Seconds(10);
  EXPECT_FALSE(frame->activeSelf()) << "the hint stays until its watcher asks for more";

  // The test plays the hint's watcher here: it puts the hint away and asks for the next step. The
  // argument is the delay in seconds, so 2.1 s is just past it.
  Hint("WalkHint")->SetActive(false);
  tutorial->next_tutorial(2.0f);
  w->Seconds(2.1);
  ASSERT_TRUE(ShownStep("Bye"));
  // Continuing the last step ends everything: "1" goes under the tutorial's own key, the mode flag
  // drops and the root switches off. The last step's hint stays hidden, because the simple
  // continue does not open it.
  tutorial->continue_simple("Bye");
  EXPECT_EQ(Stored("Tutorial_ingame"), "1");
  EXPECT_FALSE(Tutorial_ingame::tutorial_mode);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(Pause_functionality::pause);
  EXPECT_FALSE(Hint("complete")->activeSelf());

  // Build runs again because the objects belong to one start, while the stored keys carry over.
  // Five seconds is well past the 1.35 s within which a first step would appear.
  Boot();  // the next start
  Build();
  w->Seconds(5);
  EXPECT_FALSE(Tutorial_ingame::tutorial_mode);
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_FALSE(Pause_functionality::pause);
}

// Cut short, the tutorial resumes at the first step whose key is still empty, in order, whatever
// was stored after it.
TEST_F(TutorialTest, ARestartResumesAtTheFirstStepNotContinued) {
  // The keys are stored before Build, so they are there whenever the tutorial first looks. "Bye"
  // lies after the gap at "Walk": a search for the last stored step, rather than the first empty
  // one, would go wrong here.
  Save_Playerpref::Save_string("Hello", "Hello");
  Save_Playerpref::Save_string("Bye", "Bye");
  Build();
  w->Seconds(1.35);
  EXPECT_TRUE(ShownStep("Walk"));
  EXPECT_FALSE(w->FindAnyNamed("Hello")->activeSelf());
}

// Every step stored but not the end (steps added or renamed since): an empty frame would pause
// the game with nothing to tap, so the tutorial ends instead.
TEST_F(TutorialTest, WithNoStepLeftTheTutorialEndsInsteadOfPausing) {
  // The key "Tutorial_ingame" is left empty on purpose. With it set, the tutorial would not start
  // at all and the case of a running tutorial with no step left would go untested.
  for (const char* key : {"Hello", "Walk", "Bye"}) Save_Playerpref::Save_string(key, key);
  Build();
  w->Seconds(1.5);
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_FALSE(Pause_functionality::pause);
  EXPECT_EQ(Stored("Tutorial_ingame"), "1");
  EXPECT_FALSE(Tutorial_ingame::tutorial_mode);
}

// A hint's watcher asking for the next step after the tutorial was switched off shows nothing.
TEST_F(TutorialTest, AFinishedTutorialShowsNoMoreSteps) {
  Build();
  w->Seconds(1.4);
  tutorial->continue_simple("Hello");
  w->Seconds(2.1);
  tutorial->continue_btn("Walk");
  tutorial->next_tutorial(2.0f);
  w->Seconds(2.1);
  tutorial->continue_simple("Bye");
  // Asked for a step after 1 s and given 2 s, the finished tutorial must show neither frame nor
  // pause. The call comes after "Bye" has already switched the root off.
  tutorial->next_tutorial(1.0f);
  w->Seconds(2);
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_FALSE(Pause_functionality::pause);
}

// Visitor's second argument is the tag the trigger goes by: a civilian changes nothing, the player
// opens the panel. Unlike the city steps, which leave timeScale at 1, this one sets it to 0, and
// off_tutorial has to put it back.
TEST_F(MissionFixture, ASmallTutorialFreezesTheGameForThePlayerOnceUntilItsButton) {
  GameObject* panel = Object("Panel", false);
  GameObject* go = Object("Tip");
  auto* tip = go->AddComponent<small_tutorial>();
  tip->small_tutorial_panel = panel;
  tip->OnTriggerEnter(Visitor("Walker", "Enemy_Civilian"));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(w->time.timeScale, 1.0f);
  tip->OnTriggerEnter(Visitor("Hero", "Player"));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(w->time.timeScale, 0.0f);
  tip->off_tutorial();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(w->time.timeScale, 1.0f);
  EXPECT_FALSE(go->activeSelf());
  // The method is called directly, so the switched-off object does not by itself keep the call
  // out; the component has to ignore it.
  tip->OnTriggerEnter(Visitor("Hero2", "Player"));
  EXPECT_FALSE(panel->activeSelf()) << "a used trigger stays quiet";
}

// The judge: the instruction a second in for the kind not chosen, the last warning 3 s after
// coming within 20 units with it, once.
TEST_F(MissionFixture, TheTrainingJudgeWarnsOnlyAboutTheWrongKindOfWeapon) {
  using Type = Shooting_Mele::MissionType;
  struct Case {
    const char* name;
    Type type;
    bool gun;     // the player last chose a gun (else bare hands)
    float ahead;  // the player's distance from the target
    bool instructed, warned;
  };
  // The limit of 20 is inclusive: at 20.0 the warning comes, at 20.5 it does not. The instruction
  // does not depend on distance, so the far-off rows with the wrong weapon still expect it.
  const Case cases[] = {
      {"shoot, gun chosen, at the target", Type::Shoot, true, 0.0f, false, false},
      {"shoot, hands, at the target", Type::Shoot, false, 5.0f, true, true},
      {"shoot, hands, exactly 20 away", Type::Shoot, false, 20.0f, true, true},
      {"shoot, hands, far off", Type::Shoot, false, 20.5f, true, false},
      {"melee, hands, at the target", Type::Melee, false, 1.0f, false, false},
      {"melee, gun chosen, at the target", Type::Melee, true, 10.0f, true, true},
      {"melee, gun chosen, far off", Type::Melee, true, 40.0f, true, false},
  };
  for (const Case& c : cases) {
    // A fresh start for each case, so no panel, timer or once-only warning carries over from the
    // case before.
    Boot();
    GameObject* hero = Make("Hero");
    auto* controller = support::AddCompletePlayer(*hero);  // never woken
    // Exactly one of the two flags is set. As the controller is never woken, the test itself must
    // put it in the static pointer through which the judge finds the player's choice.
    controller->shootLevel = c.gun;
    controller->MeleeLevel = !c.gun;
    Player_Tps_Controller::tps_controller = controller;
    GameObject* target = Object("Target");
    target->transform().set_position({0.0f, 0.0f, 50.0f});
    GameObject* body = Object("Body");
    // Distance is measured from this body, not from the hero who carries the controller. With the
    // target at z 50, an ahead of 20 puts the body at z 30.
    body->transform().set_position({0.0f, 0.0f, 50.0f - c.ahead});
    GameObject* judge_go = Make("Judge");
    auto* judge = judge_go->AddComponent<Shooting_Mele>();
    judge->mission_type = c.type;
    judge->player = &body->transform();
    judge->target = &target->transform();
    using Panel = std::pair<engine::Ref<GameObject>*, const char*>;
    // Each pair joins the address of one of the judge's fields to a panel name, so the loop can
    // fill all four with hidden panels before the judge wakes.
    for (const auto& [field, name] :
         {Panel{&judge->InstuctionLevel, "Shoot"}, Panel{&judge->InstructionLevel1, "Melee"},
          Panel{&judge->LastWarning, "ShootWarning"}, Panel{&judge->LastWarning1, "MeleeWarning"}})
      *field = Object(name, false);
    const bool shoot = c.type == Type::Shoot;
    GameObject* instruction = (shoot ? judge->InstuctionLevel : judge->InstructionLevel1).get();
    GameObject* warning = (shoot ? judge->LastWarning : judge->LastWarning1).get();
    GameObject* other_warning = (shoot ? judge->LastWarning1 : judge->LastWarning).get();
    Wake(judge_go);
    // The checks fall at 0.9, 1.1 and 3.6 s, on either side of the one-second instruction and past
    // the three-second warning.
    w->Seconds(0.9);
    EXPECT_FALSE(instruction->activeSelf()) << c.name;
    EXPECT_FALSE(warning->activeSelf()) << c.name << ": warnings wait 3 s";
    w->Seconds(0.2);
    EXPECT_EQ(instruction->activeSelf(), c.instructed) << c.name;
    w->Seconds(2.5);
    EXPECT_EQ(warning->activeSelf(), c.warned) << c.name;
    EXPECT_FALSE(other_warning->activeSelf()) << c.name;
    if (c.warned) {
      // The panel is closed by hand and the judge told so with ok(). The body has not moved, so
      // the warning's conditions still hold during these 5 s, longer than its 3 s delay; only the
      // once-only rule keeps it away.
      warning->SetActive(false);
      judge->ok();
      w->Seconds(5);
      EXPECT_FALSE(warning->activeSelf()) << c.name << ": the warning comes once";
    }
  }
}

}  // namespace
