#pragma once
// Plays one sound through the audio source of the object with a given tag.
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

class VNKPlaySound : public engine::Behaviour {
  BOROUGH_TYPE(VNKPlaySound, engine::Behaviour)
 public:
  engine::Ref<engine::AudioClip> sound;
  std::string soundSourceTag = "Sound";
  bool playOnStart = true;

  void Start() override;
  void PlaySound();

  static void Describe(engine::TypeInfo<VNKPlaySound>& t);
};
