// The wanted level: the crimes that raise each step, the meter and the timer of each step, the
// fall straight to zero, the direct setters, and the shooting level that never runs down.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui.h"
#include "game/population/ai_manager.h"
#include "game/population/enemy_subscribe.h"
#include "game/ui/benefits.h"
#include "support/stepped_world.h"

namespace {

using Level = five_star_police;

// Each test gets a street scene with one Image as the meter and one AI_Manager wired to it. The
// level, the crime count and the timer are static members of AI_Manager, so they don't belong to
// the scene's object; the tests read them through the class and use m only for calls.
class Wanted : public ::testing::Test {
 protected:
  // ASSERT_TRUE needs a function that returns void, so Load hands its results back through m and
  // meter. The one frame lets the components start before a test uses them. The scene name
  // matters: "third" gives the shooting level.
  void Load(const std::string& scene = "street") {
    engine::Status s = w.scenes().LoadFromJson(engine::Value::parse(R"({"name": ")" + scene +
                                                                    R"(", "objects": [
        {"name": "Meter", "components": [{"type": "Image"}]},
        {"name": "Manager", "components": [{"type": "AI_Manager",
                                            "police_star_img": "/Meter#Image"}]}]})"),
                                               scene);
    ASSERT_TRUE(s.ok()) << s.message;
    w.Frames(1);
    m = w.FindAnyNamed("Manager")->GetComponent<AI_Manager>();
    meter = w.FindAnyNamed("Meter")->GetComponent<engine::Image>();
  }
  // No frame passes between the crimes, so the timer can't tick among them and can be compared
  // exactly afterwards.
  void Crimes(int n) {
    for (int i = 0; i < n; ++i) m->police_five_stars();
  }
  support::SteppedWorld w;
  AI_Manager* m = nullptr;
  engine::Image* meter = nullptr;
};

TEST_F(Wanted, TheCrimesSinceTheLastResetRaiseEachStep) {
  Load();
  // The steps lie at 3, 5, 8, 12 and 18 crimes. The rows take each threshold and the last count
  // before the next, so 7 crimes still give the second step and 8 the third. The nineteenth crime
  // finds five stars already reached and sets 20 s in place of 50.
  struct Row {
    int crimes;
    Level level;
    float fill, timer;
  } rows[] = {
      {0, Level::zero_star, 0.0f, 0.0f},     {2, Level::zero_star, 0.0f, 0.0f},
      {3, Level::first_star, 0.2f, 15.0f},   {4, Level::first_star, 0.2f, 15.0f},
      {5, Level::secnd_star, 0.4f, 30.0f},   {7, Level::secnd_star, 0.4f, 30.0f},
      {8, Level::third_star, 0.6f, 40.0f},   {11, Level::third_star, 0.6f, 40.0f},
      {12, Level::fourth_star, 0.8f, 45.0f}, {17, Level::fourth_star, 0.8f, 45.0f},
      {18, Level::fifth_star, 1.0f, 50.0f},  {19, Level::fifth_star, 1.0f, 20.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.crimes) + " crimes");
    // Level and count carry over from the row before, so they are reset here. The timer is zeroed
    // by hand, so that what is read below can only come from this row's crimes.
    m->Reset_police_stars();
    AI_Manager::timer_decrement_police_stars = 0.0f;
    Crimes(r.crimes);
    EXPECT_EQ(AI_Manager::police_star, r.level);
    EXPECT_FLOAT_EQ(meter->fillAmount(), r.fill);
    EXPECT_FLOAT_EQ(AI_Manager::timer_decrement_police_stars, r.timer);
  }
}

TEST_F(Wanted, OnlyARiseRestartsTheTimerAndTheLevelFallsStraightToZero) {
  Load();
  Crimes(3);
  ASSERT_EQ(AI_Manager::police_star, Level::first_star);
  w.Seconds(10);
  Crimes(1);  // counted, no rise: the 15 s keep running
  EXPECT_EQ(AI_Manager::police_star, Level::first_star);
  EXPECT_NEAR(AI_Manager::timer_decrement_police_stars, 5.0f, 0.05f);
  // About 5 s were left, so 4.9 s stops just short of the fall and the next 0.2 s passes it, 15.1
  // s after the third crime.
  w.Seconds(4.9);
  EXPECT_EQ(AI_Manager::police_star, Level::first_star);
  w.Seconds(0.2);
  EXPECT_EQ(AI_Manager::police_star, Level::zero_star) << "after 15 s, not the next step's 30";
  EXPECT_FLOAT_EQ(meter->fillAmount(), 0.0f);
  EXPECT_EQ(AI_Manager::counter_increment_star, 0);
  // The fall cleared the count, so this makes 2, one short of a star. The ten crimes further down
  // bring it to 12, the fourth step.
  Crimes(2);
  EXPECT_EQ(AI_Manager::police_star, Level::zero_star) << "the count starts over";

  // From four stars a fall goes all the way down at once.
  Crimes(10);
  ASSERT_EQ(AI_Manager::police_star, Level::fourth_star);
  w.Seconds(45.1);
  EXPECT_EQ(AI_Manager::police_star, Level::zero_star);
}

TEST_F(Wanted, AtFiveStarsEachCrimeGivesTwentySeconds) {
  Load();
  Crimes(18);
  ASSERT_EQ(AI_Manager::police_star, Level::fifth_star);
  // About 10 of the 50 s are left. The next crime replaces them with 20 and doesn't add to them,
  // which would give 30.
  w.Seconds(40);
  Crimes(1);
  EXPECT_FLOAT_EQ(AI_Manager::timer_decrement_police_stars, 20.0f);
  w.Seconds(19.9);
  EXPECT_EQ(AI_Manager::police_star, Level::fifth_star);
  w.Seconds(0.2);
  EXPECT_EQ(AI_Manager::police_star, Level::zero_star);
  EXPECT_FLOAT_EQ(meter->fillAmount(), 0.0f);
}

// By name, as the periodic star and the missions reach them.
TEST_F(Wanted, TheSettersSetALevelWithItsMeterAndTimerAndLeaveTheCount) {
  Load();
  struct Row {
    const char* op;
    Level level;
    float fill, timer;
  } rows[] = {
      {"star_change_first", Level::first_star, 0.2f, 15.0f},
      {"star_change_second", Level::secnd_star, 0.4f, 30.0f},
      {"star_change_third", Level::third_star, 0.6f, 40.0f},
      {"star_change_fourth", Level::fourth_star, 0.8f, 45.0f},
      {"star_change_fifth", Level::fifth_star, 1.0f, 50.0f},
  };
  // A count of 1 shows up a setter that clears or raises it; from 0 a reset would go unseen.
  Crimes(1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.op);
    const engine::OpInfo* op = m->type().FindOp(r.op);
    ASSERT_NE(op, nullptr);
    op->call(m, engine::Value(), nullptr);
    EXPECT_EQ(AI_Manager::police_star, r.level);
    EXPECT_FLOAT_EQ(meter->fillAmount(), r.fill);
    EXPECT_FLOAT_EQ(AI_Manager::timer_decrement_police_stars, r.timer);
    EXPECT_EQ(AI_Manager::counter_increment_star, 1);
  }
}

TEST_F(Wanted, TheShootingLevelNeverRunsDown) {
  Load("third");
  EXPECT_TRUE(AI_Manager::shooting_level);
  m->star_change_fifth();
  // Longer than the 50 s of five stars, so a running timer would have ended. The exact 50 below
  // shows that it never ticked.
  w.Seconds(60);
  EXPECT_EQ(AI_Manager::police_star, Level::fifth_star);
  EXPECT_FLOAT_EQ(AI_Manager::timer_decrement_police_stars, 50.0f);
}

TEST_F(Wanted, ANewSceneStartsAtZero) {
  Load();
  // The setter leaves the count alone, so level and count are both above zero when the next scene
  // loads. After that m and meter belong to the old scene, and only the static members are read.
  m->star_change_third();
  Crimes(2);
  w.scenes().LoadFromJson(engine::Value::parse(R"({"name": "again", "objects": [
      {"name": "Manager", "components": [{"type": "AI_Manager"}]}]})"),
                          "again");
  w.Frames(2);
  EXPECT_EQ(AI_Manager::police_star, Level::zero_star);
  EXPECT_EQ(AI_Manager::counter_increment_star, 0);
}

// The periodic star: one star every 250 s, which then runs out like any first star.
TEST_F(Wanted, BenefitsSetsOneStarEvery250Seconds) {
  Load();
  w.CreateGameObject("Benefits")->AddComponent<Benefits>();
  w.Seconds(249.9);
  EXPECT_EQ(AI_Manager::police_star, Level::zero_star);
  w.Seconds(0.2);
  EXPECT_EQ(AI_Manager::police_star, Level::first_star);
  EXPECT_FLOAT_EQ(meter->fillAmount(), 0.2f);
  w.Seconds(15.1);
  EXPECT_EQ(AI_Manager::police_star, Level::zero_star);
  // 250.1 + 15.1 + 235 makes 500.2 s, just past the second period. The 250 s therefore run from
  // star to star, not from the moment the first star ran out.
  w.Seconds(235);
  EXPECT_EQ(AI_Manager::police_star, Level::first_star);
}

}  // namespace
