/*
 * Checks audio through the records that AudioService keeps of each play and through the playing
 * state of sources, with no sound being listened to. The fixture puts one source on an object
 * named Player in a stepped world; tests add clips of known length, play them and step frames to
 * move playback on. The last test instead builds its own world over a temporary data folder, to
 * load clips and mixers by name from a scene.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "support/frame_step.h"
#include "support/stepped_world.h"

namespace engine {
namespace {

using support::kDt;

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    // The log is shared by the whole process, so lines captured earlier could satisfy a later
    // check. TearDown resets it for the same reason.
    Log::ClearCaptured();
    go = w.CreateGameObject("Player");
    source = go->AddComponent<AudioSource>();
    audio = &w.Service<AudioService>();
  }
  void TearDown() override { Log::Reset(); }
  support::SteppedWorld w;

  GameObject* go = nullptr;
  AudioSource* source = nullptr;
  AudioService* audio = nullptr;
};

TEST_F(AudioTest, EveryPlayIsRecordedWithTimeSourceClipVolumeAndPitch) {
  AudioClip* shot = audio->AddClip("gunshot", 0.5f);
  source->volume = 0.8f;
  source->pitch = 1.5f;
  w.Frames(3);
  source->PlayOneShot(shot, 0.5f);
  source->clip = audio->AddClip("music", 10.0f);
  source->Play();

  ASSERT_EQ(audio->plays().size(), 2u);
  const PlayRecord& a = audio->plays()[0];
  EXPECT_EQ(a.clip, "gunshot");
  EXPECT_EQ(a.source, "/Player");
  // The source's 0.8 times the one-shot's 0.5. The plain Play further down records the source's
  // volume alone.
  EXPECT_FLOAT_EQ(a.volume, 0.4f);
  EXPECT_FLOAT_EQ(a.pitch, 1.5f);
  EXPECT_TRUE(a.oneShot);
  EXPECT_NEAR(a.time, 3 * kDt, 1e-6);
  EXPECT_EQ(a.frame, w.time.frameCount);
  EXPECT_FALSE(audio->plays()[1].oneShot);
  EXPECT_FLOAT_EQ(audio->plays()[1].volume, 0.8f);
  EXPECT_EQ(audio->PlayCount("gunshot", "/Player"), 1);
  EXPECT_EQ(audio->PlayCount("gunshot", "/Other"), 0);
  EXPECT_EQ(audio->LastPlay()->clip, "music");
  EXPECT_FALSE(audio->PlayedClip("missing"));
}

TEST_F(AudioTest, NonLoopingPlayEndsAfterLengthOverPitchAndLoopKeepsGoing) {
  source->clip = audio->AddClip("beep", 0.5f);
  source->pitch = 2.0f;  // 0.25 s of real time
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // The clip lasts 0.5 / 2 = 0.25 s, or 15 frames. Checking at 14 and 16 avoids the frame on which
  // it ends.
  w.Frames(14);
  EXPECT_TRUE(source->isPlaying());
  w.Frames(2);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  w.Frames(120);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlaybackFollowsRealTimeAndStopsForTheGlobalPause) {
  source->clip = audio->AddClip("beep", 0.5f);
  w.time.timeScale = 0.0f;  // a guide panel stops the game, not the sound
  source->Play();
  w.Frames(31);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  AudioListener::set_pause(w, true);
  w.Frames(60);
  // A globally paused source still counts as playing, unlike one stopped by its own Pause. The 60
  // frames are twice the clip's length, yet none of it is used up, so about 0.5 s more is needed
  // after the pause.
  EXPECT_TRUE(source->isPlaying());
  AudioListener::set_pause(w, false);
  w.Frames(31);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseResumes) {
  source->clip = audio->AddClip("beep", 0.5f);
  source->Play();
  w.Frames(10);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Compared with itself after 60 frames, so the test doesn't depend on the exact position
  // reached.
  float at = source->time();
  w.Frames(60);
  EXPECT_FLOAT_EQ(source->time(), at);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio->plays().size(), 1u);  // resuming is not a new play
}

// A long game plays thousands of sounds: the record keeps the recent ones in full and counts the
// rest, so a clip heard once at the start is still known to have played.
TEST_F(AudioTest, TenThousandPlaysKeepTheRecordBoundedAndEveryCount) {
  AudioClip* first = audio->AddClip("intro", 0.1f);
  AudioClip* shot = audio->AddClip("gunshot", 0.1f);
  GameObject* other = w.CreateGameObject("Other");
  AudioSource* second = other->AddComponent<AudioSource>();
  source->PlayOneShot(first);
  // Even turns play on Player and odd ones on Other, 5,000 each. The last turn, 9,999, is odd, so
  // the latest record belongs to Other.
  for (int i = 0; i < 10'000; ++i) {
    (i % 2 ? second : source)->PlayOneShot(shot);
    // Steps first after the shot of turn 0, so "intro" was played in frame 0 and its record must
    // still say so at the end.
    if (i % 100 == 0) w.Frames(1);
  }
  EXPECT_LE(audio->plays().size(), AudioService::kRecentPlays);
  // The 10,000 shots and the one intro, counted whether or not their full records are still held.
  EXPECT_EQ(audio->playsRecorded(), 10'001u);
  EXPECT_TRUE(audio->PlayedClip("intro"));
  EXPECT_EQ(audio->PlayCount("gunshot"), 10'000);
  EXPECT_EQ(audio->PlayCount("gunshot", "/Other"), 5'000);
  ASSERT_NE(audio->LastPlay("intro"), nullptr);
  EXPECT_EQ(audio->LastPlay("intro")->frame, 0);
  EXPECT_EQ(audio->LastPlay()->source, "/Other");
  audio->ClearPlays();
  EXPECT_FALSE(audio->PlayedClip("gunshot"));
  EXPECT_EQ(audio->playsRecorded(), 0u);
}

TEST_F(AudioTest, DisabledSourcesDoNotPlayAndPlayOnAwakeStartsOnEnable) {
  source->set_enabled(false);
  source->PlayOneShot(audio->AddClip("click", 0.1f));
  EXPECT_TRUE(audio->plays().empty());
  EXPECT_TRUE(Log::CapturedContains("Can not play a disabled audio source (/Player)"));
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(Log::CapturedContains("null clip"));

  GameObject* loop = w.CreateGameObject("Charge");
  // Inactive while the clip and loop are being set, because playing on awake happens on activation
  // and needs both by then.
  loop->SetActive(false);
  auto* s = loop->AddComponent<AudioSource>();
  s->clip = audio->AddClip("charge_loop", 1.0f);
  s->loop = true;
  loop->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(audio->plays().back().loop);
  loop->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MixerExposesTheTwoDecibelLevelsAndAttenuatesItsGroups) {
  AudioMixer* mixer = audio->Mixer("Main");
  // Starts away from 0 so that reading 0 dB back proves GetFloat wrote to it.
  float db = 1.0f;
  ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
  EXPECT_FLOAT_EQ(db, 0.0f);
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -20.0f));
  // log10 of 0 is minus infinity. The gain for that level has to come out as exactly 0, not as NaN
  // or a small remainder.
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", 20.0f * std::log10(0.0f)));  // a slider at zero
  EXPECT_FALSE(mixer->SetFloat("Reverb", 3.0f));
  EXPECT_FALSE(mixer->GetFloat("Reverb", db));

  source->outputMixer = mixer;
  source->outputGroup = "Music";
  source->PlayOneShot(audio->AddClip("song", 1.0f));
  // The gain is 10^(dB/20), so -20 dB gives 0.1.
  EXPECT_NEAR(audio->plays().back().gain, 0.1f, 1e-5);
  source->outputGroup = "Sound";
  source->PlayOneShot(audio->AddClip("song", 1.0f));
  EXPECT_EQ(audio->plays().back().gain, 0.0f);
  source->outputGroup = "Music";
  source->mute = true;
  source->PlayOneShot(audio->AddClip("song", 1.0f));
  EXPECT_EQ(audio->plays().back().gain, 0.0f);
  // Muting changes the gain only; the recorded volume remains what was asked for.
  EXPECT_FLOAT_EQ(audio->plays().back().volume, 1.0f);
}

TEST(AudioAssets, ScenesNameClipsAndMixersAndLengthsComeFromTheSoundsFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("borough_audio_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Resources/Sounds");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // world reads it.
  std::ofstream(dir / "Resources/Sounds/door.json") << R"({"length": 2.5})";
  // Valid JSON, but the length has the wrong type.
  std::ofstream(dir / "Resources/Sounds/broken.json") << R"({"length": "long"})";

  WorldOptions o;
  o.dataPath = dir.string();
  World w(o);
  Status s = w.scenes().LoadFromJson(
      Value::parse(R"({"name": "t", "objects": [{"name": "Car", "components": [
      {"type": "AudioSource", "clip": "clip:door", "playOnAwake": false, "outputMixer": "mixer:Main",
       "outputGroup": "Sound"}]}]})"),
      "t");
  ASSERT_TRUE(s) << s.message;
  auto* src = w.Find("Car")->GetComponent<AudioSource>();
  ASSERT_TRUE(src->clip);
  EXPECT_EQ(src->clip->assetName(), "door");
  EXPECT_FLOAT_EQ(src->clip->length(), 2.5f);
  EXPECT_EQ(src->outputMixer.get(), w.Service<AudioService>().Mixer("Main"));
  // A clip without a file is no error and gets the default length. A file that can't be used, as
  // below, gives null and an error naming it.
  EXPECT_FLOAT_EQ(w.Service<AudioService>().Clip("unknown")->length(), AudioClip::kDefaultLength);

  std::string error;
  EXPECT_EQ(w.Service<AudioService>().Clip("broken", error), nullptr);
  EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
  EXPECT_EQ(w.Service<AudioService>().Clip("../secret", error), nullptr);
  EXPECT_NE(error.find("not a valid name"), std::string::npos);

  // A clip that can't be loaded fails the scene load, and the message names the field.
  Status bad = w.scenes().LoadFromJson(
      Value::parse(R"({"name": "u", "objects": [{"name": "X", "components": [
      {"type": "AudioSource", "clip": "clip:broken"}]}]})"),
      "u");
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.message.find("clip"), std::string::npos) << bad.message;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
