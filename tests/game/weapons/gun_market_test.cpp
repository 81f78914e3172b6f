/*
 * Runs the gun market of the player controller against saved progress: purchases, the four
 * upgrades, and the loading and saving of gun records. The fixture builds a small scene by hand
 * and fills in a pistol and a rifle record; a test then writes the catalogue to files, sets the
 * money, calls one controller operation and checks the record, the balance, the labels and the
 * file together. The money lives in progress_keys::score and the records in c_->guns, so a check
 * on one side alone would miss a half-done operation. A catalogue pass has to come before any
 * check that reads a gun's file.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "game/missions/tutorial_ingame.h"
#include "game/player/player_tps_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/serialized_objects.h"
#include "support/complete_player.h"
#include "support/progress_fixture.h"

namespace {

// A controller with a pistol and a rifle, the rifle's market widgets and the HUD read-outs. The
// player object stays inactive: the market operations are all these tests call, so the
// controller's own start-up (which wants the whole player scene) never runs.
class GunMarket : public game_test::ProgressFixture {
 protected:
  // The base set-up runs first because Build creates its objects in world_, which the base fixture
  // provides.
  void SetUp() override {
    ProgressFixture::SetUp();
    Build();
  }

  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return world_.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }
  // The widget goes under market_, so market_ must already point at the current scene's market
  // when this or MakeButton is called. Build therefore creates the market before its first label.
  engine::Text* MakeText(const char* name) {
    return Make(name, market_)->AddComponent<engine::Text>();
  }
  engine::Button* MakeButton(const char* name) {
    return Make(name, market_)->AddComponent<engine::Button>();
  }

  // May run more than once in a test. Nothing is destroyed: a second call adds another set of
  // objects with the same names and moves the fixture's pointers to it. A Guns reference or widget
  // pointer taken earlier still belongs to the previous controller, so fetch it again after a
  // call.
  void Build() {
    engine::GameObject* hand = Make("Hand");
    pistol_ = Make("Pistol", hand);
    rifle_ = Make("Rifle", hand);
    market_ = Make("Market");
    engine::GameObject* hud = Make("Hud");
    counter_ = Make("BulletsCounter", hud);
    // Hidden at first, so that finding it active after a purchase or a refill shows that the
    // operation switched it on.
    counter_->SetActive(false);
    // The icons share their names with the guns in the hand, so a search by name alone would be
    // ambiguous. The tests compare through the stored pointers instead.
    engine::GameObject* icons = Make("Icons", hud);
    pistol_icon_ = Make("Pistol", icons);
    rifle_icon_ = Make("Rifle", icons);

    engine::GameObject* go = Make("Player");
    // Switched off before the controller is added, since adding it to an active object could let
    // its start-up begin.
    go->SetActive(false);
    c_ = support::AddCompletePlayer(*go);
    c_->total_score_gameplay = MakeText("MoneyGameplay");
    c_->total_score_market = MakeText("MoneyMarket");
    c_->total_score_Quiz = MakeText("MoneyQuiz");
    c_->Total_gems = MakeText("GemsText");
    c_->bullets_counter_object = counter_;
    c_->bullets_in_clip_remain = MakeText("InClip");
    c_->total_bullets = MakeText("Stock");
    c_->instant_selection_icons = {pistol_icon_, rifle_icon_};
    c_->buy_gun_guidence_btn = Make("BuyGunGuide");
    c_->exit_market_guidence = Make("ExitMarketGuide");
    c_->exit_market_guidence->SetActive(false);

    // The pistol has to be pushed first: tests address it as guns[0] and rifle() takes guns[1]. It
    // costs nothing and is given no market labels or buttons, so loading and buying it also covers
    // a record without widgets.
    Guns pistol;
    pistol.Gun = pistol_;
    pistol.gun_prize = 0;
    pistol.total_bullets = 48;
    pistol.clip_size = 12;
    pistol.damage = 10;
    pistol.gun_Range = 35;
    c_->guns.push_back(pistol);

    Guns rifle;
    rifle.Gun = rifle_;
    rifle.gun_prize = 2500;
    rifle.total_bullets = 90;
    rifle.clip_size = 30;
    rifle.damage = 20;
    rifle.gun_Range = 60;
    rifle.how_much_bullets_add = 30;
    rifle.how_much_damage_add = 5;
    rifle.how_much_clipsize_add = 10;
    rifle.how_much_range_add = 20;
    // Each capped value is exactly two upgrades from its cap: damage goes 20, 25, 30, clip size
    // 30, 40, 50 and range 60, 80, 100. Changing a step or a cap here also changes the expected
    // numbers in the upgrade tests.
    rifle.max_damage_reach = 30;
    rifle.max_clipsize_reach = 50;
    rifle.max_gunrange_reach = 100;
    rifle.bullets_gain_cost = 100;
    rifle.damage_gain_cost = 200;
    rifle.clipsize_gain_cost = 300;
    rifle.range_gain_cost = 400;
    rifle.gun_price_text = MakeText("RiflePrice");
    rifle.gun_damage_text_store = MakeText("RifleDamage");
    rifle.gun_clipsize_text_store = MakeText("RifleClip");
    rifle.gun_bullets_text_store = MakeText("RifleBullets");
    rifle.gun_range_text_store = MakeText("RifleRange");
    rifle.damage_increment_btn = MakeButton("RifleDamageUp");
    rifle.clipsize_increment_btn = MakeButton("RifleClipUp");
    rifle.bullets_increment_btn = MakeButton("RifleBulletsUp");
    rifle.range_increment_btn = MakeButton("RifleRangeUp");
    rifle.buy_btn = MakeButton("RifleBuy");
    rifle.Eqp_btn = Make("RifleEquip", market_);
    // An unowned gun offers Buy and hides Equip; a purchase swaps the two.
    rifle.Eqp_btn->SetActive(false);
    c_->guns.push_back(rifle);
  }

  // The catalogue's start-up pass, through the controller's own operations.
  void StartCatalogue() {
    // A gun with a file keeps its saved values. One without a file has its scene values saved and
    // is loaded again, so both paths end in a successful Load, which also refreshes the gun's
    // labels and buttons.
    for (Guns& g : c_->guns) {
      const std::string name = g.name();
      c_->Load(name);
      if (c_->loaded) continue;
      c_->Save_ALL(name, g.gun_prize, g.total_bullets, g.clip_size, g.damage, g.gun_Range,
                   g.equipped_gun_bool);
      c_->Load(name);
    }
  }

  // A new set of objects whose files hold the scene values, as on a first start.
  void FreshCatalogue() {
    // Unlike StartCatalogue, this overwrites files that already exist. A rifle bought in one table
    // row would otherwise be loaded as owned in the next.
    Build();
    for (Guns& g : c_->guns) {
      c_->Save_ALL(g.name(), g.gun_prize, g.total_bullets, g.clip_size, g.damage, g.gun_Range,
                   g.equipped_gun_bool);
      c_->Load(g.name());
    }
  }

  Guns& rifle() { return c_->guns[1]; }
  // Flushes first so that the read sees what the controller has just saved. The result is empty
  // when there is no such file.
  std::optional<serialized_objects> FileOf(const char* name) {
    files().Flush();
    return serialized_objects::Read(files(), name);
  }

  Player_Tps_Controller* c_ = nullptr;
  engine::GameObject* market_ = nullptr;
  engine::GameObject* pistol_ = nullptr;
  engine::GameObject* rifle_ = nullptr;
  engine::GameObject* counter_ = nullptr;
  engine::GameObject* pistol_icon_ = nullptr;
  engine::GameObject* rifle_icon_ = nullptr;
};

TEST_F(GunMarket, BuyingNeedsAtLeastThePrice) {
  // money_text is the balance label afterwards. A refusal expects an empty string because each row
  // has newly made labels, so any text would mean that the refused purchase wrote to them. With
  // 4000 in hand the rifle's 2500 leaves "$1500".
  struct Case {
    const char* name;
    int32_t money;
    bool bought;
    const char* money_text;
  };
  const Case cases[] = {
      {"exactly_the_price", 2500, true, "$0"},
      {"more_than_the_price", 4000, true, "$1500"},
      {"one_short", 2499, false, ""},
      {"broke", 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the "broke" row could pass on the message logged by the "one_short" row before
    // it.
    engine::Log::ClearCaptured();
    FreshCatalogue();
    progress_keys::score.Set(c.money);
    pistol_->SetActive(true);  // the gun in hand before the market
    c_->gun_name_selected = "Pistol";

    c_->Buy("Rifle");

    // Holds in both directions: the message must appear on a refusal and must be absent on a
    // purchase.
    EXPECT_EQ(engine::Log::CapturedContains("Not enough cash"), !c.bought);
    EXPECT_EQ(rifle().equipped_gun_bool, c.bought);
    EXPECT_EQ(progress_keys::score.Get(), c.bought ? c.money - 2500 : c.money);
    EXPECT_EQ(c_->total_score_gameplay->text, c.money_text);
    EXPECT_EQ(rifle().buy_btn->gameObject().activeSelf(), !c.bought);
    EXPECT_EQ(rifle().Eqp_btn->activeSelf(), c.bought);
    EXPECT_EQ(rifle().damage_increment_btn->interactable(), c.bought);
    EXPECT_EQ(pistol_->activeSelf(), !c.bought);  // a refused purchase leaves the hand alone
    EXPECT_EQ(c_->gun_name_selected, c.bought ? "Rifle" : "Pistol");
    EXPECT_EQ(FileOf("Rifle")->equipped_or_not, c.bought);
    // The rest describes the gun now in hand, which a refused purchase does not change. Damage 20
    // and range 60 are the rifle's own figures.
    if (!c.bought) continue;
    EXPECT_TRUE(c_->Gun_Selected == rifle_);
    EXPECT_TRUE(rifle_->activeSelf());
    EXPECT_TRUE(c_->equipped_selected);
    EXPECT_FALSE(c_->melee_attack);
    EXPECT_EQ(c_->damage_selected, 20);
    EXPECT_EQ(c_->range_selected, 60);
    EXPECT_TRUE(counter_->activeSelf());
    // The labels are compared with the controller's own counts, so this checks that display and
    // state agree without fixing how the ammunition is split between magazine and stock.
    EXPECT_EQ(c_->total_bullets->text, " / " + std::to_string(c_->total_bullets_selected));
    EXPECT_EQ(c_->bullets_in_clip_remain->text, std::to_string(c_->bullets_in_clip));
    EXPECT_TRUE(rifle_icon_->activeSelf());
    EXPECT_FALSE(pistol_icon_->activeSelf());
  }
}

TEST_F(GunMarket, BuyingInTheTutorialMovesTheHintOn) {
  // The pistol's price of 0 lets the purchase go through without setting a balance. Build leaves
  // the exit hint hidden, so its appearance comes from the purchase.
  Tutorial_ingame::tutorial_mode = true;
  StartCatalogue();
  c_->Buy("Pistol");
  EXPECT_FALSE(c_->buy_gun_guidence_btn->activeSelf());
  EXPECT_TRUE(c_->exit_market_guidence->activeSelf());
  EXPECT_TRUE(c_->guns[0].equipped_gun_bool);
}

TEST_F(GunMarket, BuyingAGunNobodyHasChangesNothing) {
  // More than either gun costs, so an unchanged balance cannot be put down to a lack of money. The
  // missing log message shows that an unknown name is not treated as a purchase the player cannot
  // afford.
  progress_keys::score.Set(100000);
  StartCatalogue();
  pistol_->SetActive(true);
  c_->Buy("Bazooka");
  EXPECT_EQ(progress_keys::score.Get(), 100000);
  EXPECT_TRUE(pistol_->activeSelf());
  EXPECT_FALSE(engine::Log::CapturedContains("Not enough cash"));
}

using Op = void (*)(Player_Tps_Controller&, const std::string&);
void Damage(Player_Tps_Controller& c, const std::string& n) {
  c.damage_increment_store(n);
}
void Clip(Player_Tps_Controller& c, const std::string& n) {
  c.clipsize_increment_store(n);
}
void Range(Player_Tps_Controller& c, const std::string& n) {
  c.gunrange_increment_store(n);
}
void Bullets(Player_Tps_Controller& c, const std::string& n) {
  c.bullets_increment_store(n);
}

TEST_F(GunMarket, UpgradesNeedMoneyOwnershipAndRoomBelowTheCap) {
  struct Case {
    const char* name;
    Op op;
    // Picks the field under test. The same pointer later selects the matching cost and label, so a
    // new kind of upgrade needs an entry in those selections too.
    int32_t Guns::*value;
    int32_t start;
    int32_t money;
    bool owned;
    int32_t expect;  // the value afterwards
    const char* text;
  };
  // Landing on the cap is allowed and passing it is refused outright, not clamped: damage 25 + 5
  // gives 30, while 26 + 5 would give 31, so it stays 26 and nothing is charged. Bullets have no
  // cap but stop at the largest int32_t: from 2147483646, adding 30 gives 2147483647, and the 100
  // is still paid.
  const Case cases[] = {
      // damage: +5, cap 30, cost 200
      {"damage_lands_on_cap", Damage, &Guns::damage, 25, 200, true, 30, "Damage : 30"},
      {"damage_past_cap", Damage, &Guns::damage, 26, 9999, true, 26, ""},
      {"damage_one_dollar_short", Damage, &Guns::damage, 20, 199, true, 20, ""},
      {"damage_unowned", Damage, &Guns::damage, 20, 9999, false, 20, ""},
      // clip size: +10, cap 50, cost 300
      {"clip_lands_on_cap", Clip, &Guns::clip_size, 40, 300, true, 50, "ClipSize : 50 Bullets"},
      {"clip_past_cap", Clip, &Guns::clip_size, 41, 9999, true, 41, ""},
      {"clip_unowned", Clip, &Guns::clip_size, 30, 9999, false, 30, ""},
      // range: +20, cap 100, cost 400
      {"range_lands_on_cap", Range, &Guns::gun_Range, 80, 400, true, 100, "Range : 100"},
      {"range_past_cap", Range, &Guns::gun_Range, 81, 9999, true, 81, ""},
      {"range_one_dollar_short", Range, &Guns::gun_Range, 60, 399, true, 60, ""},
      // bullets: +30, no cap, cost 100
      {"bullets_far_past_any_cap", Bullets, &Guns::total_bullets, 100000, 100, true, 100030,
       "Bullets : 100030"},
      {"bullets_saturate", Bullets, &Guns::total_bullets, std::numeric_limits<int32_t>::max() - 1,
       100, true, std::numeric_limits<int32_t>::max(), "Bullets : 2147483647"},
      {"bullets_unowned", Bullets, &Guns::total_bullets, 90, 9999, false, 90, ""},
      {"bullets_one_dollar_short", Bullets, &Guns::total_bullets, 90, 99, true, 90, ""},
  };
  // In the order damage, clip size, range, bullets; these repeat the rifle's costs from Build.
  const int32_t costs[] = {200, 300, 400, 100};
  StartCatalogue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Guns& g = rifle();
    // The rows share one rifle, so the values left by the previous row are put back before the
    // row's own start value replaces one of them.
    g.damage = 20;
    g.clip_size = 30;
    g.gun_Range = 60;
    g.total_bullets = 90;
    g.*c.value = c.start;
    g.equipped_gun_bool = c.owned;
    // Cleared so that an empty label afterwards means the refused upgrade did not write to it.
    for (auto* t : {&g.gun_damage_text_store, &g.gun_clipsize_text_store, &g.gun_range_text_store,
                    &g.gun_bullets_text_store})
      (*t)->text.clear();
    progress_keys::score.Set(c.money);
    // With no gun in hand, no magazine refill mixes with the upgrade.
    c_->gun_name_selected.clear();

    c.op(*c_, "Rifle");

    // Works because no accepted row leaves its value unchanged. The saturating row starts one
    // below the maximum for this reason: starting on the maximum would look like a refusal,
    // although money had been taken.
    const bool applied = c.expect != c.start;
    int32_t cost = 0;
    if (c.value == &Guns::damage) cost = costs[0];
    if (c.value == &Guns::clip_size) cost = costs[1];
    if (c.value == &Guns::gun_Range) cost = costs[2];
    if (c.value == &Guns::total_bullets) cost = costs[3];
    EXPECT_EQ(g.*c.value, c.expect);
    EXPECT_EQ(progress_keys::score.Get(), applied ? c.money - cost : c.money);
    std::string shown;
    if (c.value == &Guns::damage) shown = g.gun_damage_text_store->text;
    if (c.value == &Guns::clip_size) shown = g.gun_clipsize_text_store->text;
    if (c.value == &Guns::gun_Range) shown = g.gun_range_text_store->text;
    if (c.value == &Guns::total_bullets) shown = g.gun_bullets_text_store->text;
    EXPECT_EQ(shown, c.text);
    if (applied) {
      EXPECT_EQ(c_->total_score_gameplay->text, "$" + std::to_string(c.money - cost));
      auto file = FileOf("Rifle");
      ASSERT_TRUE(file);
      // The other three values are checked as well, since a save writes the whole record and could
      // spoil a field that the upgrade did not touch.
      EXPECT_EQ(file->damage_data, g.damage);
      EXPECT_EQ(file->clip_size_data, g.clip_size);
      EXPECT_EQ(file->gun_range_data, g.gun_Range);
      EXPECT_EQ(file->total_bullets_data, g.total_bullets);
    }
  }
}

TEST_F(GunMarket, AnUpgradeOnTheCapIsTheLastOne) {
  progress_keys::score.Set(100000);
  StartCatalogue();
  // Ownership is set directly instead of bought, so the balance reflects upgrades alone: two at
  // 200 leave 99600, and the refused third costs nothing.
  rifle().equipped_gun_bool = true;
  c_->damage_increment_store("Rifle");  // 25
  c_->damage_increment_store("Rifle");  // 30: the cap
  c_->damage_increment_store("Rifle");  // refused
  EXPECT_EQ(rifle().damage, 30);
  EXPECT_EQ(progress_keys::score.Get(), 100000 - 2 * 200);
}

TEST_F(GunMarket, MagazineUpgradesRefillOnlyTheGunInHand) {
  progress_keys::score.Set(100000);
  StartCatalogue();
  rifle().equipped_gun_bool = true;
  c_->guns[0].equipped_gun_bool = true;

  // The pistol is in hand: a rifle upgrade must not give it the rifle's magazine.
  c_->gun_name_selected = "Pistol";
  // 7 and 41 match neither gun's magazine nor stock, so a refill from either record would show.
  c_->bullets_in_clip = 7;
  c_->total_bullets_selected = 41;
  c_->bullets_increment_store("Rifle");
  EXPECT_EQ(rifle().total_bullets, 120);
  EXPECT_EQ(c_->bullets_in_clip, 7);
  EXPECT_EQ(c_->total_bullets_selected, 41);
  EXPECT_EQ(FileOf("Pistol")->total_bullets_data, 48);

  // The rifle in hand: its magazine refills from the upgraded record.
  c_->gun_name_selected = "Rifle";
  c_->bullets_in_clip = 0;
  c_->clipsize_increment_store("Rifle");
  EXPECT_EQ(rifle().clip_size, 40);
  EXPECT_TRUE(counter_->activeSelf());
  EXPECT_EQ(c_->bullets_in_clip_remain->text, std::to_string(c_->bullets_in_clip));
  EXPECT_EQ(c_->total_bullets->text, " / " + std::to_string(c_->total_bullets_selected));
  // The file keeps the record's values, whatever the refill wrote before them.
  EXPECT_EQ(FileOf("Rifle")->total_bullets_data, 120);
  EXPECT_EQ(FileOf("Rifle")->clip_size_data, 40);
}

TEST_F(GunMarket, ARestartLoadsTheSavedValuesNotTheScenes) {
  progress_keys::score.Set(10000);
  StartCatalogue();
  c_->Buy("Rifle");
  c_->damage_increment_store("Rifle");
  c_->gunrange_increment_store("Rifle");
  // Read before the restart, as the reference for what the second start must bring back.
  const auto saved = FileOf("Rifle");
  ASSERT_TRUE(saved);
  Restart();

  // A new scene: the same scene values as the first start.
  Build();
  // The rebuilt scene has an unowned rifle, so the ownership found after StartCatalogue can have
  // come from the file alone.
  EXPECT_FALSE(rifle().equipped_gun_bool);
  StartCatalogue();
  EXPECT_TRUE(c_->loaded);
  EXPECT_TRUE(rifle().equipped_gun_bool);
  EXPECT_EQ(rifle().damage, 25);
  EXPECT_EQ(rifle().gun_Range, 80);
  EXPECT_EQ(rifle().total_bullets, saved->total_bullets_data);
  EXPECT_FALSE(rifle().buy_btn->gameObject().activeSelf());
  EXPECT_TRUE(rifle().Eqp_btn->activeSelf());
  // The money survives the restart too, and loading charges nothing again: 10000 less 2500, 200
  // and 400 is 6900.
  EXPECT_EQ(progress_keys::score.Get(), 10000 - 2500 - 200 - 400);
}

TEST_F(GunMarket, LoadOfAMissingFileOnlyClearsLoaded) {
  // Set beforehand so that the false afterwards must come from Load. No catalogue pass has run, so
  // the rifle has no file yet.
  c_->loaded = true;
  c_->Load("Rifle");
  EXPECT_FALSE(c_->loaded);
  EXPECT_EQ(rifle().gun_prize, 2500);
  // The numbers are price, total bullets, clip size, damage and range, followed by ownership.
  // Price 1 differs from the scene's 2500, so finding it shows that Load replaced the record, and
  // ownership makes the upgrade button usable.
  c_->Save_ALL("Rifle", 1, 2, 3, 4, 5, true);
  c_->Load("Rifle");
  EXPECT_TRUE(c_->loaded);
  EXPECT_EQ(rifle().gun_prize, 1);
  EXPECT_EQ(rifle().gun_price_text->text, "1$");
  EXPECT_TRUE(rifle().range_increment_btn->interactable());
}

}  // namespace
