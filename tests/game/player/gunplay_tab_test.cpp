/*
 * Checks what pressing a market tab does to the gun pages and to the tutorial's guide objects. The
 * fixture builds the pages first and then the tabs, handing each tab its own page and the list of
 * the others. The tests press a tab, then read back active pages, pressable buy buttons and
 * visible guides. The tutorial flag is static and outlives a test, so the test that sets it clears
 * it again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui.h"
#include "game/missions/tutorial_ingame.h"
#include "game/weapons/gun_on.h"
#include "platform/temp_folder.h"
#include "support/world_options.h"

namespace {

// Three market pages, each ending in its buy button, and a tab for each.
class GunTabs : public ::testing::Test {
 protected:
  platform_test::TempFolder folder_;
  engine::World world_{game_test::InFolder(folder_.path())};
  std::vector<engine::GameObject*> pages_;
  std::vector<gun_on*> tabs_;
  engine::GameObject* guide_ = nullptr;
  engine::GameObject* money_guide_ = nullptr;
  engine::GameObject* buy_guide_ = nullptr;

  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return world_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }
  // Takes the page's last child, so a child added to a page after Buy would break the lookup.
  engine::Button& LastButton(size_t page) {
    engine::Transform& t = pages_[page]->transform();
    return *t.GetChild(t.childCount() - 1)->gameObject().GetComponent<engine::Button>();
  }
  void SetUp() override {
    guide_ = Make("PistolTabGuide");
    money_guide_ = Make("MoneyGuide");
    money_guide_->SetActive(false);
    buy_guide_ = Make("BuyGuide");
    buy_guide_->SetActive(false);
    for (const char* name : {"Pistol", "Rifle", "Shotgun"}) {
      engine::GameObject* page = Make(name);
      Make("Price", page);
      Make("Buy", page)->AddComponent<engine::Button>();
      pages_.push_back(page);
    }
    // Needs its own loop: a tab lists the other pages, which must all exist by then.
    for (size_t k = 0; k < pages_.size(); ++k) {
      auto* tab = Make(pages_[k]->name().c_str())->AddComponent<gun_on>();
      tab->gun_detail = pages_[k];
      for (size_t j = 0; j < pages_.size(); ++j)
        if (j != k) tab->other_gun_details.push_back(pages_[j]);
      tab->pistol_btn_guidence = guide_;
      tab->money_guidence = money_guide_;
      tab->pistol_buy_guidence = buy_guide_;
      tabs_.push_back(tab);
    }
  }
};

TEST_F(GunTabs, ATabShowsOnlyItsPageAndOnlyItsButtonIsPressable) {
  tabs_[1]->press();
  for (size_t k = 0; k < pages_.size(); ++k) {
    EXPECT_EQ(pages_[k]->activeSelf(), k == 1) << k;
    EXPECT_EQ(LastButton(k).interactable(), k == 1) << k;
  }
  // A second press shows that the first left nothing behind: page 1 closes and its button goes
  // dead.
  tabs_[0]->press();
  EXPECT_TRUE(pages_[0]->activeSelf());
  EXPECT_TRUE(LastButton(0).interactable());
  EXPECT_FALSE(pages_[1]->activeSelf());
  EXPECT_FALSE(LastButton(1).interactable());
}

TEST_F(GunTabs, ThePistolTabMovesTheTutorialOnOnlyInTutorialMode) {
  // Only tutorial mode together with tab 0 swaps the guides; either one alone leaves them as they
  // were.
  struct Case {
    bool tutorial;
    size_t tab;
    bool guide_stays;
  } cases[] = {{false, 0, true}, {true, 1, true}, {true, 0, false}};
  for (const Case& k : cases) {
    guide_->SetActive(true);
    money_guide_->SetActive(false);
    buy_guide_->SetActive(false);
    Tutorial_ingame::tutorial_mode = k.tutorial;
    tabs_[k.tab]->press();
    EXPECT_EQ(guide_->activeSelf(), k.guide_stays) << k.tutorial << k.tab;
    EXPECT_EQ(money_guide_->activeSelf(), !k.guide_stays);
    EXPECT_EQ(buy_guide_->activeSelf(), !k.guide_stays);
  }
  Tutorial_ingame::tutorial_mode = false;
}

}  // namespace
