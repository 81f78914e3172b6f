#pragma once
// The self-clearing parts of pooled and one-off effects: a pooled object counts as free once it
// has switched itself off.
#include "engine/core/engine.h"

// Switches its object off `off_val` seconds after every enable.
class wait_and_off : public engine::Behaviour {
  BOROUGH_TYPE(wait_and_off, engine::Behaviour)
 public:
  float off_val = 1.0f;

  void OnEnable() override;

  static void Describe(engine::TypeInfo<wait_and_off>& t) {
    t.field("off_val", &wait_and_off::off_val);
  }

 private:
  engine::Routine Off();
};

// A muzzle flash: leaves a copy of its bullet trail at every enable and switches off after
// `time_off` seconds.
class muzzleparticle_off : public engine::Behaviour {
  BOROUGH_TYPE(muzzleparticle_off, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> sniperbullet;
  float time_off = 0.1f;

  void OnEnable() override;

  static void Describe(engine::TypeInfo<muzzleparticle_off>& t) {
    t.field("sniperbullet", &muzzleparticle_off::sniperbullet)
        .field("time_off", &muzzleparticle_off::time_off);
  }

 private:
  engine::Routine Off();
};

// Takes its object out of its parent when enabled, so it stays where it was left.
class null_parent : public engine::Behaviour {
  BOROUGH_TYPE(null_parent, engine::Behaviour)
 public:
  void OnEnable() override;
  static void Describe(engine::TypeInfo<null_parent>&) {}
};

// Destroys its object `destroyTime` seconds after it starts.
class Destroy : public engine::Behaviour {
  BOROUGH_TYPE(Destroy, engine::Behaviour)
 public:
  float destroyTime = 3.0f;

  void Start() override;

  static void Describe(engine::TypeInfo<Destroy>& t) {
    t.field("destroyTime", &Destroy::destroyTime);
  }
};
