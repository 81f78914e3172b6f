#pragma once
// A World whose game progress lives in a fresh temporary folder: a store and record files the
// test owns, bound for the game.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "game/progress/save_playerpref.h"
#include "platform/temp_folder.h"

namespace game_test {

class ProgressFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    ASSERT_TRUE(store_.Open(folder_.path()).ok());
    ASSERT_TRUE(files_.Open(folder_.path()).ok());
    Save_Playerpref::Bind(&store_, &files_);
  }
  void TearDown() override {
    Save_Playerpref::Unbind();
    engine::Log::SetCapture(false);
  }
  // Closes and reopens the store and the files, as a restart of the app would.
  void Restart() {
    Save_Playerpref::Unbind();
    ASSERT_TRUE(store_.Save().ok());
    files_.Flush();
    store_.Close();
    ASSERT_TRUE(store_.Open(folder_.path()).ok());
    files_fresh_ = std::make_unique<platform::RecordFiles>();
    ASSERT_TRUE(files_fresh_->Open(folder_.path()).ok());
    Save_Playerpref::Bind(&store_, files_fresh_.get());
  }
  platform::RecordFiles& files() { return files_fresh_ ? *files_fresh_ : files_; }

  engine::World world_;  // made first: a fresh World clears the binding
  platform_test::TempFolder folder_;
  platform::ProgressStore store_;
  platform::RecordFiles files_;
  std::unique_ptr<platform::RecordFiles> files_fresh_;
};

}  // namespace game_test
