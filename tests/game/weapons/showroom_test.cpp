/*
 * Drives the gun showroom and the stored-gun button holder from a small JSON scene, checking
 * browsing, unlocking, purchases and what is remembered between sessions. A test normally stores
 * its keys first and then calls Start, because the manager reads ownership and the last selection
 * while starting up. After that it calls the manager directly and compares its state with the
 * visible objects and the stored keys. Money, gems, selection and ownership all live in the saved
 * preferences, so table rows that share them must reset them.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "engine/scene/scene_manager.h"
#include "game/progress/progress_keys.h"
#include "game/weapons/guns_holder.h"
#include "game/weapons/weapon_manager.h"
#include "support/progress_fixture.h"

namespace {

using engine::Value;

// Three showroom guns: a free one, one for money and gems, one for money only.
const char* kShowroom = R"({"name": "menu", "objects": [
  {"name": "Models", "children": [
    {"name": "FreeModel"}, {"name": "AKModel", "active": false}, {"name": "UziModel", "active": false}]},
  {"name": "BuyButton", "children": [
    {"name": "PriceText", "components": [{"type": "Text"}]},
    {"name": "GemText", "components": [{"type": "Text"}]}]},
  {"name": "Lock"}, {"name": "Select"},
  {"name": "Ok", "active": false}, {"name": "Failed", "active": false},
  {"name": "Money", "components": [{"type": "Text"}]},
  {"name": "GemsText", "components": [{"type": "Text"}]},
  {"name": "GunName", "components": [{"type": "Text"}]},
  {"name": "Holder", "children": [
    {"name": "B0", "components": [{"type": "Button", "interactable": false}]},
    {"name": "B1", "components": [{"type": "Button", "interactable": false}]}],
   "components": [{"type": "GunsHolder", "Guns": ["B0#Button", "B1#Button"]}]},
  {"name": "Showroom", "components": [{"type": "WeaponManager",
    "GunModels": ["/Models/FreeModel", "/Models/AKModel", "/Models/UziModel"],
    "total_score_gameplay": "/Money#Text", "Gems": "/GemsText#Text", "GunName": "/GunName#Text",
    "BuyButton": "/BuyButton", "Lock": "/Lock", "Select": "/Select",
    "purchaseSucessfully": "/Ok", "purchaseFailed": "/Failed",
    "gunB": [{"name": "Colt", "price": 0, "gems": 0},
             {"name": "AK47", "price": 4000, "gems": 20},
             {"name": "Uzi", "price": 1500, "gems": 0}]}]}
]})";

// The scene's three guns sit at index 0 (Colt, free), 1 (AK47, 4000 and 20 gems) and 2 (Uzi,
// 1500); the indices in the tests refer to this order.
class Showroom : public game_test::ProgressFixture {
 protected:
  void Start() {
    engine::Status s = world_.scenes().LoadFromJson(Value::parse(kShowroom), "menu.json");
    ASSERT_TRUE(s) << s.message;
    wm_ = world_.FindObjectOfType<WeaponManager>();
    // One frame lets the components start and refresh the display once before the test looks at
    // them.
    world_.Step(1.0f / 60);
  }
  // Reads the object's own active flag, so an inactive parent does not count.
  bool Shown(const char* name) { return world_.FindAnyNamed(name)->activeSelf(); }
  std::string TextOf(const char* name) {
    return world_.FindAnyNamed(name)->GetComponent<engine::Text>()->text;
  }
  WeaponManager* wm_ = nullptr;
};

TEST_F(Showroom, StartUnlocksFreeAndBoughtGunsAndShowsTheLastSelectedModel) {
  // A stored 1 under the gun's name marks it as bought. The AK47 has no such key and a price above
  // 0, so it stays locked.
  Save_Playerpref::Save_int("Uzi", 1);
  progress_keys::SelectedGun.Set(2);
  Start();
  EXPECT_TRUE(wm_->gunB[0].unLocked);  // price 0: no key needed
  EXPECT_FALSE(wm_->gunB[1].unLocked);
  EXPECT_TRUE(wm_->gunB[2].unLocked);
  EXPECT_EQ(TextOf("GunName"), "Colt");
  EXPECT_EQ(wm_->currentIndex, 2);
  EXPECT_FALSE(Shown("FreeModel"));
  EXPECT_FALSE(Shown("AKModel"));
  EXPECT_TRUE(Shown("UziModel"));
}

TEST_F(Showroom, AStoredIndexPastTheCatalogueFallsBackToTheFirstGun) {
  // Valid indices are 0 to 2, so 7 falls back to 0 and the rejected number is logged.
  progress_keys::SelectedGun.Set(7);
  Start();
  EXPECT_EQ(wm_->currentIndex, 0);
  EXPECT_TRUE(Shown("FreeModel"));
  EXPECT_TRUE(engine::Log::CapturedContains("SelectedGun 7"));
}

TEST_F(Showroom, BrowsingShowsOneModelWithItsPricesAndRemembersOnlyOwnedGuns) {
  Start();
  // The argument is the index to show, not a number of steps: next(1) shows the AK47, and next(3)
  // below is refused because the last index is 2.
  wm_->next(1);
  EXPECT_TRUE(Shown("AKModel"));
  EXPECT_FALSE(Shown("FreeModel"));
  EXPECT_EQ(TextOf("PriceText"), "4000$");
  EXPECT_EQ(TextOf("GemText"), "20");
  EXPECT_EQ(TextOf("GunName"), "AK47");
  EXPECT_FALSE(progress_keys::SelectedGun.Exists());  // locked: not remembered

  wm_->previous();  // back to the free gun, which is owned
  EXPECT_EQ(wm_->currentIndex, 0);
  EXPECT_EQ(progress_keys::SelectedGun.Get(), 0);
  wm_->previous();  // wraps from the first to the last
  EXPECT_EQ(wm_->currentIndex, 2);
  EXPECT_TRUE(Shown("UziModel"));
  EXPECT_FALSE(Shown("FreeModel"));
  EXPECT_EQ(TextOf("PriceText"), "1500$");

  wm_->next(3);  // past the end: refused, nothing moves
  EXPECT_EQ(wm_->currentIndex, 2);
  EXPECT_TRUE(engine::Log::CapturedContains("index 3"));
}

TEST_F(Showroom, TheFrameShowsLockOrSelectAndTheBalances) {
  progress_keys::score.Set(1234);
  progress_keys::Gems.Set(56);
  Start();
  EXPECT_TRUE(Shown("Select"));
  EXPECT_FALSE(Shown("Lock"));
  EXPECT_FALSE(Shown("BuyButton"));
  EXPECT_EQ(TextOf("Money"), "$1234");
  EXPECT_EQ(TextOf("GemsText"), "56");
  wm_->next(1);
  // Lock, Select and the buy button are refreshed by the frame, so a step is needed between
  // browsing and checking them.
  world_.Step(1.0f / 60);
  EXPECT_FALSE(Shown("Select"));
  EXPECT_TRUE(Shown("Lock"));
  EXPECT_TRUE(Shown("BuyButton"));
}

TEST_F(Showroom, APurchaseNeedsBothTheMoneyAndTheGems) {
  struct Case {
    const char* name;
    int32_t money, gems;
    bool bought;
  };
  // Prices are inclusive: 4000 and 20 leave 0 and 0. With 4000 and 19 the purchase fails and the
  // money stays at 4000, so neither currency is taken unless both suffice.
  const Case cases[] = {
      {"exactly_enough_of_both", 4000, 20, true},    {"more_than_enough", 9000, 25, true},
      {"money_short_by_one", 3999, 20, false},       {"gems_short_by_one", 4000, 19, false},
      {"plenty_of_money_no_gems", 100000, 0, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    progress_keys::score.Set(c.money);
    progress_keys::Gems.Set(c.gems);
    // The manager starts once for all rows, so a purchase has to be undone both in the stored keys
    // and in gunB. Resetting unLocked must come before next(1): browsing to an owned gun stores
    // its index, and a refused row would then find 1 where it expects no selection.
    Save_Playerpref::delete_playerpref("AK47");
    progress_keys::SelectedGun.Delete();
    world_.FindAnyNamed("Ok")->SetActive(false);
    world_.FindAnyNamed("Failed")->SetActive(false);
    wm_->gunB[1].unLocked = false;
    wm_->next(1);
    wm_->BuyGun();
    EXPECT_EQ(Shown("Ok"), c.bought);
    EXPECT_EQ(Shown("Failed"), !c.bought);
    EXPECT_EQ(wm_->gunB[1].unLocked, c.bought);
    EXPECT_EQ(Save_Playerpref::Get_Save_int("AK47"), c.bought ? 1 : 0);
    EXPECT_EQ(progress_keys::score.Get(), c.bought ? c.money - 4000 : c.money);
    EXPECT_EQ(progress_keys::Gems.Get(), c.bought ? c.gems - 20 : c.gems);
    // The -1 is the fallback for an absent key and cannot be confused with the first gun, whose
    // index is 0.
    EXPECT_EQ(progress_keys::SelectedGun.Get(-1), c.bought ? 1 : -1);
  }
}

TEST_F(Showroom, FreeCashSaturatesAtTheLargestBalance) {
  // Five below the maximum, so a grant of more than 5 would overflow without saturation. The label
  // is checked with no further step, so FreeCash must update it itself.
  progress_keys::score.Set(std::numeric_limits<int32_t>::max() - 5);
  Start();
  wm_->FreeCash();
  EXPECT_EQ(progress_keys::score.Get(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TextOf("Money"), "$" + std::to_string(std::numeric_limits<int32_t>::max()));
}

TEST_F(Showroom, SelectGunNamesTheCityScene) {
  Start();
  wm_->SelectGun();
  // No step follows the call, so this covers the scene name that is logged and not the loading of
  // that scene.
  EXPECT_TRUE(engine::Log::CapturedContains("New City Baked"));
}

TEST_F(Showroom, TheHolderEnablesTheButtonOfTheStoredGun) {
  struct Case {
    const char* name;
    int32_t stored;
    bool b0, b1;
  };
  // A stored value of -1 stands for no key at all, which selects the first button. An index past
  // the end enables neither, unlike the showroom, which falls back to its first gun. Both buttons
  // start disabled in the scene.
  const Case cases[] = {{"absent_means_first", -1, true, false},
                        {"second", 1, false, true},
                        {"past_the_end", 5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The holder picks its button while starting, so each row loads the scene into its own world
    // after setting the key, instead of reusing world_.
    engine::World w;
    Save_Playerpref::Bind(&store_, &files_);
    if (c.stored >= 0)
      progress_keys::SelectedGun.Set(c.stored);
    else
      progress_keys::SelectedGun.Delete();
    ASSERT_TRUE(w.scenes().LoadFromJson(Value::parse(kShowroom), "menu.json"));
    w.Step(1.0f / 60);
    EXPECT_EQ(w.FindAnyNamed("B0")->GetComponent<engine::Button>()->interactable(), c.b0);
    EXPECT_EQ(w.FindAnyNamed("B1")->GetComponent<engine::Button>()->interactable(), c.b1);
  }
}

}  // namespace
