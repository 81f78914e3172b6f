/*
 * Checks how layer numbers and names map to each other and how a JSON file adds to that mapping.
 * The names are static state shared by the whole process, so the fixture resets them after a case
 * and a loaded name cannot leak into the next. Files are written to a temporary folder named after
 * the process id.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/core/layers.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Every case starts from and returns to the names the data folder gives.
class Layers : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("borough_layers_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    LayerMask::ResetToDefaults();
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& text) {
    auto path = dir_ / "layers.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path.string();
  }
  fs::path dir_;
};

TEST_F(Layers, TheGameNamesComeFromTheDataFolder) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("RagdollLayer"), 10);
  EXPECT_EQ(LayerMask::LayerToName(19), "Trigger");
}

TEST_F(Layers, AFileNamesItsLayersAndRefusesTheRest) {
  // Loading succeeds although one entry of the six, 20, takes effect: an unusable entry is skipped
  // and does not fail the file.
  ASSERT_TRUE(LayerMask::LoadNames(
      Write(R"({"20": "Water_Deep", "3": "Sneaky", "40": "Far", "x": "Bad", "21": "", "22": 5})")));
  EXPECT_EQ(LayerMask::NameToLayer("Water_Deep"), 20);
  // Below 8 the engine's own slots stay as they are; beyond 31 there is no layer.
  EXPECT_EQ(LayerMask::NameToLayer("Sneaky"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Far"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Bad"), -1);
  EXPECT_EQ(LayerMask::LayerToName(21), "");
  EXPECT_EQ(LayerMask::LayerToName(22), "");
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);  // the earlier names stand
}

TEST_F(Layers, AnUnreadableFileNamesNothing) {
  EXPECT_FALSE(LayerMask::LoadNames((dir_ / "missing.json").string()));
  // Valid JSON of the wrong shape, an array instead of an object, fails too.
  EXPECT_FALSE(LayerMask::LoadNames(Write("[\"Player\"]")));
  EXPECT_FALSE(LayerMask::LoadNames(Write("{not json")));
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
}

}  // namespace
