/*
 * Carries volumes between the saved progress keys, the sliders and the audio mixer. Start reads
 * the stored values, puts them in the sliders and sets the mixer; later slider changes reach the
 * mixer through the listeners added in Awake, and OnDisable writes the sliders back to the store.
 * AudioManager applies the same two stored values to its own mixer and needs no slider.
 */
#include "game/ui/volume_setting.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/statics.h"
#include "game/progress/progress_keys.h"

BOROUGH_REGISTER(VolumeSetting);
BOROUGH_REGISTER(AudioManager);
BOROUGH_STATIC(AudioManager, Instance);

float volume::Decibels(float value) {
  if (!(value > 0.0f)) return kFloorDecibels;  // 0, negative or no number
  // 0.1 gives 20 * -1 = -20 dB; 0.00001 would give -100 dB and is raised to the floor of -80.
  return std::max(20.0f * std::log10(value), kFloorDecibels);
}

namespace {
void Apply(engine::AudioMixer* mixer, const char* param, float value) {
  if (mixer) mixer->SetFloat(param, volume::Decibels(value));
}
}  // namespace

void VolumeSetting::Awake() {
  // The listeners hold a reference instead of a bare `this`, so a change raised after this object
  // is gone does nothing.
  engine::Ref<VolumeSetting> self(this);
  if (Music)
    Music->onValueChanged.AddListener([self](float v) {
      if (self) self->setMusicVolume(v);
    });
  if (Sound)
    Sound->onValueChanged.AddListener([self](float v) {
      if (self) self->setSoundVolume(v);
    });
}

void VolumeSetting::Start() {
  // A slider already at the stored value raises no change, so the mixer is set here as well.
  const float music = progress_keys::music_Key.Get();
  const float sound = progress_keys::sfx_Key.Get();
  if (Music) Music->set_value(music);
  if (Sound) Sound->set_value(sound);
  // The slider's own value wins where there is one, so the mixer matches what is on show; without
  // a slider the stored value is applied.
  setMusicVolume(Music ? Music->value() : music);
  setSoundVolume(Sound ? Sound->value() : sound);
}

void VolumeSetting::OnDisable() {
  // A missing slider leaves its stored volume untouched.
  if (Music) progress_keys::music_Key.Set(Music->value());
  if (Sound) progress_keys::sfx_Key.Set(Sound->value());
}

void VolumeSetting::setMusicVolume(float value) {
  Apply(audioMixer.get(), Mixer_Music, value);
}

void VolumeSetting::setSoundVolume(float value) {
  Apply(audioMixer.get(), Mixer_SFX, value);
}

void AudioManager::Awake() {
  if (!Instance) {
    Instance = engine::Ref<AudioManager>(this);
    world().DontDestroyOnLoad(&gameObject());
  } else {
    world().Destroy(&gameObject());
  }
  // Reached on both branches, so a later copy also applies the stored volumes to its mixer.
  Apply(mixer.get(), "MusicVolume", progress_keys::music_Key.Get());
  Apply(mixer.get(), "SoundVolume", progress_keys::sfx_Key.Get());
}
