#pragma once
// A siren's two lights, alternating every `speedCOntroll` seconds. A switch is scheduled on every
// frame, not once per switch, as the game's sirens always did.
#include "engine/core/engine.h"

class lightOnOff : public engine::Behaviour {
  BOROUGH_TYPE(lightOnOff, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> redLight;
  engine::Ref<engine::GameObject> blueLight;
  float speedCOntroll = 0.0f;
  void Update() override;
  void BlueLightFun();
  void redLightFun();
  static void Describe(engine::TypeInfo<lightOnOff>& t) {
    t.field("redLight", &lightOnOff::redLight)
        .field("blueLight", &lightOnOff::blueLight)
        .field("speedCOntroll", &lightOnOff::speedCOntroll)
        .op("BlueLightFun", &lightOnOff::BlueLightFun)
        .op("redLightFun", &lightOnOff::redLightFun);
  }
};
