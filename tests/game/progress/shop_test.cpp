/*
 * Checks the shops that spend and earn the stored balances, and the previews that show what was
 * chosen. The wardrobe tests browse and buy through CharacterSelection, which reads and writes the
 * balances, one key for each outfit and the chosen index. In the advert shop a press only writes
 * the payout, and the balance changes later, when the advert reports its reward, so those tests
 * let time pass between presses. The preview tests set keys or call a button and then look at
 * textures, animator booleans or active objects.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_controller.h"
#include "game/progress/progress_keys.h"
#include "game/progress/shop/character_selection.h"
#include "game/progress/shop/market_previews.h"
#include "game/progress/shop/shop_setting.h"
#include "game/ui/ui_fixture.h"
#include "platform/platform_service.h"
#include "support/progress_fixture.h"
#include "support/stepped_world.h"

namespace {

using engine::Value;
constexpr float kFrame = 1.0f / 60;

// Three outfits: a free one, one for money and gems, one for money only.
const char* kWardrobe = R"({"name": "menu", "objects": [
  {"name": "Preview", "components": [{"type": "Renderer", "materials": [{"name": "Shirt"}]}]},
  {"name": "BuyButton", "children": [
    {"name": "Label", "components": [{"type": "Text"}]},
    {"name": "GemText", "components": [{"type": "Text"}]}]},
  {"name": "Lock"}, {"name": "Select"},
  {"name": "Bought", "active": false, "components": [
    {"type": "Tween", "tweenType": "Scale", "endValue": [0.5, 0.5, 0.5], "isFrom": true,
     "autoPlay": false}]},
  {"name": "NotEnough", "active": false, "components": [
    {"type": "Tween", "tweenType": "Scale", "endValue": [0.5, 0.5, 0.5], "isFrom": true,
     "autoPlay": false}]},
  {"name": "Money", "components": [{"type": "Text"}]},
  {"name": "GemsText", "components": [{"type": "Text"}]},
  {"name": "Price", "components": [{"type": "Text"}]},
  {"name": "Wardrobe", "components": [{"type": "CharacterSelection",
    "total_score_gameplay": "/Money#Text", "Gems": "/GemsText#Text", "BuyButton": "/BuyButton",
    "Lock": "/Lock", "Select": "/Select", "player_shirt": "/Preview#Renderer",
    "shirts": ["texture:street", "texture:suit", "texture:biker"],
    "cb": [{"name": "Street", "price": 0, "gems": 0}, {"name": "Suit", "price": 5000, "gems": 5},
           {"name": "Biker", "price": 800, "gems": 0}],
    "insufficientBalance": "/NotEnough", "purchaseSucessfully": "/Bought",
    "dO1": "/Bought#Tween", "dO2": "/NotEnough#Tween", "clothesPrice": "/Price#Text"}]}
]})";

class Wardrobe : public game_test::ProgressFixture {
 protected:
  // Called by each test and not by SetUp, so that a test can store balances first. The one frame
  // lets the component start from what is stored.
  void Start() {
    engine::Status s = world_.scenes().LoadFromJson(Value::parse(kWardrobe), "menu.json");
    ASSERT_TRUE(s) << s.message;
    cs_ = world_.FindObjectOfType<CharacterSelection>();
    world_.Step(kFrame);
  }
  bool Shown(const char* name) { return world_.FindAnyNamed(name)->activeSelf(); }
  std::string TextOf(const char* name) {
    return world_.FindAnyNamed(name)->GetComponent<engine::Text>()->text;
  }
  // The name reads back without the prefix used in the scene: "texture:street" gives "street".
  std::string Shirt() {
    return world_.FindAnyNamed("Preview")
        ->GetComponent<engine::Renderer>()
        ->material()
        .mainTextureName();
  }
  CharacterSelection* cs_ = nullptr;
};

TEST_F(Wardrobe, AFreeOutfitIsOwnedWithoutAKeyAndBrowsingWrapsBothWays) {
  Start();
  // Price and gems are both 0, which is enough to own the outfit; no key was written for it.
  EXPECT_TRUE(cs_->cb[0].unLocked);
  EXPECT_FALSE(cs_->cb[1].unLocked);
  EXPECT_EQ(Shirt(), "street");
  EXPECT_TRUE(Shown("Select"));
  EXPECT_FALSE(Shown("BuyButton"));

  // The argument is the outfit to go to, not a number of steps. From index 1, next(3) lands on 0
  // because 3 is the size of the wardrobe; as a step it would come back to 1. 7 is refused and the
  // index stays put.
  cs_->next(1);
  world_.Step(kFrame);
  EXPECT_EQ(Shirt(), "suit");
  EXPECT_EQ(TextOf("Price"), "5000$");
  EXPECT_EQ(TextOf("GemText"), "5");
  EXPECT_TRUE(Shown("BuyButton"));
  EXPECT_TRUE(Shown("Lock"));
  EXPECT_FALSE(Shown("Select"));
  EXPECT_FALSE(progress_keys::SelectedCloth.Exists()) << "a locked outfit is not remembered";

  cs_->next(3);  // the number of outfits: the first again
  EXPECT_EQ(cs_->currentIndex, 0);
  EXPECT_EQ(progress_keys::SelectedCloth.Get(), 0) << "browsing to an owned outfit stores it";
  cs_->previous();  // from the first to the last
  EXPECT_EQ(cs_->currentIndex, 2);
  EXPECT_EQ(Shirt(), "biker");
  cs_->next(7);  // outside the wardrobe: refused
  EXPECT_EQ(cs_->currentIndex, 2);
  // Leaves the locked outfit at 2 for index 0, which is also the one SelectedCloth holds.
  cs_->Back();
  EXPECT_EQ(cs_->currentIndex, 0);
  EXPECT_EQ(Shirt(), "street");
}

TEST_F(Wardrobe, APurchaseTakesExactlyBothPricesOrShowsTheNotEnoughPanel) {
  struct Case {
    const char* name;
    int32_t money, gems;
    bool bought;
  };
  // The Suit costs 5000 and 5 gems. Each failing case is short by one in a single currency, and
  // both balances must then stay whole: with 4999 and 5 gems, not even the gems are taken.
  const Case cases[] = {
      {"exactly_both_prices", 5000, 5, true},
      {"money_short_by_one", 4999, 5, false},
      {"gems_short_by_one", 5000, 4, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    progress_keys::score.Set(c.money);
    progress_keys::Gems.Set(c.gems);
    // The scene is started once for all cases, and the first one buys the Suit. Its key, its flag
    // and both panels have to be put back, or the next case would begin with the outfit owned and
    // a panel showing.
    Save_Playerpref::delete_playerpref("Suit");
    cs_->cb[1].unLocked = false;
    world_.FindAnyNamed("Bought")->SetActive(false);
    world_.FindAnyNamed("NotEnough")->SetActive(false);
    engine::Log::ClearCaptured();
    // BuyGun buys the outfit being shown, so the Suit has to be selected first.
    cs_->next(1);
    cs_->BuyGun();
    EXPECT_EQ(Shown("Bought"), c.bought);
    EXPECT_EQ(Shown("NotEnough"), !c.bought);
    EXPECT_EQ(cs_->cb[1].unLocked, c.bought);
    EXPECT_EQ(Save_Playerpref::Get_Save_int("Suit"), c.bought ? 1 : 0);
    EXPECT_EQ(progress_keys::score.Get(), c.bought ? 0 : c.money);
    EXPECT_EQ(progress_keys::Gems.Get(), c.bought ? 0 : c.gems);
    EXPECT_EQ(engine::Log::CapturedContains("NotEnough Money"), !c.bought);
    // Checked only after a purchase: in the refused cases the key still holds the 1 stored by the
    // first case.
    if (c.bought) {
      EXPECT_EQ(progress_keys::SelectedCloth.Get(), 1);
    }
  }
  world_.Step(kFrame);  // the texts follow the balances of the last case
  EXPECT_EQ(TextOf("Money"), "$5000");
  EXPECT_EQ(TextOf("GemsText"), "4");
}

TEST_F(Wardrobe, ABoughtOutfitIsOwnedAfterARestart) {
  // Exactly the Biker's price, which takes no gems, so the balance ends at 0.
  progress_keys::score.Set(800);
  Start();
  cs_->next(2);
  cs_->BuyGun();
  ASSERT_TRUE(cs_->cb[2].unLocked);
  Restart();
  support::SteppedWorld fresh;  // a new World on the same store
  // Creating a World leaves no store bound, so the binding is made again here. It has to come
  // before the scene loads and the wardrobe reads its keys.
  Save_Playerpref::Bind(&store_, &files());
  ASSERT_TRUE(fresh.scenes().LoadFromJson(Value::parse(kWardrobe), "menu.json"));
  fresh.Step(kFrame);
  auto* again = fresh.FindObjectOfType<CharacterSelection>();
  EXPECT_TRUE(again->cb[2].unLocked);
  EXPECT_FALSE(again->cb[1].unLocked);
  EXPECT_EQ(again->currentIndex, 2) << "the outfit bought is the one worn";
  EXPECT_EQ(progress_keys::score.Get(), 0);
}

TEST_F(Wardrobe, FreeCashAddsTwentyThousand) {
  progress_keys::score.Set(7);
  Start();
  // No frame is stepped afterwards, so FreeCash has to refresh the money text itself.
  cs_->FreeCash();
  EXPECT_EQ(progress_keys::score.Get(), 20007);
  EXPECT_EQ(TextOf("Money"), "$20007");
}

// The advert shop writes the tier's payout for the advert it asks for; the platform's advert
// simulator reports the reward.
class AdShop : public game_test::UiFixture {
 protected:
  // AdsController is one instance shared by the tests, so it is attached to this test's world
  // before the adverts are started. The shop is looked up after the load, which creates it.
  void SetUp() override {
    game_test::UiFixture::SetUp();
    Load(R"({"name": "shop", "objects": [
      {"name": "Money", "components": [{"type": "Text"}]},
      {"name": "GemsText", "components": [{"type": "Text"}]},
      {"name": "Shop", "components": [{"type": "ShopSetting", "Gems": "/GemsText#Text",
                                       "total_score_gameplay": "/Money#Text"}]}]})");
    shop_ = world().FindObjectOfType<ShopSetting>();
    // The menu the shop belongs to starts the adverts.
    AdsController::Instance().Attach(world()).InitializeAds();
    world().Frames(1);
  }
  ShopSetting* shop_ = nullptr;
};

TEST_F(AdShop, EachTierPaysOnItsOwnPressesOnly) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*press)(ShopSetting&);
    std::vector<int32_t> reward, gems;  // what each press writes
  };
  // Tier one pays on every press, tier two on every second, tier three on the third and tier four
  // on the fourth, after which the fifth writes 0 again. A press that doesn't pay writes 0 and so
  // clears the payout before it: buy2 gives 0, 250, 0, 250. The counts are separate for each
  // button: the first press of buy3 is the ninth in all, and a shared count would pay on it.
  const Case cases[] = {
      {"buy1", [](ShopSetting& s) { s.buy1(); }, {100, 100, 100, 100}, {0, 0, 0, 0}},
      {"buy2", [](ShopSetting& s) { s.buy2(); }, {0, 250, 0, 250}, {0, 0, 0, 0}},
      {"buy3", [](ShopSetting& s) { s.buy3(); }, {0, 0, 350, 0}, {0, 0, 0, 0}},
      {"buy4", [](ShopSetting& s) { s.buy4(); }, {0, 0, 0, 500, 0}, {0, 0, 0, 0, 0}},
      {"gbuy1", [](ShopSetting& s) { s.gbuy1(); }, {0, 0}, {10, 10}},
      {"gbuy2", [](ShopSetting& s) { s.gbuy2(); }, {0, 0, 0}, {0, 22, 0}},
      {"gbuy3", [](ShopSetting& s) { s.gbuy3(); }, {0, 0, 0}, {0, 0, 35}},
      {"gbuy4", [](ShopSetting& s) { s.gbuy4(); }, {0, 0, 0, 0, 0}, {0, 0, 0, 50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // reward sets the number of presses and gems is read at the same index, so both lists in a row
    // need the same length.
    for (size_t i = 0; i < c.reward.size(); ++i) {
      SCOPED_TRACE(i + 1);
      c.press(*shop_);
      EXPECT_EQ(progress_keys::Reward.Get(), c.reward[i]);
      EXPECT_EQ(progress_keys::AdGems.Get(), c.gems[i]);
    }
  }
}

TEST_F(AdShop, TheEarnedAdvertPaysTheTierAndTheTextsFollow) {
  progress_keys::score.Set(1000);
  progress_keys::Gems.Set(3);
  // The second after each press gives the advert time to report before the next press overwrites
  // the payout. The first three write 0 and the fourth 500, so 1000 becomes 1500.
  for (int i = 0; i < 4; ++i) {
    shop_->buy4();
    world().Seconds(1);
  }
  // Writes 10 gems and a money payout of 0, replacing the 500 of the press before. Gems go from 3
  // to 13 and the money stays at 1500.
  shop_->gbuy1();
  world().Seconds(1);
  EXPECT_EQ(progress_keys::score.Get(), 1500) << "only the fourth advert paid";
  EXPECT_EQ(progress_keys::Gems.Get(), 13);
  EXPECT_EQ(TextOf("Money"), "$1500");
  EXPECT_EQ(TextOf("GemsText"), "13");
}

// The small dressers and the combo preview.
class Previews : public game_test::ProgressFixture {
 protected:
  // Steps one frame after loading, so the keys that a preview reads at its start must be stored
  // before this call.
  void Load(const std::string& objects) {
    const std::string doc = R"({"name": "previews", "objects": [)" + objects + "]}";
    engine::Status s = world_.scenes().LoadFromJson(Value::parse(doc), "previews.json");
    ASSERT_TRUE(s) << s.message;
    world_.Step(kFrame);
  }
  engine::Renderer& RendererOf(const char* name) {
    return *world_.FindAnyNamed(name)->GetComponent<engine::Renderer>();
  }
  // The Animator is handed a raw pointer, so the fixture owns the controller and keeps it alive
  // while the world is stepped.
  std::unique_ptr<engine::AnimatorController> anim_;
};

TEST_F(Previews, TheChosenOutfitDressesTheCharactersSlotsAndTheMarketPreview) {
  // Two separate choices: an index for the character's body and a texture name for the market
  // preview.
  progress_keys::SelectedCloth.Set(1);
  progress_keys::Clothes_save.Set("shirt_blue");
  Load(R"({"name": "Body", "components": [
            {"type": "Renderer", "materials": [{"name": "a"}, {"name": "b"}, {"name": "c"},
                                               {"name": "pants"}, {"name": "e"}, {"name": "shirt"}]},
            {"type": "ClothesHolder", "cloth": "#Renderer",
             "shirts": ["texture:s0", "texture:s1"], "pants": ["texture:p0", "texture:p1"]}]},
          {"name": "Clone", "components": [{"type": "Renderer"},
            {"type": "market_clothes_start_texture_selection", "player_clone": "#Renderer",
             "clothes": ["texture:shirt_red", "texture:shirt_blue"]}]})");
  // Index 1 picks the second texture of each list, p1 for slot 3 and s1 for slot 5. Slot 0 shows
  // that the other materials are left as they were.
  EXPECT_EQ(RendererOf("Body").materials[3].mainTextureName(), "p1");
  EXPECT_EQ(RendererOf("Body").materials[5].mainTextureName(), "s1");
  EXPECT_EQ(RendererOf("Body").materials[0].mainTextureName(), "");
  EXPECT_EQ(RendererOf("Clone").material().mainTextureName(), "shirt_blue");
}

TEST_F(Previews, AComboReelHoldsItsBooleanForASecond) {
  engine::Status status;
  // The states have no transitions, since the test only reads the booleans; each one must be
  // declared here for the reel to set it.
  anim_ = engine::AnimatorController::FromJson(Value::parse(R"({"parameters": [
      {"name": "Combo1", "type": "bool"}, {"name": "Combo2", "type": "bool"},
      {"name": "Combo3", "type": "bool"}],
      "layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle"}]}]})"),
                                               "Preview", "test", status);
  ASSERT_TRUE(status.ok()) << status.message;
  Load(R"({"name": "Dummy", "components": [{"type": "Animator"},
            {"type": "Melee_combat_system_market_ui", "dummy_player_anim": "#Animator"}]})");
  auto* anim = world_.FindAnyNamed("Dummy")->GetComponent<engine::Animator>();
  // The scene gives the Animator no controller, so it has to be set before the first reel.
  anim->set_controller(anim_.get());
  auto* reel = world_.FindObjectOfType<Melee_combat_system_market_ui>();
  reel->Show_Reel_combo1();
  reel->Show_Reel_combo3();  // another button: only its own boolean holds
  EXPECT_FALSE(anim->GetBool("Combo1"));
  EXPECT_FALSE(anim->GetBool("Combo2"));
  EXPECT_TRUE(anim->GetBool("Combo3"));
  // 66 frames are 1.1 s, just past the second for which the boolean is held.
  for (int f = 0; f < 66; ++f) world_.Step(kFrame);
  EXPECT_FALSE(anim->GetBool("Combo3"));
}

TEST_F(Previews, ThePosterBoardHidesItsFeaturesWhenEnabledAndOpensByItsButtons) {
  // The board starts inactive, so the frame stepped by Load can't hide the features yet and the
  // next check finds F1 still showing.
  Load(R"({"name": "Board", "active": false, "components": [{"type": "stroreopen",
             "store": "/Store", "guns_poster_features": ["/F1", "/F2"]}]},
          {"name": "Store", "active": false}, {"name": "F1"}, {"name": "F2"})");
  EXPECT_TRUE(world_.FindAnyNamed("F1")->activeSelf());
  // No frame follows, so the features have to be hidden by the switch itself and not by a later
  // update.
  world_.FindAnyNamed("Board")->SetActive(true);
  EXPECT_FALSE(world_.FindAnyNamed("F1")->activeSelf());
  EXPECT_FALSE(world_.FindAnyNamed("F2")->activeSelf());
  auto* board = world_.FindObjectOfType<stroreopen>();
  board->open_store();
  EXPECT_TRUE(world_.FindAnyNamed("Store")->activeSelf());
  board->cross();
  EXPECT_FALSE(world_.FindAnyNamed("Store")->activeSelf());
}

}  // namespace
