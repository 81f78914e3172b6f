/*
 * Gives each quiz test a stepped world over two temporary folders, with log capture on for the
 * length of the test. Folders fills the data folder and hands both paths to the world as its
 * options, and Logged then searches what was captured. The files must be written before the world
 * is built, so that happens in the member initialiser, not in SetUp.
 */
#pragma once
// A World whose data folder is a test's own, with a few packaged quiz pictures and sounds, and
// whose progress lives in another fresh folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "platform/temp_folder.h"
#include "support/stepped_world.h"

namespace quiz_test {

inline engine::WorldOptions Folders(const platform_test::TempFolder& data,
                                    const platform_test::TempFolder& progress) {
  namespace fs = std::filesystem;
  fs::create_directories(data / "Resources/Images");
  fs::create_directories(data / "Resources/Sounds");
  platform_test::WriteBytes(data / "Resources/Images/bridge.png", "png");
  platform_test::WriteBytes(data / "Resources/Images/duck.jpg", "jpg");
  platform_test::WriteBytes(data / "Resources/Sounds/bell.json", "{\"length\": 1.5}");
  engine::WorldOptions o;
  o.dataPath = data.path();
  o.persistentDataPath = progress.path();
  return o;
}

class QuizWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    // Logged looks through everything captured, so older lines are dropped here.
    engine::Log::ClearCaptured();
  }
  void TearDown() override { engine::Log::SetCapture(false); }
  bool Logged(std::string_view part) const {
    for (const engine::LogLine& l : engine::Log::Captured())
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  platform_test::TempFolder data_;
  platform_test::TempFolder progress_;
  // Members are built in declaration order and destroyed in reverse, so both folders must stay
  // declared above the world that uses them.
  support::SteppedWorld world_{Folders(data_, progress_)};
};

}  // namespace quiz_test
