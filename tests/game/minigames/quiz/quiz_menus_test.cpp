/*
 * Exercises the screens and helpers around a quiz round: choosing a category from a wheel or a
 * grid, screen-dependent grid layout, music that survives scene loads, colour cycling and an intro
 * animation. The category tests build a small scene through Selector, let a frame pass, then drive
 * the selector and read the effect on the shared controller q_. The others put one component on a
 * fresh object and step the world's clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "controller_fixture.h"
#include "game/minigames/quiz/category.h"
#include "game/minigames/quiz/vnk_animate_colors.h"
#include "game/minigames/quiz/vnk_animate_ui.h"
#include "game/minigames/quiz/vnk_category_selector.h"
#include "game/minigames/quiz/vnk_dynamic_grid.h"
#include "game/minigames/quiz/vnk_global_music.h"

namespace {

using Vennick::VNKCategorySelector;
using Vennick::Types::Category;

class QuizMenus : public quiz_test::ControllerFixture {
 protected:
  // A selector over `n` categories named C0, C1... each holding one question named after it,
  // with a wheel or a grid of buttons built from a template.
  VNKCategorySelector* Selector(int n, bool wheel) {
    // Build comes first, because q_, root_ and game_ are used straight after it.
    Build();
    q_->startCanvas = &Child(root_, "Start")->transform();
    game_->set_tag("GameController");
    engine::GameObject* menu = Child(root_, "Menu");
    engine::GameObject* holder = nullptr;
    if (wheel) {
      // The selector gets neither the wheel flag nor the holder. The two kinds differ just in
      // these object names and their nesting, so a renamed child changes what is being tested.
      engine::GameObject* w = Child(menu, "CategoryWheel");
      holder = Child(Child(w, "WheelHolder"), "Wheel");
    } else {
      holder = Child(menu, "CategoryGrid");
    }
    engine::GameObject* templ = Child(holder, "Category");
    templ->AddComponent<engine::RectTransform>();
    templ->AddComponent<engine::Button>();
    Label(templ, "Text");
    Child(templ, "Icon")->AddComponent<engine::Image>();
    Child(templ, "Slice")->AddComponent<engine::Image>();
    auto* s = menu->AddComponent<VNKCategorySelector>();
    // The tests find categories by position, for example C2 at index 2, so the order must stay as
    // added.
    s->randomize = false;
    for (int k = 0; k < n; ++k) {
      auto* c = Child(menu, "Data" + std::to_string(k))->AddComponent<Category>();
      c->categoryName = "C" + std::to_string(k);
      c->questions = {quiz_test::Make(c->categoryName, 100)};
      s->categories.emplace_back(c);
    }
    // Callers read each category's categoryObject right away, so the frame has to pass before the
    // selector is returned.
    world_.Frames(1);
    return s;
  }
  Category* At(VNKCategorySelector* s, int k) {
    return dynamic_cast<Category*>(s->categories[k].get());
  }
};

TEST_F(QuizMenus, AWheelOfSevenHasSlicesOfFiftyOneDegrees) {
  VNKCategorySelector* s = Selector(7, true);
  // 360 / 7 is about 51.43, but the angle is expected as the whole number 51. The third slice
  // therefore stands at 2 * 51 = 102 degrees, while the fill amount stays the exact 1/7.
  EXPECT_FLOAT_EQ(s->sliceAngle, 51);
  EXPECT_FLOAT_EQ(s->sliceSize, 1.0f / 7);
  Category* third = At(s, 2);
  ASSERT_TRUE(third->categoryObject);
  EXPECT_EQ(third->categoryObject->name(), "C2");
  EXPECT_NEAR(third->categoryObject->transform().localEulerAngles().z, 102, 1e-3);
  auto* slice =
      third->categoryObject->transform().Find("Slice")->gameObject().GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(slice->fillAmount(), 1.0f / 7);
  EXPECT_FALSE(s->categoryObject->gameObject().activeSelf()) << "the template is hidden";
  EXPECT_EQ(q_->questions.at(0).question, "C0") << "the first category is offered at once";
}

TEST_F(QuizMenus, AGridButtonHandsItsCategoryToTheQuizAndStartingPutsItAside) {
  VNKCategorySelector* s = Selector(4, false);
  ASSERT_TRUE(At(s, 1)->categoryObject);
  At(s, 1)->categoryObject->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(q_->questions.at(0).question, "C1");
  EXPECT_EQ(q_->currentCategory, "C1");
  s->StartGame();
  world_.Seconds(0.2);
  EXPECT_EQ(Shown(), "C1");
  EXPECT_TRUE(At(s, 1)->alreadyUsed);
  EXPECT_FALSE(At(s, 1)->categoryObject->activeSelf());
  // C1 at index 1 was played, so the offer moves on to index 2, not back to the unused C0.
  EXPECT_EQ(s->currentCategory, 2);
}

TEST_F(QuizMenus, AfterTheLastCategoryNeededTheSelectorsVictoryPanelTakesOver) {
  VNKCategorySelector* s = Selector(4, false);
  s->categoriesToVictory = 3;
  engine::Transform* finale = &Child(root_, "Finale")->transform();
  s->victoryCanvas = finale;
  // Each pass plays the category on offer. The controller's own victory panel must still be in
  // place as each pass begins, and the third start, matching categoriesToVictory, swaps in the
  // finale.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NE(q_->victoryCanvas.get(), finale) << k;
    s->SetCategory(s->currentCategory);
    s->StartGame();
  }
  EXPECT_EQ(q_->victoryCanvas.get(), finale);
  s->StartGame();  // the fourth and last
  EXPECT_EQ(s->currentCategory, 0) << "every category is offered again";
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(At(s, k)->alreadyUsed);
}

TEST_F(QuizMenus, TheGridTakesThePortraitLayoutOnlyOnATallScreen) {
  struct Case {
    int w, h;
    // The square screen, 1000 by 1000, counts as landscape: portrait needs a height strictly above
    // the width.
    bool portrait;
  } cases[] = {{1080, 1920, true}, {1920, 1080, false}, {1000, 1000, false}};
  engine::GameObject* go = world_.CreateGameObject("Grid");
  auto* grid = go->AddComponent<engine::GridLayoutGroup>();
  auto* dyn = go->AddComponent<VNKDynamicGrid>();
  // One grid goes through all the sizes, so the change from portrait back to landscape is covered
  // too.
  for (const Case& c : cases) {
    world_.app.screenWidth = c.w;
    world_.app.screenHeight = c.h;
    world_.Frames(1);
    EXPECT_EQ(grid->cellSize, c.portrait ? dyn->verticalCellSize : dyn->horizontalCellSize);
    EXPECT_EQ(grid->constraintCount, c.portrait ? dyn->verticalGridSize : dyn->horizontalGridSize);
  }
}

TEST_F(QuizMenus, ASecondMusicObjectRemovesItselfAndTheFirstOutlivesTheScene) {
  engine::GameObject* first = world_.CreateGameObject("Music");
  first->set_tag("Music");
  first->AddComponent<VNKGlobalMusic>();
  world_.Frames(1);
  engine::GameObject* second = world_.CreateGameObject("Music");
  second->set_tag("Music");
  // These references turn false once their object is destroyed, which a raw pointer such as second
  // could not show.
  engine::Ref<engine::GameObject> kept = first, gone = second;
  second->AddComponent<VNKGlobalMusic>();
  world_.Frames(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
  EXPECT_EQ(first->scene(), -1) << "kept across scene loads";
}

TEST_F(QuizMenus, ColoursCycleAndAPausedCyclerHoldsTheFirst) {
  engine::GameObject* go = world_.CreateGameObject("Label");
  auto* text = go->AddComponent<engine::Text>();
  auto* c = go->AddComponent<VNKAnimateColors>();
  c->colorList = {engine::Color::red(), engine::Color::blue()};
  c->changeTime = 0.5f;
  c->changeSpeed = 1000.0f;  // arrive within a frame
  world_.Frames(1);
  EXPECT_EQ(VNKAnimateColors::instance.get(), c);
  // With a change time of 0.5 the first switch, red to blue, falls within this 0.1 s, and the next
  // falls within the following 0.5 s, back to red.
  world_.Seconds(0.1);
  EXPECT_EQ(text->color, engine::Color::blue()) << "the count starts at 0: the next colour at once";
  world_.Seconds(0.5);
  EXPECT_EQ(text->color, engine::Color::red()) << "looping back to the first";
  c->Pause(true);
  // 0.7 s is longer than the change time, so a cycler that was still running would have reached
  // blue.
  world_.Seconds(0.7);
  EXPECT_EQ(text->color, engine::Color::red());
}

TEST_F(QuizMenus, TheIntroPlaysInRealTimeWhileTheGameStandsStill) {
  world_.time.timeScale = 0.0f;
  engine::GameObject* go = world_.CreateGameObject("Intro");
  // The object stays inactive while the component is added and given its clip. Activating it
  // starts the intro, so introAnimation must be set before that.
  go->SetActive(false);
  auto* ui = go->AddComponent<VNKAnimateUI>();
  ui->introAnimation = {"Intro", 0.5f};
  go->SetActive(true);
  EXPECT_TRUE(ui->isAnimating);
  // The clip lasts 0.5 s: after 0.3 s it is still playing, after 0.6 s it has ended. With a time
  // scale of 0, scaled time would never move it forward.
  world_.Seconds(0.3);
  EXPECT_TRUE(ui->isAnimating);
  EXPECT_GT(ui->animationTime, 0.2f);
  world_.Seconds(0.3);
  EXPECT_FALSE(ui->isAnimating);
  EXPECT_FLOAT_EQ(ui->animationObject->SampledTime("Intro"), 0.5f) << "sampled at its end";
}

}  // namespace
