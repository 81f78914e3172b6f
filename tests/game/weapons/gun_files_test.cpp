/*
 * Checks how gun records get from a scene to one saved file per gun and back. A holder component
 * reads a list of Guns from the scene document; gun_files::Load_all then goes through the list,
 * takes a gun's saved values where its file is readable and writes the file from the scene's
 * values where it is not. Save, Save_ALL and Load handle one gun, found by the name of its object.
 * A load also brings the gun's market texts and buttons up to date. Tests start the scene again to
 * stand for a new run of the game.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "game/progress/serialized_objects.h"
#include "game/weapons/gun_files.h"
#include "game/weapons/guns.h"
#include "support/progress_fixture.h"

// Stands in for the component arrays that hold the gun records in a scene.
class Gun_list_holder : public engine::Behaviour {
  BOROUGH_TYPE(Gun_list_holder, engine::Behaviour)
 public:
  std::vector<Guns> guns;
  std::vector<GunBluePrints> gunB;
  Save_and_load_file save;
  Enum_Guns kind = Enum_Guns::Pistol;
  // The strings are the keys the scene document uses for this component, so they have to agree
  // with kScene and with the documents built in the bad-value test.
  static void Describe(engine::TypeInfo<Gun_list_holder>& t) {
    t.field("guns", &Gun_list_holder::guns)
        .field("gunB", &Gun_list_holder::gunB)
        .field("save", &Gun_list_holder::save)
        .field("kind", &Gun_list_holder::kind);
  }
};
// Makes the type known by name, so that "type": "Gun_list_holder" in a scene document can create
// it.
BOROUGH_REGISTER(Gun_list_holder);

namespace {

using engine::Value;

// Two guns under a hand, with the pistol's market widgets.
const char* kScene = R"({"name": "guns", "objects": [
  {"name": "Hand", "children": [{"name": "Pistol"}, {"name": "Rifle"}]},
  {"name": "Market", "children": [
    {"name": "Price", "components": [{"type": "Text"}]},
    {"name": "DamageText", "components": [{"type": "Text"}]},
    {"name": "DamageMax", "components": [{"type": "Text"}]},
    {"name": "DamageCost", "components": [{"type": "Text"}]},
    {"name": "DamageUp", "components": [{"type": "Button"}]},
    {"name": "ClipText", "components": [{"type": "Text"}]},
    {"name": "ClipUp", "components": [{"type": "Button"}]},
    {"name": "BulletsText", "components": [{"type": "Text"}]},
    {"name": "BulletsCost", "components": [{"type": "Text"}]},
    {"name": "BulletsUp", "components": [{"type": "Button"}]},
    {"name": "RangeText", "components": [{"type": "Text"}]},
    {"name": "RangeMax", "components": [{"type": "Text"}]},
    {"name": "RangeUp", "components": [{"type": "Button"}]},
    {"name": "Buy", "components": [{"type": "Button"}]},
    {"name": "Equip", "active": false}
  ]},
  {"name": "Player", "components": [{"type": "Gun_list_holder", "kind": "Shotgun",
    "save": {"range_Save": "High", "damage_save": 3},
    "gunB": [{"name": "AK47", "index": 1, "price": 4000, "gems": 20, "magazine": 30}],
    "guns": [
      {"Gun": "/Hand/Pistol", "gun_prize": 0, "total_bullets": 60, "clip_size": 12, "damage": 10,
       "gun_Range": 35, "how_much_damage_add": 5, "max_damage_reach": 30, "damage_gain_cost": 200,
       "max_clipsize_reach": 24, "bullets_gain_cost": 50, "max_gunrange_reach": 100,
       "gun_price_text": "/Market/Price#Text", "gun_damage_text_store": "/Market/DamageText#Text",
       "gun_max_damage_text_store": "/Market/DamageMax#Text",
       "damage_increment_cost_text_store": "/Market/DamageCost#Text",
       "damage_increment_btn": "/Market/DamageUp#Button",
       "gun_clipsize_text_store": "/Market/ClipText#Text",
       "clipsize_increment_btn": "/Market/ClipUp#Button",
       "gun_bullets_text_store": "/Market/BulletsText#Text",
       "bullets_increment_cost_text_store": "/Market/BulletsCost#Text",
       "bullets_increment_btn": "/Market/BulletsUp#Button",
       "gun_range_text_store": "/Market/RangeText#Text",
       "gun_max_range_text_store": "/Market/RangeMax#Text",
       "range_increment_btn": "/Market/RangeUp#Button",
       "buy_btn": "/Market/Buy#Button", "Eqp_btn": "/Market/Equip",
       "equipped_gun_bool": false},
      {"Gun": "/Hand/Rifle", "gun_prize": 2500, "total_bullets": 90, "clip_size": 30,
       "damage": 20, "gun_Range": 100, "equipped_gun_bool": false}
    ]}]}
]})";

class GunFiles : public game_test::ProgressFixture {
 protected:
  // Loads the scene afresh, as a start of the game does, and returns its gun list.
  std::vector<Guns>& StartScene() {
    // Destroys the previous scene and its holder, so a list returned by an earlier call must not
    // be used after this.
    scene_ = std::make_unique<engine::World>();
    // Bound before the scene loads, so that code that runs during the load already works on this
    // test's store and files.
    Save_Playerpref::Bind(&store_, &files());
    engine::Status s = scene_->scenes().LoadFromJson(Value::parse(kScene), "guns.json");
    EXPECT_TRUE(s) << s.message;
    holder_ = scene_->FindObjectOfType<Gun_list_holder>();
    return holder_->guns;
  }
  engine::Text* TextAt(const char* name) {
    return scene_->FindAnyNamed(name)->GetComponent<engine::Text>();
  }
  engine::Button* ButtonAt(const char* name) {
    return scene_->FindAnyNamed(name)->GetComponent<engine::Button>();
  }
  std::unique_ptr<engine::World> scene_;
  Gun_list_holder* holder_ = nullptr;
};

TEST_F(GunFiles, RecordsReadFromASceneByNameAndType) {
  std::vector<Guns>& guns = StartScene();
  ASSERT_EQ(guns.size(), 2u);
  // The record has no name field: the name is that of the object its Gun reference points to.
  EXPECT_EQ(guns[0].name(), "Pistol");
  EXPECT_EQ(guns[1].name(), "Rifle");
  EXPECT_EQ(guns[1].gun_prize, 2500);
  EXPECT_EQ(guns[0].gun_price_text.get(), TextAt("Price"));
  // The holder starts as Pistol, so Shotgun shows that the enum was read by its name from the
  // document. The same goes for range_Save below, where "High" stands for 100.
  EXPECT_EQ(holder_->kind, Enum_Guns::Shotgun);
  EXPECT_EQ(static_cast<int32_t>(holder_->save.range_Save), 100);
  EXPECT_EQ(holder_->save.damage_save, 3);
  ASSERT_EQ(holder_->gunB.size(), 1u);
  EXPECT_EQ(holder_->gunB[0].name, "AK47");
  EXPECT_EQ(holder_->gunB[0].gems, 20);
  // Left out of the document, so the record keeps its default.
  EXPECT_FALSE(holder_->gunB[0].unLocked);
}

TEST_F(GunFiles, BadValuesInAGunRecordAreNamedErrors) {
  struct Case {
    const char* name;
    const char* field;
    const char* value;
    const char* says;
  };
  // Each row puts one bad field into an otherwise valid holder. 3000000000 is above the largest
  // int32_t, 2147483647, and must be refused rather than wrapped; gun_price is refused because the
  // field is spelled gun_prize.
  const Case cases[] = {
      {"unknown_range", "\"save\"", R"({"range_Save": "Far"})", "Far"},
      {"unknown_gun_kind", "\"kind\"", R"("Bazooka")", "Bazooka"},
      {"int_out_of_range", "\"guns\"", R"([{"gun_prize": 3000000000}])", "gun_prize"},
      {"unknown_field", "\"guns\"", R"([{"gun_price": 1}])", "gun_price"},
  };
  for (const Case& c : cases) {
    engine::World w;
    std::string doc = std::string(R"({"name": "bad", "objects": [{"name": "Player", "components":
      [{"type": "Gun_list_holder", )") +
                      c.field + ": " + c.value + "}]}]}";
    engine::Status s = w.scenes().LoadFromJson(Value::parse(doc), "bad.json");
    EXPECT_FALSE(s) << c.name;
    // The message has to name both the culprit, a value or a field, and the component type, so
    // that whoever edits a scene can find the place.
    EXPECT_NE(s.message.find(c.says), std::string::npos) << c.name << ": " << s.message;
    EXPECT_NE(s.message.find("Gun_list_holder"), std::string::npos) << c.name << ": " << s.message;
  }
}

TEST_F(GunFiles, FirstStartWritesSceneValuesAndLaterStartsLoadTheSavedOnes) {
  std::vector<Guns>& first = StartScene();
  gun_files::Load_all(files(), first);
  // No file existed before Load_all, so these two were written by it from the scene's values, one
  // per gun and named after it.
  auto pistol = serialized_objects::Read(files(), "Pistol");
  auto rifle = serialized_objects::Read(files(), "Rifle");
  ASSERT_TRUE(pistol && rifle);
  EXPECT_EQ(pistol->total_bullets_data, 60);
  EXPECT_EQ(rifle->gun_prize_data, 2500);
  EXPECT_EQ(first[1].gun_prize, 2500);

  // A purchase and an upgrade, saved as the controller does after each.
  first[1].equipped_gun_bool = true;
  first[1].damage = 25;
  ASSERT_TRUE(gun_files::Save(files(), first[1]).ok());
  Restart();

  std::vector<Guns>& second = StartScene();
  EXPECT_FALSE(second[1].equipped_gun_bool);  // scene values until the start-up pass
  gun_files::Load_all(files(), second);
  EXPECT_TRUE(second[1].equipped_gun_bool);
  // The scene still says 20, so 25 comes from the file. The pistol was not changed before the
  // restart and keeps its 10.
  EXPECT_EQ(second[1].damage, 25);
  EXPECT_EQ(second[0].damage, 10);
}

TEST_F(GunFiles, AnUnreadableGunFileIsWrittenAnewFromTheSceneValues) {
  platform_test::WriteBytes(*files().PathFor("Pistol"), "\x01\x02 torn file");
  std::vector<Guns>& guns = StartScene();
  // Changed after the load so that it differs from the document's 60: finding 7 in the new file
  // shows that it is written from the record as it stands when Load_all runs.
  guns[0].total_bullets = 7;  // what the scene says this run
  gun_files::Load_all(files(), guns);
  EXPECT_TRUE(engine::Log::CapturedContains("counts as missing"));
  files().Flush();
  auto pistol = serialized_objects::Read(files(), "Pistol");
  ASSERT_TRUE(pistol);
  EXPECT_EQ(pistol->total_bullets_data, 7);
  EXPECT_EQ(guns[0].total_bullets, 7);
}

// Values the game never writes make the file unreadable, like a torn one: the scene's values
// come back and are written anew.
TEST_F(GunFiles, AGunFileWithValuesOutOfRangeCountsAsUnreadable) {
  // Apart from the first row, each one breaks a single value and keeps the pistol's scene values
  // for the others: price 0, stock 60, clip 12, damage 10, range 35. A clip of 0 is already out of
  // range, while a price of 0 is valid because the pistol has it.
  struct Case {
    const char* name;
    int32_t prize, stock, clip, damage, range;
  } cases[] = {
      {"stock at the limit, clip -1", 0, INT32_MAX, -1, 10, 35},
      {"no magazine", 0, 60, 0, 10, 35},
      {"negative stock", 0, -5, 12, 10, 35},
      {"negative price", -1, 60, 12, 10, 35},
      {"negative damage", 0, 60, 12, -10, 35},
      {"negative range", 0, 60, 12, 10, -35},
  };
  for (const auto& k : cases) {
    std::vector<Guns>& guns = StartScene();
    // Saving accepts these numbers and reports success; the ranges are enforced when the file is
    // read, which is what the test relies on to plant a bad file.
    ASSERT_TRUE(
        gun_files::Save_ALL(files(), "Pistol", k.prize, k.stock, k.clip, k.damage, k.range, true)
            .ok());
    // Cleared for each row, so that the message found below belongs to this row's load.
    engine::Log::ClearCaptured();
    EXPECT_FALSE(gun_files::Load(files(), guns, "Pistol")) << k.name;
    EXPECT_TRUE(engine::Log::CapturedContains("counts as missing")) << k.name;
    // Load only reports the bad file; Load_all is the call that replaces it, so stock and clip are
    // back at 60 and 12 in the list, and the file read below has the clip of 12 too.
    gun_files::Load_all(files(), guns);
    EXPECT_EQ(guns[0].total_bullets, 60) << k.name;
    EXPECT_EQ(guns[0].clip_size, 12) << k.name;
    files().Flush();
    auto pistol = serialized_objects::Read(files(), "Pistol");
    ASSERT_TRUE(pistol) << k.name;
    EXPECT_EQ(pistol->clip_size_data, 12) << k.name;
  }
}

TEST_F(GunFiles, LoadReportsMissingFilesAndTouchesOnlyTheNamedGun) {
  std::vector<Guns>& guns = StartScene();
  EXPECT_FALSE(gun_files::Load(files(), guns, "Rifle"));
  // A failed load leaves the record as it was.
  EXPECT_EQ(guns[1].gun_prize, 2500);
  // The numbers follow the order price, stock, clip, damage, range, so the price becomes 1 and the
  // range 5 once the file is loaded.
  ASSERT_TRUE(gun_files::Save_ALL(files(), "Rifle", 1, 2, 3, 4, 5, true).ok());
  EXPECT_TRUE(gun_files::Load(files(), guns, "Rifle"));
  EXPECT_EQ(guns[1].gun_prize, 1);
  EXPECT_EQ(guns[1].gun_Range, 5);
  EXPECT_EQ(guns[0].gun_prize, 0);
  EXPECT_FALSE(gun_files::Load(files(), guns, "NoSuchGun"));
}

TEST_F(GunFiles, LoadShowsTheGunInTheMarket) {
  std::vector<Guns>& guns = StartScene();
  gun_files::Load_all(files(), guns);
  // The market is filled even on a first start, when there was no file to read. The texts combine
  // the current value, the limit and the cost of an upgrade, such as damage 10, "(Max : 30)" and
  // "+200$".
  EXPECT_EQ(TextAt("Price")->text, "0$");
  EXPECT_EQ(TextAt("DamageText")->text, "Damage : 10");
  EXPECT_EQ(TextAt("DamageCost")->text, "+200$");
  EXPECT_EQ(TextAt("DamageMax")->text, "(Max : 30)");
  EXPECT_EQ(TextAt("ClipText")->text, "ClipSize : 12 Bullets");
  EXPECT_EQ(TextAt("BulletsText")->text, "Bullets : 60");
  EXPECT_EQ(TextAt("BulletsCost")->text, "+50$");
  EXPECT_EQ(TextAt("RangeText")->text, "Range : 35");
  EXPECT_EQ(TextAt("RangeMax")->text, "(Max : 100)");
  // A gun that is not owned can be bought but not upgraded: equipped_gun_bool is false, so the
  // four upgrade buttons are off, Buy is shown and Equip is hidden.
  for (const char* b : {"DamageUp", "ClipUp", "BulletsUp", "RangeUp"})
    EXPECT_FALSE(ButtonAt(b)->interactable()) << b;
  EXPECT_TRUE(scene_->FindAnyNamed("Buy")->activeSelf());
  EXPECT_FALSE(scene_->FindAnyNamed("Equip")->activeSelf());

  // Only the damage, 10 to 15, and the last argument, the equipped flag, differ from the scene.
  // Loading this file turns the upgrades on and swaps Buy for Equip.
  ASSERT_TRUE(gun_files::Save_ALL(files(), "Pistol", 0, 60, 12, 15, 35, true).ok());
  ASSERT_TRUE(gun_files::Load(files(), guns, "Pistol"));
  EXPECT_EQ(TextAt("DamageText")->text, "Damage : 15");
  for (const char* b : {"DamageUp", "ClipUp", "BulletsUp", "RangeUp"})
    EXPECT_TRUE(ButtonAt(b)->interactable()) << b;
  EXPECT_FALSE(scene_->FindAnyNamed("Buy")->activeSelf());
  EXPECT_TRUE(scene_->FindAnyNamed("Equip")->activeSelf());
}

TEST_F(GunFiles, AGunWithoutAnObjectGetsNoFileAndDoesNotCrash) {
  // A default record points to no object, so there is no name to build a file from; Load_all has
  // to pass over it.
  std::vector<Guns> guns(1);
  gun_files::Load_all(files(), guns);
  EXPECT_EQ(guns[0].name(), "");
  EXPECT_FALSE(gun_files::Load(files(), guns, ""));
}

}  // namespace
