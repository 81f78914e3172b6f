/*
 * Follows a volume from the slider to the mixer and into the progress keys. A slider's 0 to 1
 * becomes decibels with a floor at -80; VolumeSetting does this while the panel is open, and
 * AudioManager applies the saved values when a scene is loaded. The tests read the mixer's
 * parameters as the common result of both, and restart the World to show that the volumes were
 * stored.
 */
#include <cmath>
#include <limits>

#include "engine/audio/audio.h"
#include "game/progress/progress_keys.h"
#include "game/ui/volume_setting.h"
#include "ui_fixture.h"

namespace {

// The scale is 20 * log10(value), held at the floor: 0.5 gives -6.0206, and 1e-5 would give -100
// but stops at -80. NaN fails every ordered comparison, so a simple "below the floor" test would
// let it through; it has to end at the floor as well.
TEST(Volume, SliderValuesBecomeDecibelsAboveTheMixersFloor) {
  struct Case {
    float value;
    float decibels;
  } cases[] = {
      {1.0f, 0.0f},     {0.1f, -20.0f},
      {0.5f, -6.0206f}, {1e-4f, -80.0f},  // exactly the floor
      {1e-5f, -80.0f},                    // -100 dB would be below it
      {0.0f, -80.0f},                     // log10(0) has no value
      {-0.5f, -80.0f},  {std::numeric_limits<float>::quiet_NaN(), -80.0f},
  };
  for (const Case& c : cases) {
    const float db = volume::Decibels(c.value);
    EXPECT_TRUE(std::isfinite(db)) << c.value;
    EXPECT_NEAR(db, c.decibels, 1e-3f) << c.value;
  }
}

// The settings panel: two sliders under a VolumeSetting, switched off as the panel closes.
const char* kSettings = R"({"name": "settings", "objects": [
  {"name": "Panel", "active": false, "components": [{"type": "VolumeSetting",
    "audioMixer": "mixer:Master", "Music": "/Panel/Music#Slider", "Sound": "/Panel/Sound#Slider"}],
   "children": [
    {"name": "Music", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5}]},
    {"name": "Sound", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5}]}]},
  {"name": "Keeper", "components": [{"type": "AudioManager", "mixer": "mixer:Master"}]}
]})";

class VolumeSettings : public game_test::UiFixture {
 protected:
  float Level(const char* param) {
    // Starts at 1 dB, above what a slider that ends at 1.0 can give, so a failed read can't be
    // taken for full volume at 0 dB.
    float db = 1.0f;
    EXPECT_TRUE(world().Service<engine::AudioService>().Mixer("Master")->GetFloat(param, db));
    return db;
  }
  engine::Slider* SliderOf(const char* name) { return Named(name)->GetComponent<engine::Slider>(); }
  void Open() {
    Named("Panel")->SetActive(true);
    world().Frames(1);
  }
};

TEST_F(VolumeSettings, AnEmptyStoreStartsBothSlidersAtFullVolume) {
  Load(kSettings);
  Open();
  // The scene sets both sliders to 0.5, so 1.0 shows that the default for an empty store replaced
  // the scene's value.
  EXPECT_FLOAT_EQ(SliderOf("Music")->value(), 1.0f);
  EXPECT_FLOAT_EQ(SliderOf("Sound")->value(), 1.0f);
  EXPECT_NEAR(Level("MusicVolume"), 0.0f, 1e-5f);
  EXPECT_NEAR(Level("SoundVolume"), 0.0f, 1e-5f);
}

TEST_F(VolumeSettings, SlidersSetTheMixerAndZeroIsSilenceNotMinusInfinity) {
  Load(kSettings);
  Open();
  SliderOf("Music")->set_value(0.1f);
  SliderOf("Sound")->set_value(0.0f);
  EXPECT_NEAR(Level("MusicVolume"), -20.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Level("SoundVolume"), volume::kFloorDecibels);
}

TEST_F(VolumeSettings, ClosedPanelsKeepTheirVolumesAcrossARestart) {
  Load(kSettings);
  Open();
  SliderOf("Music")->set_value(0.1f);
  SliderOf("Sound")->set_value(0.0f);
  // The keys are read after the panel closes, so the test does not promise that they are stored
  // while a slider is still moving.
  Named("Panel")->SetActive(false);
  EXPECT_FLOAT_EQ(progress_keys::music_Key.Get(), 0.1f);
  EXPECT_FLOAT_EQ(progress_keys::sfx_Key.Get(), 0.0f);

  Fresh();
  Load(kSettings);  // the keeper applies the saved volumes as it is created
  // The panel is still inactive here, so its VolumeSetting has no part in these levels.
  EXPECT_NEAR(Level("MusicVolume"), -20.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Level("SoundVolume"), volume::kFloorDecibels);
  Open();
  EXPECT_FLOAT_EQ(SliderOf("Music")->value(), 0.1f);
  EXPECT_FLOAT_EQ(SliderOf("Sound")->value(), 0.0f);
}

TEST_F(VolumeSettings, OneKeeperOutlivesSceneChangesAndLaterCopiesGo) {
  Load(kSettings);
  engine::Ref<AudioManager> first = AudioManager::Instance;
  ASSERT_TRUE(first);
  Load(kSettings);  // the next scene brings its own copy
  // The second copy is given a frame to go before the count is taken.
  world().Frames(1);
  EXPECT_EQ(AudioManager::Instance.get(), first.get());
  EXPECT_EQ(world().FindObjectsOfType<AudioManager>(true).size(), 1u);
}

}  // namespace
