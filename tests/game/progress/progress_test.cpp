/*
 * Checks what keeps the player's progress: typed keys in a store, and record files for missions
 * and guns. The keys and the static Save_Playerpref calls reach the same store, which has to be
 * bound first, either by a test or by the platform service of a World. The fixture's tests write,
 * call Restart and read again, so that values must survive outside memory. The others work on the
 * addition that stops at the 32-bit limits, and on who binds the store and when the binding ends.
 */
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "game/progress/progress_keys.h"
#include "game/progress/serialized_data.h"
#include "game/progress/serialized_objects.h"
#include "platform/platform_service.h"
#include "support/progress_fixture.h"

namespace {

using game_test::ProgressFixture;
namespace keys = progress_keys;
using AnyKey = std::variant<Int_key, Float_key, String_key>;

// Kept by hand: a key added to progress_keys is covered by the tests below only once it is listed
// here. The variant lets keys of three value types share one list, and the static is built on the
// first call, so the reference stays valid.
const std::vector<AnyKey>& AllKeys() {
  static const std::vector<AnyKey> all = {
      keys::score,
      keys::Gems,
      keys::PlayerX,
      keys::PlayerY,
      keys::PlayerZ,
      keys::ONETIME,
      keys::health,
      keys::stamina,
      keys::health_inc_price,
      keys::stamina_inc_price,
      keys::SelectedGun,
      keys::SelectedCloth,
      keys::Clothes_save,
      keys::Combo2,
      keys::Combo3,
      keys::Mission,
      keys::firstscene,
      keys::secondscene,
      keys::thirdscene,
      keys::fourthscene,
      keys::fifthscene,
      keys::SaveCutScene,
      keys::Tutorial_ingame,
      keys::music_Key,
      keys::sfx_Key,
      keys::gdpr,
      keys::Reward,
      keys::AdGems,
      keys::AdHealth,
      keys::AdStamina,
      keys::AdQA,
      keys::AdTime,
      keys::Health,
      keys::Stamina,
      keys::QA,
      keys::Time,
      keys::CheckQ,
  };
  return all;
}

std::string_view NameOf(const AnyKey& k) {
  return std::visit([](const auto& key) { return key.name; }, k);
}

TEST_F(ProgressFixture, EveryKeyIsDistinctAndTheMoneyKeyIsScore) {
  std::set<std::string_view> names;
  // insert reports false in second when the name is already in the set, and the message then names
  // the duplicate. The comparison respects case, so health and Health count as two names.
  for (const AnyKey& k : AllKeys()) EXPECT_TRUE(names.insert(NameOf(k)).second) << NameOf(k);
  EXPECT_EQ(keys::score.name, "score");
  // The older constant and the typed key must spell the same name, or money saved through one
  // would be missing from the other.
  EXPECT_STREQ(Enum_save_var::score, "score");
}

// Each key holds the value type its table gives, keeps it across a restart, and reads as its
// absent value when never written or deleted.
TEST_F(ProgressFixture, EveryKeyRoundTripsWithItsTypeAcrossARestart) {
  // n gives each key a value of its own: an integer key in second place gets 1002, a float key
  // there 0.5 and a text key "v2". A key that wrote into another's place would show up in the
  // second pass.
  int n = 0;
  for (const AnyKey& k : AllKeys()) {
    ++n;
    // The lambda is compiled once for each key type. if constexpr drops the branches that don't
    // fit, without which the text value would have to compile for an integer key too.
    std::visit(
        [&](const auto& key) {
          using K = std::decay_t<decltype(key)>;
          // Checked just before the key's own write, so it also fails if a key earlier in the list
          // has already written under this name.
          EXPECT_FALSE(key.Exists()) << key.name;
          if constexpr (std::is_same_v<K, Int_key>) {
            key.Set(1000 + n);
          } else if constexpr (std::is_same_v<K, Float_key>) {
            key.Set(0.25f * n);
          } else {
            key.Set("v" + std::to_string(n));
          }
        },
        k);
  }
  Restart();
  // Counting starts again so that each key meets the number it was written with; both passes must
  // walk the list in the same order.
  n = 0;
  for (const AnyKey& k : AllKeys()) {
    ++n;
    std::visit(
        [&](const auto& key) {
          using K = std::decay_t<decltype(key)>;
          if constexpr (std::is_same_v<K, Int_key>) {
            // The stored type is checked apart from the value, because a reader that converts
            // could hide a number kept under the wrong type.
            EXPECT_EQ(store_.TypeOf(key.name), platform::ValueType::Int) << key.name;
            EXPECT_EQ(key.Get(), 1000 + n) << key.name;
          } else if constexpr (std::is_same_v<K, Float_key>) {
            EXPECT_EQ(store_.TypeOf(key.name), platform::ValueType::Float) << key.name;
            EXPECT_FLOAT_EQ(key.Get(), 0.25f * n) << key.name;
          } else {
            EXPECT_EQ(store_.TypeOf(key.name), platform::ValueType::String) << key.name;
            EXPECT_EQ(key.Get(), "v" + std::to_string(n)) << key.name;
          }
          key.Delete();
          EXPECT_FALSE(key.Exists()) << key.name;
          // The absent value isn't zero for every key: music_Key, for one, reads as 1 when nothing
          // is stored.
          EXPECT_EQ(key.Get(), key.absent) << key.name;
        },
        k);
  }
}

TEST_F(ProgressFixture, AbsentKeysReadAsTheirDefaults) {
  EXPECT_EQ(Save_Playerpref::Get_Save_int(Enum_save_var::score), 0);
  EXPECT_EQ(keys::Gems.Get(), 0);
  EXPECT_EQ(Save_Playerpref::Get_Save_string("ONETIME"), "");
  EXPECT_EQ(keys::SelectedGun.Get(), 0);
  EXPECT_FLOAT_EQ(keys::music_Key.Get(), 1.0f);
  EXPECT_FLOAT_EQ(keys::sfx_Key.Get(), 1.0f);
  // The fallback for a missing PlayerY depends on who reads it. The key's own default serves a
  // plain Get, the revive passes 160.6, and a read by bare name gives 0, so moving a reader from
  // one form to another can change where the player ends up.
  EXPECT_FLOAT_EQ(keys::PlayerY.Get(), keys::kPlayerY_ui_manager_default);
  EXPECT_FLOAT_EQ(keys::PlayerY.Get(keys::kPlayerY_revive_default), 160.6f);
  EXPECT_FLOAT_EQ(Save_Playerpref::Get_Save_float("PlayerY"), 0.0f);  // a read without a default
  EXPECT_FLOAT_EQ(Save_Playerpref::Get_Save_float(keys::Quiz_high_score_key("first")), 0.0f);
}

TEST_F(ProgressFixture, KeysDifferingOnlyInCaseAreIndependent) {
  keys::health.Set(250);
  // The two names differ in their first letter only. A store that ignored case would overwrite the
  // 250 with 1 and then delete it.
  keys::Health.Set(1);
  keys::Health.Delete();  // a consumed revive
  EXPECT_EQ(keys::health.Get(), 250);
  keys::Stamina.Set(1);
  EXPECT_EQ(keys::stamina.Get(), 0);
}

TEST_F(ProgressFixture, SceneNamedKeysAreBuiltAsTheReadersExpect) {
  // These strings are the names values are stored under, so changing a suffix would leave progress
  // saved under the old name unread. Quiz keys add a suffix to the scene name; blueprint and
  // tutorial keys are the given name unchanged.
  EXPECT_EQ(keys::Quiz_high_score_key("GamePlay"), "GamePlayHighScore");
  EXPECT_EQ(keys::Quiz_completed_key("Animals"), "AnimalsCompleted");
  EXPECT_EQ(keys::Blueprint_unlock_key("AK47"), "AK47");
  EXPECT_EQ(keys::Tutorial_step_key("step_3"), "step_3");
}

TEST(SaturatingAdd, StopsAtThe32BitLimits) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* name;
    int32_t balance;
    int64_t amount;
    int32_t want;
  };
  // The amount is 64 bits wide, so the sum has to be cut to the 32-bit range before it is
  // narrowed. Balances may go negative: 10 - 30 stays -20. In the last case the cast comes before
  // the minus, so the amount is worked out in 64 bits as -4294967295, which takes the largest
  // balance exactly to the smallest.
  const Case cases[] = {
      {"plain credit", 100, 20000, 20100},
      {"plain debit", 100, -30, 70},
      {"debit into the red", 10, -30, -20},
      {"credit past the top", kMax - 5, 20000, kMax},
      {"credit lands on the top", kMax - 5, 5, kMax},
      {"debit past the bottom", kMin + 5, -20000, kMin},
      {"largest amount", 0, kMax64, kMax},
      {"smallest amount", 0, kMin64, kMin},
      {"smallest amount from the top", kMax, kMin64, kMin},
      {"largest amount from the bottom", kMin, kMax64, kMax},
      {"whole range down", kMax, -static_cast<int64_t>(kMax) + kMin, kMin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Save_Playerpref::Saturating_add(c.balance, c.amount), c.want) << c.name;
}

TEST_F(ProgressFixture, BalanceCreditsSaturateInTheStore) {
  keys::score.Set(std::numeric_limits<int32_t>::max() - 10);
  // The returned value and the stored one are checked separately, since a caller may use either.
  // Below, Gems was never written and counts as 0, so a debit of 5 leaves -5.
  EXPECT_EQ(Save_Playerpref::Add_to_balance(Enum_save_var::score, 20000),
            std::numeric_limits<int32_t>::max());
  EXPECT_EQ(keys::score.Get(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Save_Playerpref::Add_to_balance("Gems", -5), -5);
  EXPECT_EQ(keys::Gems.Get(), -5);
}

TEST(SavePlayerprefBinding, UnboundCallsLogOnceAndKeepNothing) {
  engine::World w;  // a fresh World leaves nothing bound
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  EXPECT_FALSE(Save_Playerpref::bound());
  // With no store the write is dropped, so the next read gives 0 and not 5. A read with a default
  // returns that default, and Flush reports failure. All these calls together may log the message
  // only once.
  Save_Playerpref::Save_int("score", 5);
  EXPECT_EQ(Save_Playerpref::Get_Save_int("score"), 0);
  EXPECT_EQ(Save_Playerpref::Get_Save_int("SelectedGun", 3), 3);
  EXPECT_FALSE(Save_Playerpref::Flush().ok());
  size_t lines = 0;
  for (const auto& l : engine::Log::Captured())
    if (l.text.find("no progress store is bound") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
  // Capture is switched on for the whole log, not for this test alone, so it is turned off again.
  engine::Log::SetCapture(false);
}

TEST(SavePlayerprefBinding, TheWorldsPlatformServiceBindsItsStoreWhenItStartsUntilTheWorldEnds) {
  platform_test::TempFolder folder;
  engine::WorldOptions options;
  options.persistentDataPath = folder.path();
  {
    engine::World w(options);
    // Asking for the service is what starts it, and starting it binds the store.
    w.Service<platform::PlatformService>();
    ASSERT_TRUE(Save_Playerpref::bound());
    EXPECT_EQ(Save_Playerpref::store(), &w.Service<platform::PlatformService>().store());
    Save_Playerpref::Save_int("score", 77);
    EXPECT_EQ(w.Service<platform::PlatformService>().store().GetInt("score"), 77);
  }
  EXPECT_FALSE(Save_Playerpref::bound());
  // The first World has ended with its block, so this one opens the same folder afresh. Reading 77
  // shows that the value was on disk by then, without a Flush from the test.
  engine::World again(options);
  again.Service<platform::PlatformService>();
  EXPECT_EQ(Save_Playerpref::Get_Save_int("score"), 77);
}

// A store the caller bound before the platform service started stays bound: the service only
// binds its own when nothing is bound, and going away leaves a binding to another store alone.
TEST(SavePlayerprefBinding, AStoreBoundFirstIsKeptByThePlatformService) {
  platform_test::TempFolder folder;
  // A second folder keeps the two stores apart, so neither can pick up the other's files.
  platform_test::TempFolder own_folder;
  engine::WorldOptions options;
  options.persistentDataPath = folder.path();
  engine::World w(options);
  platform::ProgressStore own;
  platform::RecordFiles own_files;
  ASSERT_TRUE(own.Open(own_folder.path()).ok());
  ASSERT_TRUE(own_files.Open(own_folder.path()).ok());
  Save_Playerpref::Bind(&own, &own_files);
  w.Service<platform::PlatformService>();
  EXPECT_EQ(Save_Playerpref::store(), &own);
  // own and own_files are locals that Save_Playerpref only points to. They are destroyed before w,
  // so the binding has to end first.
  Save_Playerpref::Unbind();
}

// ----- record files -----

TEST_F(ProgressFixture, RecordFilesRoundTripAndMissingOnesReadAsMissing) {
  EXPECT_FALSE(serialized_data::Read(files(), "Mission_1"));
  EXPECT_FALSE(serialized_objects::Read(files(), "Pistol"));

  serialized_data cleared;
  cleared.mission_clear_data = true;
  ASSERT_TRUE(cleared.Write(files(), "Mission_1").ok());
  serialized_objects gun{.gun_prize_data = 500,
                         .total_bullets_data = std::numeric_limits<int32_t>::max(),
                         .clip_size_data = 30,
                         .damage_data = 12,
                         .gun_range_data = 100,
                         .equipped_or_not = true};
  ASSERT_TRUE(gun.Write(files(), "Pistol").ok());
  Restart();

  auto d = serialized_data::Read(files(), "Mission_1");
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->mission_clear_data);
  auto g = serialized_objects::Read(files(), "Pistol");
  ASSERT_TRUE(g);
  EXPECT_EQ(*g, gun);
  // Fields in the order the file layout gives.
  std::vector<std::string> order;
  // Held in a local because the loop walks its fields; a temporary record could be gone before the
  // first step.
  const platform::Record record = gun.ToRecord();
  for (const auto& f : record.fields()) order.push_back(f.name);
  EXPECT_EQ(order,
            (std::vector<std::string>{"gun_prize_data", "total_bullets_data", "clip_size_data",
                                      "damage_data", "gun_range_data", "equipped_or_not"}));
}

TEST_F(ProgressFixture, UnreadableRecordFilesCountAsMissingAndSaySo) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  serialized_data cleared{.mission_clear_data = true};
  // A valid encoding serves as the base, so the damaged cases differ from a good file by one byte
  // at most.
  const std::string whole = platform::EncodeRecord(cleared.ToRecord());
  const Case cases[] = {
      {"garbage", "not a record at all"},
      {"empty", ""},
      {"truncated", whole.substr(0, whole.size() - 1)},
      {"flipped_byte",
       [&] {
         std::string b = whole;
         // Flips a single bit and keeps the length, so a size check alone can't catch it.
         b.back() ^= 0x40;
         return b;
       }()},
  };
  for (const Case& c : cases) {
    engine::Log::ClearCaptured();
    // Writes the raw bytes straight to the path that Read will use, since Write could only produce
    // a well-formed record.
    platform_test::WriteBytes(*files().PathFor(c.name), c.bytes);
    EXPECT_FALSE(serialized_data::Read(files(), c.name)) << c.name;
    EXPECT_TRUE(engine::Log::CapturedContains("counts as missing")) << c.name;
  }
  // A readable record of the other kind is no gun file either.
  ASSERT_TRUE(cleared.Write(files(), "Rifle").ok());
  engine::Log::ClearCaptured();
  // This file decodes properly but holds a mission's field, so it is turned down at a later stage
  // and with a different message than damaged bytes.
  EXPECT_FALSE(serialized_objects::Read(files(), "Rifle"));
  EXPECT_TRUE(engine::Log::CapturedContains("does not hold the expected fields"));
  // A file that was never there is silent.
  engine::Log::ClearCaptured();
  EXPECT_FALSE(serialized_objects::Read(files(), "Shotgun"));
  EXPECT_FALSE(engine::Log::CapturedContains("counts as missing"));
}

TEST_F(ProgressFixture, UnsafeRecordNamesAreRefused) {
  serialized_data d;
  // The name becomes part of a path, so one that climbs out of the folder is refused for writing
  // and reading alike. An empty name would leave no file to write to.
  EXPECT_FALSE(d.Write(files(), "../outside").ok());
  EXPECT_FALSE(serialized_data::Read(files(), "../outside"));
  EXPECT_FALSE(d.Write(files(), "").ok());
}

}  // namespace
