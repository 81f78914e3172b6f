// The navigation tiles kept on disk: read back only for the same input, never trusted damaged.
#include <gtest/gtest.h>

#include <recastnavigation/DetourAlloc.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_components.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "platform/temp_folder.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Ground with a building, in a World of its own that keeps its tiles in `dir`.
struct Scene {
  World w;
  // Declared after w because its initialiser uses w, and members are built in the order they are
  // declared.
  NavMeshService& nav = w.Service<NavMeshService>();
  // The ground's top face lies at y = 0 and the building stands on it. Tests change the building's
  // width to get a different input, and with it another cache file.
  explicit Scene(const std::string& dir, float building = 10) {
    nav.cacheDir = dir;
    Box("Ground", {0, -0.5f, 0}, {60, 1, 60}, "Walkable");
    Box("Building", {0, 5, 0}, {building, 10, building}, "Not Walkable");
  }
  void Box(const std::string& name, Vector3 pos, Vector3 size, const std::string& area) {
    GameObject* go = w.CreateGameObject(name);
    go->transform().set_position(pos);
    go->AddComponent<BoxCollider>()->size = size;
    go->AddComponent<NavMeshStatic>()->area = area;
  }
  // Keeps only the vertices, so two meshes compare with == on plain vectors; the order of polygons
  // and vertices counts too.
  std::vector<std::vector<Vector3>> Polygons() {
    std::vector<std::vector<Vector3>> out;
    for (auto& p : nav.Polygons()) out.push_back(p.vertices);
    return out;
  }
};

std::vector<fs::path> CacheFiles(const std::string& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  // With an error code passed in, a folder that does not exist gives an end iterator instead of an
  // exception, so it counts as empty.
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
  return out;
}

class NavCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::ClearCaptured();
    Log::SetEcho(false);
  }
  // The log's settings are static and would otherwise carry over into later tests.
  void TearDown() override { Log::Reset(); }
  platform_test::TempFolder folder;
  // Declared after folder, whose path it uses. Nothing creates this subfolder here; the first
  // build has to.
  std::string dir = folder / "cache";
};

TEST_F(NavCacheTest, SecondBuildOfTheSameInputReadsTheSameTiles) {
  Scene first(dir);
  EXPECT_FALSE(first.nav.Build().cached);
  ASSERT_EQ(CacheFiles(dir).size(), 1u);
  Scene second(dir);
  const NavMeshBuildStats& s = second.nav.Build();
  EXPECT_TRUE(s.cached);
  EXPECT_EQ(s.tiles, first.nav.stats().tiles);
  EXPECT_EQ(s.polygons, first.nav.stats().polygons);
  EXPECT_EQ(second.Polygons(), first.Polygons());
  // Tiles read from disk must also answer queries: the straight line between these points runs
  // through the building.
  auto path = NavMesh::CalculatePath(second.w, {0, 0, -15}, {0, 0, 15});
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(NavCacheTest, OtherGeometryOrSettingsBuildAfresh) {
  // The temporary Scene is gone after this statement, so only its file on disk can serve the later
  // ones.
  Scene(dir).nav.Build();
  Scene wider(dir, 12);
  EXPECT_FALSE(wider.nav.Build().cached) << "a wider building";
  Scene radius(dir);
  radius.nav.settings.agentRadius = 0.8f;
  EXPECT_FALSE(radius.nav.Build().cached) << "a wider agent";
  Scene threads(dir);
  threads.nav.settings.threads = 1;
  EXPECT_TRUE(threads.nav.Build().cached) << "the thread count changes no tile";
  // One file each for the first scene, the wider building and the wider agent; the run with one
  // thread reused the first.
  EXPECT_EQ(CacheFiles(dir).size(), 3u);
}

TEST_F(NavCacheTest, DamagedFileIsRebuiltAndReplaced) {
  Scene built(dir);
  built.nav.Build();
  const fs::path file = CacheFiles(dir).at(0);
  const std::string good = platform_test::ReadBytes(file.string());
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  // The size stays the same, so only a check of the contents can notice this one.
  flipped[flipped.size() / 2] ^= 0x40;
  const Damage cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 3)},
      {"one bit flipped", flipped},
      {"not a tile cache", std::string("not a cache at all")},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    // The temporary stream closes at the end of the statement, so the damaged bytes are on disk
    // before the next Scene reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes;
    Log::ClearCaptured();
    Scene again(dir);
    EXPECT_FALSE(again.nav.Build().cached);
    EXPECT_EQ(again.Polygons(), built.Polygons());
    EXPECT_TRUE(Log::CapturedContains("building the tiles again"));
    // Equal byte for byte, so the same input must give the same file on every build, and nothing
    // that differs between runs may be stored in it.
    EXPECT_EQ(platform_test::ReadBytes(file.string()), good) << "written again whole";
  }
}

TEST_F(NavCacheTest, FolderKeepsOnlyTheMostRecentInputs) {
  // Widths 4 to 10 are seven different inputs; four files stay and three go.
  for (int k = 0; k < 7; ++k) Scene(dir, 4.0f + k).nav.Build();
  EXPECT_EQ(CacheFiles(dir).size(), 4u);
}

// Recent by use: an input read again outlasts those built after it.
TEST_F(NavCacheTest, AnInputReadAgainOutlastsNewerOnes) {
  // Widths 4, 5, 6 and 7 fill the folder to its limit of four. Reading 4 again leaves 5 as the one
  // used longest ago, so 5 goes when 9 is stored.
  for (int k = 0; k < 4; ++k) Scene(dir, 4.0f + k).nav.Build();
  EXPECT_TRUE(Scene(dir, 4.0f).nav.Build().cached);
  Scene(dir, 9.0f).nav.Build();  // a fifth input: one file goes
  EXPECT_EQ(CacheFiles(dir).size(), 4u);
  EXPECT_TRUE(Scene(dir, 4.0f).nav.Build().cached) << "the input read last stays";
  EXPECT_FALSE(Scene(dir, 5.0f).nav.Build().cached) << "the one used longest ago went";
}

TEST_F(NavCacheTest, UnwritableFolderStillBuilds) {
  std::ofstream(folder / "file") << "x";
  Scene s(folder / "file");  // a file where the folder should be
  // The cache is optional: a failed write is logged and the mesh is built all the same.
  const NavMeshBuildStats& st = s.nav.Build();
  EXPECT_FALSE(st.cached);
  EXPECT_GT(st.polygons, 0);
  EXPECT_TRUE(Log::CapturedContains("navigation cache"));
}

// Commands that share a cache folder may write one input's file at the same moment: every write
// succeeds, the file reads back whole and no temporary file stays behind.
TEST_F(NavCacheTest, WritersOfOneInputAtOnceEachLandWhole) {
  std::vector<std::vector<unsigned char>> bytes;
  std::vector<nav::TileData> tiles;
  // Each tile points into a buffer held by bytes. When the outer vector grows it moves its
  // elements, and a moved vector keeps its heap buffer, so pointers taken earlier stay valid.
  for (int i = 0; i < 3; ++i) {
    bytes.emplace_back(size_t{1} << 18, static_cast<unsigned char>('a' + i));
    tiles.push_back({bytes.back().data(), static_cast<int>(bytes.back().size()), i + 1});
  }
  constexpr int kWriters = 8;
  std::vector<std::string> problems(kWriters);
  // Holds char rather than bool because vector<bool> packs elements into shared words, and threads
  // setting neighbouring ones would race.
  std::vector<char> written(kWriters, 0);
  {
    std::vector<std::thread> writers;
    for (int t = 0; t < kWriters; ++t)
      writers.emplace_back(
          [&, t] { written[t] = nav::WriteTileCache(dir, 42, tiles, problems[t]); });
    // All threads must be joined before written and problems are read, since they fill both by
    // reference.
    for (auto& w : writers) w.join();
  }
  for (int t = 0; t < kWriters; ++t) EXPECT_TRUE(written[t]) << problems[t];
  EXPECT_EQ(CacheFiles(dir).size(), 1u);
  std::vector<nav::TileData> back;
  std::string problem;
  ASSERT_TRUE(nav::ReadTileCache(dir, 42, 3, back, problem)) << problem;
  ASSERT_EQ(back.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].polygons, i + 1);
    ASSERT_EQ(back[i].size, tiles[i].size);
    EXPECT_EQ(std::memcmp(back[i].data, tiles[i].data, bytes[i].size()), 0);
    // The caller owns the data read back and releases it with Detour's own allocator.
    dtFree(back[i].data);
  }
}

}  // namespace
