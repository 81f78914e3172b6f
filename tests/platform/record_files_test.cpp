/*
 * Checks that records survive encoding, the disk and a restart, and that damaged images and unsafe
 * names are turned away. The disk tests write through the fixture's `files`, call Flush so that
 * queued writes reach the folder, then open a second RecordFiles there, which has to answer from
 * the files. The decoding tests pass EncodeRecord's output, whole, cut or altered, straight to
 * DecodeRecord. GunRecord is the shared sample, and refusals and failures are also checked through
 * captured log lines.
 */
#include "platform/record_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/log.h"
#include "temp_folder.h"

using platform::DecodeRecord;
using platform::EncodeRecord;
using platform::Record;
using platform::RecordFiles;
using platform::StatusCode;
using platform_test::ReadBytes;
using platform_test::TempFolder;
using platform_test::WriteBytes;

namespace {

// The bool must stay last: BoolNeitherTrueNorFalse spoils the final byte of the image and counts
// on it being this value. AKnownRecordKeepsItsBytesAndChecksum spells out the encoded form, so a
// change to a name, a value or the order here breaks it too.
Record GunRecord() {
  Record r;
  r.Add("gun_prize_data", 1500)
      .Add("total_bullets_data", 120)
      .Add("clip_size_data", 30)
      .Add("damage_data", -7)
      .Add("gun_range_data", 2)
      .Add("equipped_or_not", true);
  return r;
}

class RecordFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetEcho(false);
    engine::Log::SetCapture(true);
    ASSERT_TRUE(files.Open(dir.path()).ok());
  }
  void TearDown() override { engine::Log::Reset(); }

  // Declared before `files`, so it is destroyed after it: the folder is still there while
  // RecordFiles shuts down.
  TempFolder dir;
  RecordFiles files;
};

TEST_F(RecordFilesTest, EveryFieldTypeRoundTripsInOrderThroughTheDisk) {
  Record r = GunRecord();
  r.Add("ratio", 0.1f)
      .Add("title", "AK47 ✓")
      .Add("literal", "is a string, not a bool")
      .Add("ints", std::vector<int32_t>{1, -2, INT32_MAX})
      .Add("floats", std::vector<float>{0.5f, -0.0f})
      .Add("empty", std::string());
  ASSERT_TRUE(files.Write("AK47", r).ok());
  files.Flush();
  EXPECT_TRUE(std::filesystem::exists(dir / "AK47.dat"));

  // This instance has no pending writes of its own, so what it returns came from the file.
  RecordFiles fresh;
  ASSERT_TRUE(fresh.Open(dir.path()).ok());
  auto back = fresh.Read("AK47");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, r);
  EXPECT_EQ(back->fields()[5].name, "equipped_or_not");
  EXPECT_EQ(back->GetBool("equipped_or_not"), true);
  EXPECT_EQ(back->GetString("literal"), "is a string, not a bool");
  EXPECT_EQ(back->GetInt("ratio"), std::nullopt) << "a float field is not an int";
  EXPECT_EQ(back->GetInt("absent"), std::nullopt);
}

TEST_F(RecordFilesTest, AWriteIsReadBackAtOnceAndTheNewestWriteWins) {
  EXPECT_FALSE(files.Read("Mission1").has_value());
  // No Flush inside the loop: each read must return the write just made, whether or not it has
  // reached the disk. The last value is 49, which the fresh instance must find after the flush.
  for (int i = 0; i < 50; ++i) {
    Record r;
    r.Add("mission_clear_data", i % 2 == 1).Add("n", i);
    ASSERT_TRUE(files.Write("Mission1", r).ok());
    ASSERT_EQ(files.Read("Mission1")->GetInt("n"), i);
  }
  files.Flush();
  EXPECT_EQ(files.PendingCount(), 0u);
  RecordFiles fresh;
  ASSERT_TRUE(fresh.Open(dir.path()).ok());
  EXPECT_EQ(fresh.Read("Mission1")->GetInt("n"), 49);
  EXPECT_TRUE(fresh.Exists("Mission1"));
}

TEST(RecordNames, OnlyNamesThatStayInsideTheFolderAreSafe) {
  for (const char* safe : {"Pistol", "AK47 (1)", "mission_1", "Prüfung", "a.b", "-x", "x."})
    EXPECT_TRUE(RecordFiles::IsSafeName(safe)) << safe;
  // Two dots in a row are refused even inside a name, as in x..y, while single dots pass, even at
  // the end. The name with a null byte needs its explicit length of 3; without it the string would
  // stop at "a", which holds nothing to refuse. The length limit lies between 200, accepted below,
  // and 201.
  const std::string unsafe[] = {"",
                                ".",
                                "..",
                                "../progress",
                                "a/b",
                                "/etc/passwd",
                                "a\\b",
                                "x..y",
                                std::string("a\0b", 3),
                                "line\n",
                                "tab\t",
                                "del\x7f",
                                std::string(201, 'n')};
  for (const std::string& name : unsafe) EXPECT_FALSE(RecordFiles::IsSafeName(name)) << name;
  EXPECT_TRUE(RecordFiles::IsSafeName(std::string(200, 'n')));
}

TEST_F(RecordFilesTest, UnsafeNamesAreRefusedLoggedAndWriteNothing) {
  for (const char* name : {"../escape", "sub/dir", ""}) {
    // Cleared per name, so a line logged for an earlier name cannot satisfy the check.
    engine::Log::ClearCaptured();
    EXPECT_EQ(files.Write(name, GunRecord()).code, StatusCode::Refused) << name;
    EXPECT_TRUE(engine::Log::CapturedContains("refused unsafe name")) << name;
    EXPECT_FALSE(files.Read(name).has_value());
  }
  files.Flush();
  // "../escape" would land beside the test's folder, where the is_empty check below cannot see it.
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "escape.dat"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Each spoils a valid image; every one must read as missing, with a log line.
struct Damage {
  const char* name;
  std::string (*apply)(std::string image);
};

// The checksum covers everything from byte 16 on and sits in bytes 12 to 15, lowest byte first:
// 0x11223344 is stored as 44 33 22 11. The image must hold at least the 16-byte header, or substr
// throws.
std::string WithCrc(std::string image) {
  // Recomputes the checksum so that only the payload's structure is judged.
  const uint32_t crc = platform::Crc32(std::string_view(image).substr(16));
  for (int i = 0; i < 4; ++i) image[12 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
  return image;
}

// The cases without WithCrc can be caught by size, header or checksum. Those with it carry a
// matching checksum, so only checks on the payload's own structure and values can reject them.
const Damage kDamages[] = {
    {"Empty", [](std::string) { return std::string(); }},
    {"HalfHeader", [](std::string s) { return s.substr(0, 9); }},
    {"CutPayload", [](std::string s) { return s.substr(0, s.size() - 3); }},
    {"FlippedPayloadByte",
     [](std::string s) {
       s[s.size() / 2] ^= 0x40;
       return s;
     }},
    {"WrongMagic",
     [](std::string s) {
       s[0] = 'X';
       return s;
     }},
    {"FutureVersion",
     [](std::string s) {
       s[4] = 9;
       return s;
     }},
    {"TrailingBytes", [](std::string s) { return s + "junk"; }},
    {"BoolNeitherTrueNorFalse",
     [](std::string s) {
       s[s.size() - 1] = 2;
       return WithCrc(s);
     }},
    {"HugeFieldCount",
     [](std::string s) {
       // Bytes 16 to 19 hold the field count, lowest first, so 6 becomes 0x7f000006, far more
       // fields than the remaining bytes could hold.
       s[19] = '\x7f';
       return WithCrc(s);
     }},
    {"StringLongerThanFile",
     [](std::string) {
       Record r;
       r.Add("s", std::string("abc"));
       std::string img = EncodeRecord(r);
       // Skips the 16-byte header, 4 bytes of field count, 2 of name length, the name "s" and its
       // type byte, reaching offset 24. The length goes from 3 to 127 with only three characters
       // behind it.
       img[16 + 4 + 2 + 1 + 1] = '\x7f';  // the string's length
       return WithCrc(img);
     }},
};

class RecordDamageTest : public RecordFilesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(RecordDamageTest, DamagedFileReadsAsMissingAndIsReplacedByTheNextWrite) {
  WriteBytes(dir / "Pistol.dat", GetParam().apply(EncodeRecord(GunRecord())));
  EXPECT_FALSE(files.Read("Pistol").has_value());
  EXPECT_TRUE(engine::Log::CapturedContains("treated as missing"));
  ASSERT_TRUE(files.Write("Pistol", GunRecord()).ok());
  files.Flush();
  RecordFiles fresh;
  ASSERT_TRUE(fresh.Open(dir.path()).ok());
  EXPECT_EQ(fresh.Read("Pistol"), GunRecord());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordDecode, RandomCutsAndScribblesNeverDecodeToGarbage) {
  Record r = GunRecord();
  r.Add("name", std::string(300, 'q')).Add("list", std::vector<int32_t>(40, 9));
  const std::string image = EncodeRecord(r);
  std::mt19937 rng(1234);
  std::string error;
  for (size_t cut = 0; cut < image.size(); ++cut)
    EXPECT_FALSE(DecodeRecord(std::string_view(image).substr(0, cut), error)) << cut;
  for (int i = 0; i < 2000; ++i) {
    std::string s = image;
    // The XOR value runs from 1 to 255, so the byte is sure to change; a 0 would leave a valid
    // image, which decodes.
    s[rng() % s.size()] ^= static_cast<char>(1 + rng() % 255);
    EXPECT_FALSE(DecodeRecord(s, error)) << i;
  }
  std::string junk(500, '\0');
  for (int i = 0; i < 500; ++i) {
    for (char& c : junk) c = static_cast<char>(rng());
    EXPECT_FALSE(DecodeRecord(junk, error));
  }
}

// A crash mid-write leaves temporary files: they go at the next start, and one info line says
// how many there were, so the crash is visible afterwards.
TEST_F(RecordFilesTest, LeftoverTemporaryFilesAreClearedOnOpenAndCountedOnce) {
  WriteBytes(dir / "Pistol.dat.tmp", "half a write");
  WriteBytes(dir / "Rifle.dat.tmp", "another");
  WriteBytes(dir / "Pistol.dat", EncodeRecord(GunRecord()));
  engine::Log::ClearCaptured();
  // `files` opened the folder before the leftovers existed, so a second open is needed to clear
  // them.
  RecordFiles again;
  ASSERT_TRUE(again.Open(dir.path()).ok());
  EXPECT_FALSE(std::filesystem::exists(dir / "Pistol.dat.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Rifle.dat.tmp"));
  EXPECT_EQ(again.Read("Pistol"), GunRecord());
  int lines = 0;
  for (const engine::LogLine& l : engine::Log::Captured())
    if (l.text.find("unfinished") != std::string::npos) {
      ++lines;
      EXPECT_EQ(l.level, engine::LogLevel::Info);
      EXPECT_NE(l.text.find("deleted 2 unfinished .dat.tmp files"), std::string::npos) << l.text;
    }
  EXPECT_EQ(lines, 1);

  engine::Log::ClearCaptured();
  RecordFiles clean;
  ASSERT_TRUE(clean.Open(dir.path()).ok());
  EXPECT_FALSE(engine::Log::CapturedContains("unfinished")) << "nothing to say without leftovers";
}

TEST_F(RecordFilesTest, FailedWriteKeepsTheRecordReadableAndIsLogged) {
  // A folder where the file should be makes the rename fail.
  std::filesystem::create_directories(dir / "Blocked.dat" + "/inner");
  // Write succeeds even though the file cannot be put in place; the failure shows after Flush, as
  // a log line. The record stays pending, so Read still returns it and the next Flush tries again
  // once the folder is out of the way.
  ASSERT_TRUE(files.Write("Blocked", GunRecord()).ok());
  files.Flush();
  EXPECT_TRUE(engine::Log::CapturedContains("write failed"));
  EXPECT_EQ(files.Read("Blocked"), GunRecord());
  EXPECT_EQ(files.PendingCount(), 1u);
  std::filesystem::remove_all(dir / "Blocked.dat");
  files.Flush();  // retried
  EXPECT_EQ(files.PendingCount(), 0u);
  std::string error;
  EXPECT_EQ(DecodeRecord(ReadBytes(dir / "Blocked.dat"), error), GunRecord());
}

}  // namespace

// The file image of a known record, as files written by earlier builds hold it: the header
// (magic, version, payload size, CRC-32) and the payload must not change, nor the checksum.
TEST(RecordImage, AKnownRecordKeepsItsBytesAndChecksum) {
  EXPECT_EQ(platform::Crc32("123456789"), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(platform::Crc32(""), 0u);
  const std::string image = EncodeRecord(GunRecord());
  std::string hex;
  // The unsigned type matters: a negative char would index before the digit string. 0xab gives 'a'
  // from the high half, then 'b' from the low.
  for (unsigned char c : image)
    hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
  EXPECT_EQ(hex,
            "425245430100000081000000ff41ecab060000000e0067756e5f7072697a655f6461746101dc0500"
            "001200746f74616c5f62756c6c6574735f6461746101780000000e00636c69705f73697a655f6461"
            "7461011e0000000b0064616d6167655f6461746101f9ffffff0e0067756e5f72616e67655f646174"
            "6101020000000f0065717569707065645f6f725f6e6f740301");
  std::string error;
  auto back = DecodeRecord(image, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, GunRecord());
}
